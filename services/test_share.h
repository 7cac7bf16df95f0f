#pragma once

#include "platform/engine/engine.h"
#include "platform/engine/field_list.h"

namespace vt {

// Shares the screen on its own a second after it starts, asking for the
// storage permission where the platform needs it; when the permission is
// granted in that request, it shares once, at the resume that follows.
class TestShare final : public Component {
  VT_COMPONENT(TestShare)
 public:
  static constexpr const char* kSubject = "Check this!";
  static constexpr const char* kBody = "Look at my score!";

  void Start() override;
  void OnApplicationPause(bool paused) override;

  Routine WaitToShare();
  Routine Screenshot();
  // A request has been made and its answer is still to be acted on.
  bool asking() const { return ask; }

 private:
  bool ask = false;

 public:
  static constexpr Field kFields[] = {VT_FIELD(ask)};
};

}  // namespace vt
