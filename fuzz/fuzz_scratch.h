#pragma once
// A scratch folder for the fuzzers that read and write files: made once per
// process, memory-backed where the system has it (each run writes and syncs
// files, which would hold it to a disk's pace), removed at exit.

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

namespace vt::fuzz {

// The folder, named after `name`; `fill` puts its first files in, once.
inline const std::filesystem::path& scratchFolder(const char* name,
                                                  const std::function<void(const std::filesystem::path&)>& fill = {}) {
  namespace fs = std::filesystem;
  // Never destroyed, so that the clean-up at exit can still read it.
  static const fs::path* dir = [&] {
    std::error_code ec;
    const fs::path root = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (root / (std::string(name) + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) std::abort();
    static const fs::path* made = new fs::path(pattern);
    std::atexit([] {
      std::error_code ignored;
      fs::remove_all(*made, ignored);
    });
    if (fill) fill(*made);
    return made;
  }();
  return *dir;
}

inline std::string contentOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace vt::fuzz
