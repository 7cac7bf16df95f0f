#pragma once

#include <filesystem>
#include <functional>
#include <optional>

#include "app/game_setup.h"
#include "app/replay_run.h"

namespace vt {

class DesktopDrawer;
class Engine;
class ScriptPlayer;
struct HeadlessServices;

// A replay in the window, all in one place: the recording's plan (its run's
// options), the scratch data folder its stored state is written to, the
// headless services answering as recorded, its input through the script
// player, and the run up to the ride's start. The loop shows the frames
// from rideStart() to frames(); the window's replay controls (pause, speed,
// the camera, leaving) belong around that loop.
class DesktopReplay {
 public:
  // Nothing, with one line on standard error, when the file is refused.
  static std::optional<DesktopReplay> open(const CommandLine& given);

  const CommandLine& options() const { return plan_.options; }
  const std::filesystem::path& dataFolder() const { return scratch_->path(); }
  long rideStart() const { return plan_.rideStart; }
  long frames() const { return plan_.frames; }

  // Writes the stored state into the data folder; false, said, when it cannot.
  bool prepareDataFolder() const;
  // After the game's set-up: the services as recorded, the input loaded.
  void connect(Engine& engine, const HeadlessServices& services, ScriptPlayer& player) const;
  // Runs the frames before the ride's start as fast as they go, undrawn;
  // returns the frames run. Stops early when `quit` says so.
  long fastForward(Engine& engine, ScriptPlayer& player, DesktopDrawer& drawer,
                   const std::function<bool()>& quit) const;

 private:
  explicit DesktopReplay(ReplayPlan plan)
      : plan_(std::move(plan)), scratch_(std::make_unique<ScratchFolder>("vroomtrail-replay-")) {}
  ReplayPlan plan_;
  std::unique_ptr<ScratchFolder> scratch_;
};

}  // namespace vt
