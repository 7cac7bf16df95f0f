#include "platform/desktop/desktop_device_facts.h"

#include <algorithm>
#include <ctime>
#include <random>
#include <sstream>

#include "platform/storage/atomic_file.h"

namespace vt {

namespace {

bool isDeviceId(const std::string& s) {
  return s.size() == 16 &&
         std::all_of(s.begin(), s.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

std::string randomDeviceId() {
  std::random_device rd;
  const uint64_t v = (uint64_t{rd()} << 32) ^ rd();
  std::ostringstream out;
  out.width(16);
  out.fill('0');
  out << std::hex << v;
  return out.str();
}

// The id stored in the folder, or a new one stored there. Without a folder it
// lasts this launch only.
std::string loadOrMakeDeviceId(const std::filesystem::path& folder) {
  if (folder.empty()) return randomDeviceId();
  const std::filesystem::path file = folder / "device_id";
  // Read without blocking on a pipe or taking a huge file: anything but an id is replaced.
  std::string error;
  std::string stored = readWholeFile(file, &error, 64).value_or("");
  if (const size_t end = stored.find_first_of("\r\n"); end != std::string::npos) stored.resize(end);
  if (isDeviceId(stored)) return stored;
  std::string made = randomDeviceId();
  writeFileAtomically(file, made + "\n", nullptr);
  return made;
}

}  // namespace

DesktopDeviceFacts::DesktopDeviceFacts(const std::filesystem::path& dataFolder, std::string language)
    : language_(language.empty() ? languageFromEnvironment() : std::move(language)),
      deviceId_(loadOrMakeDeviceId(dataFolder)) {}

LocalDateTime DesktopDeviceFacts::localDateTime() const {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
          local.tm_hour,        local.tm_min,     std::min(local.tm_sec, 59)};
}

}  // namespace vt
