#pragma once
// Reading what a run of the game left on disk, for tests that compare runs.

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace vt::test {

// The file's bytes; empty when it cannot be read.
inline std::string readFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Every regular file below `dir`, by its path relative to it, with its bytes.
inline std::map<std::string, std::string> folderContents(const std::filesystem::path& dir) {
  std::map<std::string, std::string> out;
  for (const auto& e : std::filesystem::recursive_directory_iterator(dir)) {
    if (e.is_regular_file()) out[e.path().lexically_relative(dir).string()] = readFile(e.path());
  }
  return out;
}

}  // namespace vt::test
