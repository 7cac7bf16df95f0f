#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/unlock_table.h"

namespace vt {

// The unlock files ("/savedGames.gd", "/savedGamesBg.gd"): an unlock table as
// the .NET binary serializer stores a Dictionary<string,int>, so files move
// both ways between this game and that runtime.
//
// The encoder writes what Mono's serializer writes for the same map, byte for
// byte: its type names and object ids, the table's modification count and
// bucket count. The decoder takes any well-formed such message, whatever its
// names, ids, counters, comparer, library records or pair member order, and
// rejects anything else with one line saying why.

struct UnlockFileResult {
  std::optional<UnlockTable> table;
  std::string error;  // set when there is no table

  explicit operator bool() const { return table.has_value(); }
};

std::vector<std::byte> encodeUnlockTable(const UnlockTable& table);
UnlockFileResult decodeUnlockTable(std::span<const std::byte> bytes);

// Unlock files are a few kilobytes; anything past this is not one.
inline constexpr std::size_t kMaxUnlockFileBytes = 1 << 20;

UnlockFileResult loadUnlockFile(const std::filesystem::path& path);
// Written whole, through a temporary file renamed over the old one.
bool saveUnlockFile(const std::filesystem::path& path, const UnlockTable& table, std::string* error);

}  // namespace vt
