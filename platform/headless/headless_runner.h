#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include <glm/vec3.hpp>

#include "platform/engine/input.h"
#include "platform/headless/headless_services.h"
#include "platform/headless/script.h"
#include "platform/headless/script_player.h"

namespace vt {

class Engine;

// Runs a game without a window: fixed frame durations, input from a script.
class HeadlessRunner {
 public:
  struct Options {
    long frames = 120;
    float frameDuration = 1.0f / 60.0f;
    std::optional<Script> script;
    std::filesystem::path dumpFile;  // written after the last frame; empty: none
  };

  // Puts the headless forms of the services into the engine's hub.
  explicit HeadlessRunner(Engine& engine);

  // Runs the frames; throws ScriptError for a script line that cannot be
  // carried out (an unknown object or scene).
  void run(const Options& options);

  // Called before each frame's update, after the script; a bot steers here.
  std::function<void(Engine&, HeadlessRunner&)> beforeFrame;
  // Called after each frame; returns false to stop the run early.
  std::function<bool(Engine&)> afterFrame;

  // Input the runner feeds to the engine, for bots and tests.
  TouchTracker& touches() { return player_.touches(); }
  glm::vec3& acceleration() { return player_.acceleration(); }
  long framesRun() const { return framesRun_; }
  // What plays the script and samples the input (a recording listens there).
  ScriptPlayer& player() { return player_; }
  // What scripts steer and what the services recorded.
  const HeadlessServices& services() const { return services_; }

 private:
  Engine& engine_;
  HeadlessServices services_;
  ScriptPlayer player_;
  long framesRun_ = 0;
};

}  // namespace vt
