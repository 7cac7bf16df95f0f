/*
 * Test helpers that turn engine callbacks into strings such as "A.Awake" in one shared log, so a
 * test can compare the order of hooks across objects, and that step the engine by fixed frames.
 */
#pragma once

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/engine.h"

namespace vt::test {

// Records the hooks it sees, tagged with its object's name.
class Recorder final : public Component {
  VT_COMPONENT(Recorder)
 public:
  explicit Recorder(std::vector<std::string>& log) : log_(log) {}
  void Awake() override { note("Awake"); }
  void Start() override { note("Start"); }
  void Update() override { note("Update"); }
  void LateUpdate() override { note("LateUpdate"); }
  void OnDestroy() override { note("OnDestroy"); }

 private:
  void note(const char* hook) { log_.push_back(gameObject().name() + "." + hook); }
  // Borrowed: the log must outlive the component, whose OnDestroy still writes here.
  std::vector<std::string>& log_;
};

inline constexpr float kFrame = 1.0f / 60.0f;

inline void runFrames(Engine& e, int n, float dt = kFrame) {
  for (int i = 0; i < n; ++i) e.runFrame(dt);
}

}  // namespace vt::test
