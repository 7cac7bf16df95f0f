// Feeds arbitrary bytes to the content loader as one of its files, the first
// byte choosing which, the rest of the shipped content around it. It either
// loads or refuses with "file:line: what is wrong" for a file of the folder;
// any other way out (another exception, a crash, a sanitizer report) is a
// fault.
#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "fuzz_scratch.h"
#include "scenes/content.h"

namespace {

namespace fs = std::filesystem;

constexpr std::array kFiles = {"settings.toml",    "ride.toml",       "vehicles_moto.toml", "vehicles_car.toml",
                               "backgrounds.toml", "traffic.toml",    "coins.toml",         "items.toml",
                               "garage.toml",      "more_games.toml", "popups.toml",        "lang/en.toml",
                               "lang/ja-JP.toml"};

// A copy of the shipped content, made once; each input replaces one file of
// it and the file is put back after.
const fs::path& scratch() {
  return vt::fuzz::scratchFolder(
      "vt-fuzz-content", [](const fs::path& dir) { fs::copy(VT_CONTENT_DIR, dir, fs::copy_options::recursive); });
}

using vt::fuzz::contentOf;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const fs::path& dir = scratch();
  const fs::path file = dir / kFiles[data[0] % kFiles.size()];
  const std::string shipped = contentOf(file);
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
  try {
    vt::loadContent(dir);
  } catch (const vt::ContentError& e) {
    const std::string what = e.what();
    // The file named is one of the folder's, and a line number follows it.
    const std::size_t colon = what.find(".toml:");
    if (what.rfind(dir.string() + "/", 0) != 0 || colon == std::string::npos) __builtin_trap();
    if (std::strtol(what.c_str() + colon + 6, nullptr, 10) < 1) __builtin_trap();
  }
  std::ofstream(file, std::ios::binary | std::ios::trunc) << shipped;
  return 0;
}
