#pragma once
// Whole-file reads and crash-safe writes for the data folder.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vt {

// Writes `<path>.tmp`, flushes it to the disk, renames it over `path` and
// flushes the folder, so a crash leaves either the old file or the new one.
// On failure the temporary file is removed, `path` is untouched and `error`
// says what went wrong.
bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string* error);

// The whole file, or nothing with `error` set.
std::optional<std::string> readWholeFile(const std::filesystem::path& path, std::string* error);

// Renames `path` to `<path>.corrupt` (replacing an older one) so an unreadable
// file is kept for the player instead of being overwritten.
bool keepCorruptCopy(const std::filesystem::path& path, std::string* error);

}  // namespace vt
