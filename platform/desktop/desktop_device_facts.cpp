/*
 * Settles the language and the device id once, at construction, and reads the clock afresh for
 * each localDateTime call.
 */
#include "platform/desktop/desktop_device_facts.h"

#include <algorithm>
#include <ctime>

#include "platform/services/device_id.h"

namespace vt {

DesktopDeviceFacts::DesktopDeviceFacts(const std::filesystem::path& dataFolder, std::string language, DebugLog& log)
    : language_(language.empty() ? languageFromEnvironment() : std::move(language)),
      deviceId_(loadOrMakeDeviceId(dataFolder, log)) {}

LocalDateTime DesktopDeviceFacts::localDateTime() const {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm counts years from 1900 and months from 0; a leap second comes out as 59.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
          local.tm_hour,        local.tm_min,     std::min(local.tm_sec, 59)};
}

}  // namespace vt
