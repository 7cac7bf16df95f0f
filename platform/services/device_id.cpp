#include "platform/services/device_id.h"

#include <algorithm>
#include <cstdint>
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

}  // namespace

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

}  // namespace vt
