/*
 * Joins a session's start data, input recorder and filed rides. begin makes the start data,
 * recordScripted or recordPlayer completes it with the world the session meets, and connect and
 * recordPlayersWorld route actions into the one recorder. Only recordPlayer creates the rides, so
 * without it afterFrame does nothing and finish writes at most the session's own file.
 */
#include "app/session_recording.h"

#include "app/autopilot.h"
#include "platform/engine/engine.h"
#include "platform/headless/script_player.h"
#include "platform/replay/recording_services.h"
#include "platform/services/services.h"
#include "platform/services/simulated_ad_networks.h"

namespace vt {

std::shared_ptr<RecordingDeviceFacts> recordPlayersWorld(Engine& engine, InputRecorder& recorder) {
  ServiceHub& hub = ServiceHub::of(engine);
  // Each wrapper is built around the service it replaces, so the hub must be filled before this
  // runs.
  hub.http = std::make_shared<RecordingHttpProbe>(hub.http, recorder);
  auto device = std::make_shared<RecordingDeviceFacts>(hub.device, recorder);
  hub.device = device;
  // The callback holds the recorder by reference, so the recorder must outlive it.
  hub.simulatedAds->playerAnswered = [&recorder](std::string_view answer) {
    ScriptAction a;
    a.kind = ScriptAction::Kind::AdShown;
    a.name = answer;
    a.sampled = true;  // the overlay hears the player as the frame samples the input
    recorder.record(a);
  };
  return device;
}

std::optional<SessionRecording> SessionRecording::begin(const CommandLine& options, const std::string& firstScene,
                                                        const std::filesystem::path& dataDir, glm::ivec2 drawable) {
  std::optional<RecordingStart> start =
      beginRecording(options, options.scene.empty() ? firstScene : options.scene, dataDir, drawable);
  if (!start) return std::nullopt;
  return SessionRecording(std::move(*start), dataDir);
}

void SessionRecording::connect(ScriptPlayer& player, Autopilot& autopilot) {
  InputRecorder& recorder = *recorder_;
  player.record(&recorder);
  autopilot.clicked = [&recorder](const std::string& object) { recorder.record(clickOf(object)); };
}

void SessionRecording::recordScripted(const HeadlessServices& services) { recordWorld(*start_, services); }

void SessionRecording::recordPlayer(const RecordingDeviceFacts& device) {
  const LocalDateTime t = device.startDate();
  recordWorld(*start_, device.systemLanguage(), dateText(t.year, t.month, t.day, t.hour, t.minute, t.second),
              device.sdkLevel(), device.deviceId(), device.controls() == DeviceControls::KeysAndMouse, false, true);
  rides_ = std::make_unique<SessionRides>(dataDir_ / "rides", *start_, *recorder_);
}

void SessionRecording::offerLastRide(Engine& engine, std::function<void(const Replay& ride)> save) {
  // Captures this, so the SessionRecording must not move from here until finish clears the hook;
  // connect's captures point at the heap and survive a move. The ride is looked up when the hook
  // is called, and before the first one ends nothing happens.
  ServiceHub::of(engine).saveRideReplay = [this, save = std::move(save)] {
    if (rides_ && rides_->lastRide()) save(*rides_->lastRide());
  };
}

void SessionRecording::afterFrame(Engine& engine, long framesRun) {
  if (rides_) rides_->afterFrame(engine, framesRun);
}

bool SessionRecording::finish(Engine& engine, long framesRun, const std::filesystem::path& recordFile) {
  if (rides_) rides_->close(engine, framesRun);
  ServiceHub::of(engine).saveRideReplay = nullptr;
  // With no file named this is true and no recording is built.
  return recordFile.empty() || saveRecording(recordFile, recordingUpTo(*start_, *recorder_, framesRun));
}

}  // namespace vt
