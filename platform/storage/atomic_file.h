#pragma once

#include <cstddef>
#include <filesystem>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vt {

// Whole-file reads and writes for the files the game keeps in its data folder.
// A write never leaves half a file: the bytes go to "<path>.tmp", which is
// flushed to the device and renamed over the target, then the folder itself is
// flushed so the rename survives a power cut. Errors come back as one line
// naming the file and the system's reason.

bool writeFileAtomically(const std::filesystem::path& path, std::span<const std::byte> bytes, std::string* error);
bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string* error);

// The whole content; nullopt (with error) when it cannot be read or holds more
// than maxBytes.
std::optional<std::string> readWholeFile(const std::filesystem::path& path, std::string* error,
                                         std::size_t maxBytes = std::numeric_limits<std::size_t>::max());

// Moves an unreadable file aside as "<name>.corrupt" (replacing an older one),
// so it can be looked at later and the game starts from its defaults.
bool keepCorruptCopy(const std::filesystem::path& path, std::string* error);

}  // namespace vt
