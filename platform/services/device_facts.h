#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vt {

struct LocalDateTime {
  int32_t year = 2019;
  int32_t month = 6;  // 1..12
  int32_t day = 30;   // 1..31
  int32_t hour = 12;  // 0..23
  int32_t minute = 0;
  int32_t second = 0;
  bool operator==(const LocalDateTime&) const = default;
};

// "YYYY-MM-DD" or "YYYY-MM-DDTHH:MM:SS" (a real calendar day); nothing otherwise.
std::optional<LocalDateTime> parseLocalDateTime(std::string_view text);
// "YYYY-MM-DD" of a real calendar day, the form of a UTC date.
bool isCalendarDate(std::string_view text);
// The date part of a local date and time, "YYYY-MM-DD".
std::string calendarDate(const LocalDateTime& t);

// What the player steers and presses with, which the tutorials name: a
// phone's touch screen and tilt, or a computer's keys and mouse.
enum class DeviceControls : std::uint8_t { TouchAndTilt, KeysAndMouse };
std::string_view deviceControlsName(DeviceControls controls);  // "touch", "keys"

// What the game asks of the device it runs on.
class DeviceFacts {
 public:
  virtual ~DeviceFacts() = default;
  virtual LocalDateTime localDateTime() const = 0;
  // Today in UTC, "YYYY-MM-DD": the same day for every player at once. A
  // real device's clock unless a backend fixes it.
  virtual std::string utcDate() const;
  // The system's language as a locale or a language tag ("vi_VN.UTF-8",
  // "zh-TW", "en"); the localisation maps it to a language of its table.
  virtual std::string systemLanguage() const = 0;
  // The platform's SDK level; 0 where the platform has none.
  virtual int32_t sdkLevel() const = 0;
  // This device's own id, 16 lower-case hexadecimal digits (a phone's secure
  // setting "android_id").
  virtual std::string deviceId() const = 0;
  // The controls at hand; each backend says which its device has.
  virtual DeviceControls controls() const = 0;
};

// The language of the process's locale: LC_ALL, then LC_MESSAGES, then LANG,
// the first that is set and not empty, as POSIX orders them. "C", "POSIX"
// (with or without a codeset) and no locale at all are English: "en".
std::string languageFromEnvironment();
// The same rule over given values (tests; an empty value counts as unset).
std::string languageFromLocale(std::string_view lcAll, std::string_view lcMessages, std::string_view lang);

}  // namespace vt
