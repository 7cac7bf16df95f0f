#pragma once

#include <string>

#include "platform/services/device_facts.h"

namespace vt {

// A device of fixed facts, set from the command line or a script: the same
// run gives the same answers everywhere. Only the language comes from the
// environment by default, as on the desktop.
class HeadlessDeviceFacts final : public DeviceFacts {
 public:
  LocalDateTime localDateTime() const override { return dateTime; }
  // The fixed UTC day; empty: the local date's day.
  std::string utcDate() const override { return utcDay.empty() ? calendarDate(dateTime) : utcDay; }
  std::string systemLanguage() const override { return language; }
  int32_t sdkLevel() const override { return sdk; }
  std::string deviceId() const override { return id; }
  DeviceControls controls() const override { return controlsInUse; }

  LocalDateTime dateTime;  // default: a summer day of 2019, any date after 2018 behaves alike
  std::string utcDay;      // "YYYY-MM-DD"; empty follows dateTime
  std::string language = languageFromEnvironment();
  int32_t sdk = 28;  // a phone of 2018
  std::string id = "0123456789abcdef";
  DeviceControls controlsInUse = DeviceControls::TouchAndTilt;  // a phone's
};

}  // namespace vt
