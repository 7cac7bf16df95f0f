#pragma once

#include <filesystem>
#include <optional>

#include "app/desktop_ride_saver.h"
#include "app/session_recording.h"

namespace vt {

class Autopilot;
class DesktopDrawer;
class Engine;
class ScriptPlayer;
struct WindowWorld;

// The window's recording of its session, from launch: every run but a
// replay has one. A player's run files each ride in the data folder's
// rides/ and lets the game-over panel save it beside the shared pictures;
// --record writes the whole session at exit.
class DesktopRecording {
 public:
  // Before the game reads the data folder; nothing, said, when the content
  // cannot be hashed.
  static std::optional<DesktopRecording> begin(const CommandLine& options, const std::filesystem::path& dataDir,
                                               glm::ivec2 drawable);
  InputRecorder& recorder() { return session_.recorder(); }
  // A player's run's rides/ (after connect); null for a scripted run.
  SessionRides* rides() { return session_.rides(); }

  // After the game's set-up: the world the run meets, and what keeps it.
  void connect(Engine& engine, const WindowWorld& world, ScriptPlayer& player, Autopilot& autopilot,
               DesktopDrawer& drawer);
  // After each frame, `framesRun` in all.
  void afterFrame(Engine& engine, long framesRun);
  // The window closes: the ride going on is filed, and --record's file
  // written; false, said, when it cannot be.
  bool finish(Engine& engine, long framesRun, const std::filesystem::path& recordFile);

 private:
  explicit DesktopRecording(SessionRecording session) : session_(std::move(session)) {}
  SessionRecording session_;
  std::unique_ptr<DesktopRideSaver> saver_;
};

}  // namespace vt
