#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <unordered_map>

namespace vt {

// One language's texts by key.
using LanguageTable = std::unordered_map<std::string, std::string>;

// A translation file that cannot be read. what() is "file:line: what is wrong".
class LanguageFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads a flat TOML table of strings, `key = "text"`. Anything else (a
// number, a nested table) is refused: a translator's slip must show at once,
// not as a label that silently stays English.
LanguageTable readLanguageFile(const std::filesystem::path& file);

}  // namespace vt
