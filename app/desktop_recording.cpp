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
  std::optional<RecordingStart> start =
      beginRecording(options, options.scene.empty() ? kWindowFirstScene : options.scene, dataDir, drawable);
  if (!start) return std::nullopt;
  return DesktopRecording(std::move(*start), dataDir);
}

void DesktopRecording::connect(Engine& engine, const WindowWorld& world, ScriptPlayer& player, Autopilot& autopilot,
                               DesktopDrawer& drawer) {
  InputRecorder& recorder = *recorder_;
  player.record(&recorder);
  autopilot.clicked = [&recorder](const std::string& object) { recorder.record(clickOf(object)); };
  if (!world.recordedDevice) {
    // A scripted window meets the headless services, as a headless run does.
    recordWorld(*start_, *world.replay);
    return;
  }
  const RecordingDeviceFacts& device = *world.recordedDevice;
  const LocalDateTime t = device.startDate();
  recordWorld(*start_, device.systemLanguage(), dateText(t.year, t.month, t.day, t.hour, t.minute, t.second),
              device.sdkLevel(), device.deviceId(), device.controls() == DeviceControls::KeysAndMouse, false, true);
  rides_ = std::make_unique<DesktopRides>(dataDir_ / "rides", *start_, recorder);
  saver_ = std::make_unique<DesktopRideSaver>(
      sharePicturesFolder, [&engine](std::function<void()> work) { engine.postToFrameLoop(std::move(work)); },
      [&engine](std::string_view key) { return translate(engine, key); });
  drawer.showNoticesOf(saver_.get());
  // The game-over panel's SAVE RIDE: the ride just filed.
  ServiceHub::of(engine).saveRideReplay = [this, real = world.recordedDevice] {
    if (rides_->lastRide()) saver_->save(*rides_->lastRide(), real->real().localDateTime());
  };
}

void DesktopRecording::afterFrame(Engine& engine, long framesRun) {
  if (rides_) rides_->afterFrame(engine, framesRun);
}

bool DesktopRecording::finish(Engine& engine, long framesRun, const std::filesystem::path& recordFile) {
  if (rides_) rides_->close(engine, framesRun);
  ServiceHub::of(engine).saveRideReplay = nullptr;
  return recordFile.empty() || saveRecording(recordFile, recordingUpTo(*start_, *recorder_, framesRun));
}

}  // namespace vt
