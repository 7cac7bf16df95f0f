#pragma once
// POSIX file descriptors for the writers that need more than a stream: a
// temporary created exclusively, locked, flushed and renamed.

#include <unistd.h>

#include <cerrno>
#include <string_view>
#include <utility>

namespace vt {

// Closes on every path out; close errors matter for writes and are checked
// there, after release().
struct FileDescriptor {
  int fd = -1;
  explicit FileDescriptor(int f) : fd(f) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (fd >= 0) ::close(fd);
  }
  int release() { return std::exchange(fd, -1); }
};

// Writes every byte, through short writes and interruptions; false with
// errno set when the file takes no more (a write of nothing is EIO).
inline bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) {
      errno = EIO;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace vt
