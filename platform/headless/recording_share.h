#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/share_plugin.h"

namespace vt {

class DeviceFacts;
class Engine;

// Shares nothing; keeps every share asked for, for the dump and tests. The
// storage permission is what a script answers: a request stays on screen,
// with the application paused, until the script grants or refuses it.
class RecordingShare final : public SharePlugin {
 public:
  struct Share {
    uint64_t frame;
    std::string subject;
    std::string body;
    bool unique;
    bool allowDefault;
  };

  RecordingShare(Engine& engine, std::shared_ptr<const DeviceFacts> device);

  void shareScreenBytes(const std::string& subject, const std::string& body, bool unique, bool allowDefault) override;
  // A second request while one is on screen changes nothing.
  void askPermission() override;
  int32_t sdkLevel() const override;
  // The player's answer; with a request on screen it closes and the
  // application resumes. Without one, the permission is simply set.
  void answer(bool grant);

  std::vector<Share> shares;
  int32_t requests = 0;  // permission requests shown so far
  bool requestOnScreen = false;
  bool granted = false;

 protected:
  bool permissionGranted() const override { return granted; }

 private:
  Engine& engine_;
  std::shared_ptr<const DeviceFacts> device_;
};

}  // namespace vt
