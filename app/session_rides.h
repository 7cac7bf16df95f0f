#pragma once

#include <filesystem>
#include <functional>
#include <optional>

#include "app/replay_run.h"
#include "platform/engine/object_ref.h"
#include "platform/replay/ride_archive.h"

namespace vt {

class Engine;
class InputRecorder;
class MotobicleScript;

// Follows the rides of a player's session (a window's or a page's) and files each in rides/
// as it ends (the game over, or the player leaving it): the session's
// recording from launch up to the ride's last frame, with the frame the ride
// starts at, so a replay fast-forwards to it. One recording holds the whole
// session because the ride's state (balance, unlocks, tutorial, camera
// view) is whatever the menus before it made it.
class SessionRides {
 public:
  SessionRides(std::filesystem::path folder, const RecordingStart& start, const InputRecorder& recorder);

  // After each frame, `framesRun` frames run so far.
  void afterFrame(Engine& engine, long framesRun);
  // The session ends: a ride still going is filed as it stands.
  void close(Engine& engine, long framesRun);
  // The recording of the last ride that ended; nothing before the first.
  const std::optional<Replay>& lastRide() const { return last_; }
  // Called with each ride's recording before it is filed: where more named
  // sections go (the rider's path, say).
  std::function<void(Engine& engine, Replay& ride)> addSections;

 private:
  void finish(Engine& engine, long framesRun);

  RideArchive archive_;
  const RecordingStart& start_;
  const InputRecorder& recorder_;
  bool riding_ = false;
  long startFrame_ = 0;
  Ref<MotobicleScript> rider_;
  int32_t meter_ = 0;
  int32_t coins_ = 0;
  std::optional<Replay> last_;
};

}  // namespace vt
