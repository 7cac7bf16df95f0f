/*
 * Reads a translation file in three steps: the whole text, the TOML parse, then a check of each
 * entry as it is copied into the table. The first problem throws, so a caller gets a complete
 * table or none. Each failure is turned into the same error type, with a file and line in front.
 */
#include "platform/services/language_file.h"

#include <algorithm>

#include <toml++/toml.h>

#include "platform/storage/atomic_file.h"

namespace vt {
namespace {

// Far above a translation's size (a few kB); a bigger file is no translation.
constexpr std::size_t kMaxLanguageFileBytes = 1u << 20;

}  // namespace

LanguageTable readLanguageFile(const std::filesystem::path& file) {
  const std::string name = file.string();
  std::string error;
  const std::optional<std::string> content = readWholeFile(file, &error, kMaxLanguageFileBytes);
  if (!content) throw LanguageFileError(name + ":1: " + error);
  toml::table doc;
  try {
    doc = toml::parse(*content, name);
  } catch (const toml::parse_error& e) {
    // Keeps the reported line at 1 or more, even if the parser gives 0.
    throw LanguageFileError(name + ":" + std::to_string(std::max<uint32_t>(e.source().begin.line, 1)) + ": " +
                            std::string(e.description()));
  }
  LanguageTable out;
  for (const auto& [key, node] : doc) {
    const std::optional<std::string> text = node.value<std::string>();
    if (!node.is_string() || !text) {
      throw LanguageFileError(name + ":" + std::to_string(node.source().begin.line) + ": \"" + std::string(key.str()) +
                              "\" must be a text in double quotes");
    }
    const std::string at = name + ":" + std::to_string(node.source().begin.line) + ": ";
    if (key.str().size() > kMaxTranslationKeyBytes) {
      throw LanguageFileError(at + "a key must be at most " + std::to_string(kMaxTranslationKeyBytes) +
                              " bytes long, got " + std::to_string(key.str().size()));
    }
    // Bytes, not characters: at three UTF-8 bytes per letter, 1024 bytes hold 341 letters. Exactly
    // 1024 passes.
    if (text->size() > kMaxTranslationBytes) {
      throw LanguageFileError(at + "\"" + std::string(key.str()) + "\" must be at most " +
                              std::to_string(kMaxTranslationBytes) + " bytes long, got " +
                              std::to_string(text->size()));
    }
    // TOML itself forbids repeated keys, so emplace has no duplicate to drop. The text is copied
    // because the document ends with this function.
    out.emplace(key.str(), *text);
  }
  return out;
}

}  // namespace vt
