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

// Bytes of one translated text, as of every other content string: the
// longest shipped text is a few hundred, and the labels' fitting stays quick
// for any text this long.
inline constexpr std::size_t kMaxTranslationBytes = 1024;
// Bytes of a key: keys are short names.
inline constexpr std::size_t kMaxTranslationKeyBytes = 64;

// Reads a flat TOML table of strings, `key = "text"`. Anything else (a
// number, a nested table, a text or key over its bound) is refused: a
// translator's slip must show at once, not as a label that silently stays
// English or a first frame that never comes.
LanguageTable readLanguageFile(const std::filesystem::path& file);

}  // namespace vt
