#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "app/replay_run.h"
#include "app/session_rides.h"
#include "platform/headless/input_recorder.h"

namespace vt {

class Autopilot;
class Engine;
class RecordingDeviceFacts;
class ScriptPlayer;
struct HeadlessServices;

// The player's world as a recording keeps it: the online check's answers,
// the clock's dates and the ads' closings, each a line on the frame it
// reached the game. Wraps the hub's services, once the platform installed
// them; the device facts returned are the hub's new ones.
std::shared_ptr<RecordingDeviceFacts> recordPlayersWorld(Engine& engine, InputRecorder& recorder);

// A session's recording from launch, in a window or a page: every run but a
// replay has one. A player's session files each ride in the data folder's
// rides/ and lets the game-over panel's SAVE RIDE hand out the last one;
// --record writes the whole session at exit.
class SessionRecording {
 public:
  // Before the game reads the data folder; nothing, said, when the content
  // cannot be hashed. `firstScene`: the scene the session starts in.
  static std::optional<SessionRecording> begin(const CommandLine& options, const std::string& firstScene,
                                               const std::filesystem::path& dataDir, glm::ivec2 drawable);
  InputRecorder& recorder() { return *recorder_; }
  // A player's session's rides/ (after recordPlayer); null for a scripted run.
  SessionRides* rides() { return rides_.get(); }

  // What the game is told by the script player and the bot is kept.
  void connect(ScriptPlayer& player, Autopilot& autopilot);
  // A scripted session meets the headless services, as a headless run does.
  void recordScripted(const HeadlessServices& services);
  // A player's session: the device it started on, and its rides filed.
  void recordPlayer(const RecordingDeviceFacts& device);
  // The game-over panel's SAVE RIDE hands the ride just filed to `save`.
  void offerLastRide(Engine& engine, std::function<void(const Replay& ride)> save);

  // After each frame, `framesRun` in all.
  void afterFrame(Engine& engine, long framesRun);
  // The session ends: the ride going on is filed, and --record's file
  // written (when one is named); false, said, when it cannot be.
  bool finish(Engine& engine, long framesRun, const std::filesystem::path& recordFile);

 private:
  SessionRecording(RecordingStart start, std::filesystem::path dataDir)
      : start_(std::make_unique<RecordingStart>(std::move(start))),
        recorder_(std::make_unique<InputRecorder>()),
        dataDir_(std::move(dataDir)) {}
  // On the heap: the services and the rides hold them by reference.
  std::unique_ptr<RecordingStart> start_;
  std::unique_ptr<InputRecorder> recorder_;
  std::filesystem::path dataDir_;
  std::unique_ptr<SessionRides> rides_;
};

}  // namespace vt
