#include "platform/replay/content_hash.h"

#include <algorithm>
#include <system_error>
#include <vector>

#include "platform/replay/sha256.h"
#include "platform/storage/atomic_file.h"

namespace vt {

namespace {
// Far above any content file; a bigger one is not the game's.
constexpr std::size_t kMaxContentFileBytes = 64u << 20;
}  // namespace

std::optional<std::string> contentHash(const std::filesystem::path& folder, std::string* error) {
  std::error_code ec;
  std::vector<std::string> files;
  for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    // The makers' notes (*.md) are no part of what the game reads; the web
    // build leaves them out of its download.
    if (it->is_regular_file(ec) && it->path().extension() != ".md")
      files.push_back(it->path().lexically_relative(folder).generic_string());
  }
  if (ec) {
    if (error) *error = folder.string() + ": " + ec.message();
    return std::nullopt;
  }
  std::sort(files.begin(), files.end());
  Sha256 hash;
  for (const std::string& name : files) {
    const std::optional<std::string> bytes = readWholeFile(folder / name, error, kMaxContentFileBytes);
    if (!bytes) return std::nullopt;
    hash.update(name);
    hash.update(std::string_view("\0", 1));
    hash.update(std::to_string(bytes->size()));
    hash.update(std::string_view("\0", 1));
    hash.update(*bytes);
  }
  return hexOf(hash.finish());
}

}  // namespace vt
