#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vt {

// The data folder when none is given, by the XDG rules: $XDG_DATA_HOME/vroomtrail
// when that is an absolute path (a relative one is ignored, as the rules
// say), else $HOME/.local/share/vroomtrail, else vroomtrail-data in the
// working folder. Empty values count as unset.
std::filesystem::path defaultDataFolder(std::string_view xdgDataHome, std::string_view home);
std::filesystem::path defaultDataFolderFromEnvironment();

// One game at a time on a data folder: two would each write what they hold
// in memory over what the other wrote (coins earned in one lost to an unlock
// in the other). The lock is an flock on "vroomtrail.lock" in the folder,
// held as long as this object lives; the system drops it with the process,
// so a killed game never leaves it stuck. The file holds the holder's
// process id, for the refusal to name.
class DataFolderLock {
 public:
  // The folder's lock; nothing (with one line in `error`) when another game
  // holds it or the lock file cannot be opened (a link or a pipe planted at
  // its name is refused, not followed).
  static std::optional<DataFolderLock> acquire(const std::filesystem::path& folder, std::string* error);

  DataFolderLock(DataFolderLock&& other) noexcept;
  DataFolderLock& operator=(DataFolderLock&&) = delete;
  DataFolderLock(const DataFolderLock&) = delete;
  ~DataFolderLock();

  static constexpr std::string_view kFileName = "vroomtrail.lock";

 private:
  explicit DataFolderLock(int fd) : fd_(fd) {}
  int fd_ = -1;
};

}  // namespace vt
