/*
 * Follows /proc/self/exe to the running binary and takes the folder relative to it only if
 * settings.toml is there; otherwise the compiled-in path serves.
 */
#include "app/content_folder.h"

#include <system_error>

namespace vt {

std::filesystem::path defaultContentFolder() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    const std::filesystem::path installed = (exe.parent_path() / VT_CONTENT_FROM_BINARY).lexically_normal();
    if (std::filesystem::is_regular_file(installed / "settings.toml", ec)) return installed;
  }
  return VT_CONTENT_DIR;
}

}  // namespace vt
