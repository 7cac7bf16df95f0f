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

#include "fuzz_scratch.h"
#include "platform/engine/debug_log.h"
#include "platform/storage/preference_store.h"

namespace {

namespace fs = std::filesystem;

const fs::path& scratch() { return vt::fuzz::scratchFolder("vt-fuzz-prefs"); }

using vt::fuzz::contentOf;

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
