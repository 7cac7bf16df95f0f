/*
 * Joins the session's recording to the window: begin() starts it, connect() ties it to the
 * finished game set-up, afterFrame() feeds it, and finish() closes it. A scripted run and a
 * player's run part ways in connect(), where only the latter gets a ride saver.
 */
#include "app/desktop_recording.h"

#include "app/autopilot.h"
#include "app/desktop_drawer.h"
#include "app/desktop_setup.h"
#include "app/game_setup.h"
#include "platform/engine/engine.h"
#include "platform/headless/script_player.h"
#include "platform/replay/recording_services.h"
#include "platform/services/language_manager.h"
#include "platform/services/services.h"

namespace vt {

std::optional<DesktopRecording> DesktopRecording::begin(const CommandLine& options,
                                                        const std::filesystem::path& dataDir, glm::ivec2 drawable) {
  // The drawable's size goes in here because the recording has to know the window it starts with.
  std::optional<SessionRecording> session = SessionRecording::begin(options, kWindowFirstScene, dataDir, drawable);
  if (!session) return std::nullopt;
  return DesktopRecording(std::move(*session));
}

void DesktopRecording::connect(Engine& engine, const WindowWorld& world, ScriptPlayer& player, Autopilot& autopilot,
                               DesktopDrawer& drawer) {
  session_.connect(player, autopilot);
  if (!world.recordedDevice) {
    // A scripted window meets the headless services, as a headless run does.
    session_.recordScripted(*world.replay);
    // Leaves saver_ null, and no ride is offered for saving.
    return;
  }
  session_.recordPlayer(*world.recordedDevice);
  // The saver hands work back through the engine's frame loop and translates through the same
  // engine, held by reference, so the engine must outlive the saver's use of both.
  saver_ = std::make_unique<DesktopRideSaver>(
      sharePicturesFolder, [&engine](std::function<void()> work) { engine.postToFrameLoop(std::move(work)); },
      [&engine](std::string_view key) { return translate(engine, key); });
  drawer.showNoticesOf(saver_.get());
  // The game-over panel's SAVE RIDE: the ride just filed.
  session_.offerLastRide(engine, [this, real = world.recordedDevice](const Replay& ride) {
    // Reached through the captured this, so the object must stay where it is once connected. The
    // time is the real device's, taken when the ride is saved.
    saver_->save(ride, real->real().localDateTime());
  });
}

void DesktopRecording::afterFrame(Engine& engine, long framesRun) { session_.afterFrame(engine, framesRun); }

bool DesktopRecording::finish(Engine& engine, long framesRun, const std::filesystem::path& recordFile) {
  return session_.finish(engine, framesRun, recordFile);
}

}  // namespace vt
