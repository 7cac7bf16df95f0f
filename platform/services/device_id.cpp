/*
 * Keeps one random id per data folder by reading the stored one or making and storing another. A
 * usable file returns early; every other case ends with a new id, and what was wrong with the old
 * file decides whether it is first moved aside. Failures reach the log, not the caller, who gets
 * an id either way.
 */
#include "platform/services/device_id.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <random>
#include <sstream>
#include <string_view>

#include "platform/engine/debug_log.h"
#include "platform/storage/atomic_file.h"

namespace vt {

namespace {

bool isDeviceId(std::string_view s) {
  return s.size() == 16 &&
         std::all_of(s.begin(), s.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

std::string randomDeviceId() {
  std::random_device rd;
  const uint64_t v = (uint64_t{rd()} << 32) ^ rd();
  std::ostringstream out;
  // The padding keeps small values at full length: 0x1a2b becomes "0000000000001a2b". Without it
  // isDeviceId would refuse the id at the next launch.
  out.width(16);
  out.fill('0');
  out << std::hex << v;
  return out.str();
}

}  // namespace

std::string loadOrMakeDeviceId(const std::filesystem::path& folder, DebugLog& log) {
  if (folder.empty()) return randomDeviceId();
  const std::filesystem::path file = folder / "device_id";
  std::error_code ec;
  // Looks at the link itself, not its target, so even a link to a good file is refused. The
  // error-code form does not throw; a failed look lands in the "not a regular file" branch.
  const std::filesystem::file_status status = std::filesystem::symlink_status(file, ec);
  std::string problem;
  if (status.type() == std::filesystem::file_type::not_found) {
    // The first launch: nothing to say.
  } else if (status.type() != std::filesystem::file_type::regular) {
    problem = "is not a regular file";
  } else {
    std::string error;
    const std::optional<std::string> stored = readWholeFile(file, &error, 64);
    if (!stored) {
      problem = "cannot be read (" + error + ")";
    } else {
      std::string_view id = *stored;
      // Just one line end is dropped; an id followed by "\r\n" fails the check.
      if (id.ends_with('\n')) id.remove_suffix(1);
      if (isDeviceId(id)) return std::string(id);
      problem = "holds no id of the game's form (16 digits 0-9a-f)";
    }
  }
  const std::string made = randomDeviceId();
  if (!problem.empty()) {
    std::string error;
    if (const std::optional<std::filesystem::path> aside = keepCorruptCopy(file, &error)) {
      log.write("device id: " + file.string() + " " + problem + "; moved aside as " + aside->filename().string() +
                ", a new id is made");
    } else {
      log.write("device id: " + file.string() + " " + problem + " and " + error + "; a new id for this launch only");
      // Returns before the write, so a file that could not be moved aside is not overwritten.
      return made;
    }
  }
  if (std::string error; !writeFileAtomically(file, made + "\n", &error)) {
    log.write("device id: " + error + "; a new id for this launch only");
  }
  return made;
}

}  // namespace vt
