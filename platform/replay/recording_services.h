#pragma once

#include <memory>
#include <string>

#include "platform/services/device_facts.h"
#include "platform/services/http_probe.h"

namespace vt {

class InputRecorder;

// The online check as the player's machine answers it, each answer kept as
// an "answer" line on the frame it reached the game, so a replay's probe
// answers the same on the same frame.
class RecordingHttpProbe final : public HttpProbe {
 public:
  RecordingHttpProbe(std::shared_ptr<HttpProbe> real, InputRecorder& recorder)
      : real_(std::move(real)), recorder_(recorder) {}
  void probe(const std::string& url, float timeoutSeconds, std::function<void(bool ok)> done) override;

 private:
  std::shared_ptr<HttpProbe> real_;
  InputRecorder& recorder_;
};

// The machine's facts, its clock's date kept as a "date" line (and its UTC
// day as a "utcDate" one) whenever the game reads a new one, so a replay's
// device tells the same date and seeds the same ride of the day.
class RecordingDeviceFacts final : public DeviceFacts {
 public:
  RecordingDeviceFacts(std::shared_ptr<DeviceFacts> real, InputRecorder& recorder);
  // What the run started with, for the recording's header.
  LocalDateTime startDate() const { return start_; }
  // The machine's own, for what is no part of the ride (a file's name).
  const DeviceFacts& real() const { return *real_; }

  LocalDateTime localDateTime() const override;
  std::string utcDate() const override;
  std::string systemLanguage() const override { return real_->systemLanguage(); }
  int32_t sdkLevel() const override { return real_->sdkLevel(); }
  std::string deviceId() const override { return real_->deviceId(); }
  DeviceControls controls() const override { return real_->controls(); }

 private:
  std::shared_ptr<DeviceFacts> real_;
  InputRecorder& recorder_;
  LocalDateTime start_;
  mutable LocalDateTime told_;
  mutable std::string toldUtcDay_;
};

}  // namespace vt
