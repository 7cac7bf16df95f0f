/*
 * Converts dates between text and fields, and picks the language out of the process's locale
 * variables. Parsing checks shape first and ranges second, so the later steps may rely on the
 * earlier ones. The default UTC date is the system clock's time put through the same formatter as
 * every other date here. Nothing is kept between calls.
 */
#include "platform/services/device_facts.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace vt {

namespace {

// The digits are checked by hand because from_chars alone would take a minus sign, or stop early
// and still succeed: "12-4" would read as 12.
bool readNumber(std::string_view text, size_t at, size_t digits, int32_t& out) {
  if (at + digits > text.size()) return false;
  for (size_t i = at; i < at + digits; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
  }
  return std::from_chars(text.data() + at, text.data() + at + digits, out).ec == std::errc{};
}

// Needs a month in 1..12, since it indexes the table. 1900 gives February 28 days, 2000 gives 29.
int32_t daysIn(int32_t year, int32_t month) {
  static constexpr int32_t kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

// An unset variable comes back empty, the same as one set to nothing. The view points into the
// environment's own storage.
std::string_view envValue(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string_view(v) : std::string_view();
}

}  // namespace

bool isCalendarDate(std::string_view text) { return text.size() == 10 && parseLocalDateTime(text).has_value(); }

std::string calendarDate(const LocalDateTime& t) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", static_cast<int>(t.year), static_cast<int>(t.month),
                static_cast<int>(t.day));
  return text;
}

std::string DeviceFacts::utcDate() const {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  // tm counts years from 1900 and months from 0: 119 and 5 become 2019-06.
  return calendarDate({utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, 0, 0, 0});
}

std::optional<LocalDateTime> parseLocalDateTime(std::string_view text) {
  LocalDateTime t;
  // With the length settled here, the separators can be indexed directly below.
  if (text.size() != 10 && text.size() != 19) return std::nullopt;
  if (!readNumber(text, 0, 4, t.year) || text[4] != '-' || !readNumber(text, 5, 2, t.month) || text[7] != '-' ||
      !readNumber(text, 8, 2, t.day)) {
    return std::nullopt;
  }
  // The struct's default hour is 12, so a bare date must be set to midnight.
  t.hour = t.minute = t.second = 0;
  if (text.size() == 19) {
    if (text[10] != 'T' || !readNumber(text, 11, 2, t.hour) || text[13] != ':' || !readNumber(text, 14, 2, t.minute) ||
        text[16] != ':' || !readNumber(text, 17, 2, t.second)) {
      return std::nullopt;
    }
  }
  // The month is tested before daysIn uses it; the order of these tests matters.
  if (t.year < 1 || t.month < 1 || t.month > 12 || t.day < 1 || t.day > daysIn(t.year, t.month)) return std::nullopt;
  // No lower bounds are needed, as readNumber accepts digits only. A leap second, 60, is refused.
  if (t.hour > 23 || t.minute > 59 || t.second > 59) return std::nullopt;
  return t;
}

std::string languageFromLocale(std::string_view lcAll, std::string_view lcMessages, std::string_view lang) {
  std::string_view locale = !lcAll.empty() ? lcAll : !lcMessages.empty() ? lcMessages : lang;
  // Only the comparison drops the codeset and modifier: "C.UTF-8" is compared as "C" and gives
  // "en", while "vi_VN.UTF-8" is returned whole.
  const std::string_view base = locale.substr(0, locale.find_first_of(".@"));
  if (base.empty() || base == "C" || base == "POSIX") return "en";
  return std::string(locale);
}

std::string_view deviceControlsName(DeviceControls controls) {
  return controls == DeviceControls::KeysAndMouse ? "keys" : "touch";
}

std::string languageFromEnvironment() {
  return languageFromLocale(envValue("LC_ALL"), envValue("LC_MESSAGES"), envValue("LANG"));
}

}  // namespace vt
