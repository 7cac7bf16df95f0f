// Feeds arbitrary bytes to the preference store as its file. Whatever it
// reads, writing it out and reading that back gives the same values, quietly;
// a file it sets aside is kept beside byte for byte, never lost.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/engine/debug_log.h"
#include "platform/storage/preference_store.h"

namespace {

namespace fs = std::filesystem;

// Memory-backed where the system has it: the store syncs every write to
// disk, which would hold each run to a disk's pace.
fs::path scratchRoot() {
  std::error_code ec;
  return fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
}

const fs::path& scratch() {
  // Never destroyed, so that the clean-up at exit can still read it.
  static const fs::path* dir = [] {
    std::string pattern = (scratchRoot() / "vt-fuzz-prefs-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(scratch(), ec);
    });
    return new fs::path(pattern);
  }();
  return *dir;
}

std::string contentOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const fs::path& dir = scratch();
  for (const auto& entry : fs::directory_iterator(dir)) fs::remove_all(entry.path());
  const fs::path file = dir / "prefs.json";
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::ofstream(file, std::ios::binary) << bytes;

  vt::DebugLog log;
  vt::PreferenceStore first(file, log);
  const auto values = first.values();
  if (first.held()) __builtin_trap();  // a plain file in a writable folder can always be set aside
  // What it could not read is kept beside, whole.
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path() != file && contentOf(entry.path()) != bytes) __builtin_trap();
  }
  // Every value written again, so the store has something to flush.
  if (values.empty()) first.deleteAll();
  for (const auto& [key, value] : values) first.setInt(key, value);
  if (!first.flush()) __builtin_trap();
  vt::DebugLog reread;
  const vt::PreferenceStore second(file, reread);
  if (second.values() != values || !reread.lines().empty()) __builtin_trap();
  return 0;
}
