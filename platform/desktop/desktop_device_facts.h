#pragma once

#include <filesystem>
#include <string>

#include "platform/services/device_facts.h"

namespace vt {

class DebugLog;

// The machine the window runs on: its clock and locale, no SDK level (0), an
// id of the game's own, made at random once and kept in the data folder (a
// machine's real ids stay private), and keys and a mouse to play with.
class DesktopDeviceFacts final : public DeviceFacts {
 public:
  // `language` is the command line's choice, empty for the environment's.
  // A device_id file that is not the game's is replaced, said in `log`.
  DesktopDeviceFacts(const std::filesystem::path& dataFolder, std::string language, DebugLog& log);
  LocalDateTime localDateTime() const override;
  std::string systemLanguage() const override { return language_; }
  int32_t sdkLevel() const override { return 0; }
  std::string deviceId() const override { return deviceId_; }
  DeviceControls controls() const override { return DeviceControls::KeysAndMouse; }

 private:
  std::string language_;
  std::string deviceId_;
};

}  // namespace vt
