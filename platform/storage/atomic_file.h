#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vt {

// Whole-file reads and writes for the files the game keeps and reads. A write
// never leaves half a file: the bytes go to a temporary file of a unique name
// beside the target, created exclusively (so a planted link or file there is
// never followed or reused), flushed to the device and renamed over the
// target, then the folder itself is flushed so the rename survives a power
// cut. Only a regular file is ever replaced. Errors come back as one line
// naming the file and the system's reason.

bool writeFileAtomically(const std::filesystem::path& path, std::span<const std::byte> bytes, std::string* error);
bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string* error);

// For a file the user names as output (a dump): the process's own streams
// (/dev/stdout, /dev/stderr, /dev/fd/N) are written where they stand; a
// missing or regular file, and a link to a regular file or to nothing, are
// replaced atomically as above (the link itself: never written through);
// anything else that exists (a device, a pipe, or a link to one) is written
// in place and never replaced.
bool writeOutputFile(const std::filesystem::path& path, std::string_view bytes, std::string* error);

// The whole content; nullopt (with error) when it cannot be read, is not a
// regular file (a pipe or a device is refused without waiting on it) or holds
// more than maxBytes.
std::optional<std::string> readWholeFile(const std::filesystem::path& path, std::string* error, std::size_t maxBytes);

// Moves an unreadable file aside as "<name>.corrupt" (replacing an older
// regular one), or "<name>.corrupt.1" to ".9" when that name is taken by
// something else, so it can be looked at later and the game starts from its
// defaults. Returns the name it now has; nullopt (with error) when it could
// not be moved, and then the caller must not write over it.
std::optional<std::filesystem::path> keepCorruptCopy(const std::filesystem::path& path, std::string* error);

// Removes the temporaries a killed writer of `path` left behind: regular
// files only, never links, and never one a live writer holds (writers keep
// their temporary locked until it is renamed).
void removeStaleTemporaries(const std::filesystem::path& path);

// How many times this process has changed a file through these functions, or
// said it did with noteFileChanged (an append of its own). A backend whose
// files need a sync to reach the device after a change (a browser's) compares
// it from frame to frame.
std::uint64_t fileChanges();
void noteFileChanged();

}  // namespace vt
