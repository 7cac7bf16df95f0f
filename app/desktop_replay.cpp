/*
 * Runs a recorded session in the window: open() makes the plan, prepareDataFolder() lays down the
 * stored state before the engine starts, connect() loads the input, and fastForward() runs up to
 * the ride.
 */
#include "app/desktop_replay.h"

#include "app/desktop_drawer.h"
#include "app/desktop_pacing.h"
#include "platform/engine/engine.h"
#include "platform/headless/script_player.h"
#include "services/device_language.h"

namespace vt {

std::optional<DesktopReplay> DesktopReplay::open(const CommandLine& given) {
  std::optional<ReplayPlan> plan = openReplay(given);
  if (!plan) return std::nullopt;
  return DesktopReplay(std::move(*plan));
}

bool DesktopReplay::prepareDataFolder() const { return writeStoredState(dataFolder(), plan_.replay.state); }

void DesktopReplay::connect(Engine& engine, const HeadlessServices& services, ScriptPlayer& player) const {
  if (plan_.languageGiven) languageGivenForRun(engine);
  applyRecordedWorld(plan_, services, player);
  player.load(plan_.script);
}

long DesktopReplay::fastForward(Engine& engine, ScriptPlayer& player, DesktopDrawer& drawer,
                                const std::function<bool()>& quit) const {
  long frame = 0;
  // Input due is applied before its frame runs, in the same order as the window's loop. The count
  // returned is the next frame's number, so the loop carries on without skipping or repeating
  // script lines.
  for (; frame < plan_.rideStart && !quit(); ++frame) {
    drawer.drawNextFrame(false);
    player.applyDue(frame);
    engine.runFrame(static_cast<float>(DesktopPacing::kFramePeriod));
  }
  return frame;
}

}  // namespace vt
