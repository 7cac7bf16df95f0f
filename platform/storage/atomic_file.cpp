#include "platform/storage/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace vt {

namespace {

bool failed(std::string* error, const std::filesystem::path& path, std::string_view what, int code) {
  if (error) *error = std::string(what) + " " + path.string() + ": " + std::strerror(code);
  return false;
}

// Closes on every path out; close errors matter for writes and are checked there.
struct Descriptor {
  int fd = -1;
  explicit Descriptor(int f) : fd(f) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
  int release() { return std::exchange(fd, -1); }
};

bool writeAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

bool syncFolder(const std::filesystem::path& folder, std::string* error) {
  Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.fd < 0) return failed(error, folder, "cannot open folder", errno);
  if (::fsync(dir.fd) != 0) return failed(error, folder, "cannot flush folder", errno);
  return true;
}

std::filesystem::path folderOf(const std::filesystem::path& path) {
  const auto parent = path.parent_path();
  return parent.empty() ? std::filesystem::path(".") : parent;
}

}  // namespace

bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string* error) {
  std::filesystem::path temp = path;
  temp += ".tmp";
  const auto abandon = [&](std::string_view what, int code) {
    ::unlink(temp.c_str());
    return failed(error, temp, what, code);
  };

  Descriptor file(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
  if (file.fd < 0) return failed(error, temp, "cannot create", errno);
  if (!writeAll(file.fd, bytes.data(), bytes.size())) return abandon("cannot write", errno);
  if (::fsync(file.fd) != 0) return abandon("cannot flush", errno);
  if (::close(file.release()) != 0) return abandon("cannot close", errno);
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    const int code = errno;
    ::unlink(temp.c_str());
    return failed(error, path, "cannot replace", code);
  }
  return syncFolder(folderOf(path), error);
}

bool writeFileAtomically(const std::filesystem::path& path, std::span<const std::byte> bytes, std::string* error) {
  return writeFileAtomically(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), error);
}

std::optional<std::string> readWholeFile(const std::filesystem::path& path, std::string* error, std::size_t maxBytes) {
  Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.fd < 0) {
    failed(error, path, "cannot open", errno);
    return std::nullopt;
  }
  struct stat info {};
  if (::fstat(file.fd, &info) != 0) {
    failed(error, path, "cannot read", errno);
    return std::nullopt;
  }
  if (!S_ISREG(info.st_mode)) {
    if (error) *error = "cannot read " + path.string() + ": not a regular file";
    return std::nullopt;
  }
  const auto tooLarge = [&] {
    if (error) *error = "cannot read " + path.string() + ": larger than " + std::to_string(maxBytes) + " bytes";
    return std::nullopt;
  };
  if (static_cast<std::size_t>(info.st_size) > maxBytes) return tooLarge();

  // The size is a hint only: the file may change while it is read. One byte
  // more than it says lets the read that finds the end need no growth.
  std::string content;
  content.resize(static_cast<std::size_t>(info.st_size) + 1);
  std::size_t have = 0;
  for (;;) {
    if (have == content.size()) {
      if (have > maxBytes) return tooLarge();
      const std::size_t room = maxBytes - have;
      const std::size_t step = std::max<std::size_t>(have, 4096);
      content.resize(have + (room < step ? room + 1 : step));
    }
    const ssize_t n = ::read(file.fd, content.data() + have, content.size() - have);
    if (n < 0) {
      if (errno == EINTR) continue;
      failed(error, path, "cannot read", errno);
      return std::nullopt;
    }
    if (n == 0) break;
    have += static_cast<std::size_t>(n);
  }
  if (have > maxBytes) return tooLarge();
  content.resize(have);
  return content;
}

bool keepCorruptCopy(const std::filesystem::path& path, std::string* error) {
  std::filesystem::path corrupt = path;
  corrupt += ".corrupt";
  if (::rename(path.c_str(), corrupt.c_str()) != 0) return failed(error, path, "cannot move aside", errno);
  return true;
}

}  // namespace vt
