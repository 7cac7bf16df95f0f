/*
 * Chooses the folder for the game's files and guards it with an flock on a file inside it. The
 * folder comes from two strings, which a thin wrapper reads from the environment. Taking the lock
 * runs in a fixed order: open, check for a regular file, lock, and only then write the process id
 * that a later refused start reads back. The open descriptor carries the lock, so moving the
 * object hands it on and closing it lets go.
 */
#include "platform/storage/data_folder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace vt {

std::filesystem::path defaultDataFolder(std::string_view xdgDataHome, std::string_view home) {
  if (!xdgDataHome.empty() && xdgDataHome.front() == '/') return std::filesystem::path(xdgDataHome) / "vroomtrail";
  if (!home.empty()) return std::filesystem::path(home) / ".local" / "share" / "vroomtrail";
  return std::filesystem::current_path() / "vroomtrail-data";
}

std::filesystem::path defaultDataFolderFromEnvironment() {
  const auto value = [](const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string_view(v) : std::string_view();
  };
  return defaultDataFolder(value("XDG_DATA_HOME"), value("HOME"));
}

namespace {

// The process id the lock file names, or 0.
long holderOf(int fd) {
  // One zeroed byte is kept back so strtol always finds an end; an empty file gives 0.
  char text[24] = {};
  const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
  return n > 0 ? std::strtol(text, nullptr, 10) : 0;
}

}  // namespace

// The folder must already exist, since O_CREAT makes only the file.
std::optional<DataFolderLock> DataFolderLock::acquire(const std::filesystem::path& folder, std::string* error) {
  const std::filesystem::path file = folder / kFileName;
  const auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return std::nullopt;
  };
  // O_NOFOLLOW and O_NONBLOCK: a planted link is not followed, a pipe not waited on.
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
  if (fd < 0) return fail("cannot open the lock file " + file.string() + ": " + std::strerror(errno));
  // From here the descriptor has an owner, so each return below closes it.
  DataFolderLock lock(fd);
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    return fail("cannot use the lock file " + file.string() + ": not a regular file");
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno != EWOULDBLOCK) return fail("cannot lock " + file.string() + ": " + std::strerror(errno));
    const long holder = holderOf(fd);
    return fail("the data folder " + folder.string() + " is in use by another game" +
                (holder > 0 ? " (process " + std::to_string(holder) + ")" : std::string()) +
                "; one game at a time can use a data folder");
  }
  const std::string pid = std::to_string(::getpid()) + "\n";
  // Only a courtesy for the refusal's line (the flock is the lock), so a failed write changes nothing.
  if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.data(), pid.size(), 0) < 0) return lock;
  return lock;
}

// The source is left at -1, so its destructor closes nothing and the lock survives the move into
// the returned optional.
DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

DataFolderLock::~DataFolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace vt
