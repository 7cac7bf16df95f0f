#include "platform/headless/recording_share.h"

#include "platform/engine/engine.h"
#include "platform/services/device_facts.h"

namespace vt {

RecordingShare::RecordingShare(Engine& engine, std::shared_ptr<const DeviceFacts> device)
    : engine_(engine), device_(std::move(device)) {}

void RecordingShare::shareScreenBytes(const std::string& subject, const std::string& body, bool unique,
                                      bool allowDefault) {
  shares.push_back({engine_.time().frameCount, subject, body, unique, allowDefault});
}

// The request covers the game, which goes to the background as on a phone:
// the pause reaches the game on the frame loop, never inside this call.
void RecordingShare::askPermission() {
  if (requestOnScreen) return;
  requestOnScreen = true;
  ++requests;
  engine_.postToFrameLoop([this] {
    if (requestOnScreen) engine_.applicationPause(true);
  });
}

int32_t RecordingShare::sdkLevel() const { return device_ ? device_->sdkLevel() : 0; }

void RecordingShare::answer(bool grant) {
  granted = grant;
  if (!requestOnScreen) return;
  requestOnScreen = false;
  engine_.applicationPause(false);
}

}  // namespace vt
