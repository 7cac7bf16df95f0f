#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "platform/engine/input.h"
#include "platform/headless/script.h"

namespace vt {

// Keeps what a run's game met, frame by frame, as a script's actions: the
// finger events and the accelerometer as the engine samples them (whoever
// made them: a script, the bot, the player's mouse and keys), and every
// other action as it is carried out (clicks, keys, the app's pause, the
// answers from outside). Played back through a ScriptPlayer, they ride the
// same.
class InputRecorder {
 public:
  // The frame the actions recorded from now on belong to (the one about to run).
  void setFrame(long frame) { frame_ = frame; }
  long frame() const { return frame_; }

  // Step 1, before the touches are sampled: the events given since the last
  // frame and the accelerometer the game is about to read.
  void sampled(const std::vector<TouchTracker::Pending>& events, glm::vec3 acceleration);
  // An action carried out now, for the current frame.
  void record(ScriptAction action);

  const std::vector<ScriptAction>& actions() const { return actions_; }

 private:
  long frame_ = 0;
  glm::vec3 acceleration_{0.0f, 0.0f, -1.0f};  // what a player's sampling starts from
  std::vector<ScriptAction> actions_;
};

}  // namespace vt
