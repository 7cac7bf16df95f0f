#include "platform/storage/atomic_file.h"

#include "platform/storage/file_descriptor.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <utility>

namespace vt {

namespace {

std::atomic<std::uint64_t> changes{0};

bool failed(std::string* error, const std::filesystem::path& path, std::string_view what, int code) {
  if (error) *error = std::string(what) + " " + path.string() + ": " + std::strerror(code);
  return false;
}

bool notRegular(std::string* error, std::string_view what, const std::filesystem::path& path) {
  if (error) *error = std::string(what) + " " + path.string() + ": not a regular file";
  return false;
}

bool syncFolder(const std::filesystem::path& folder, std::string* error) {
  FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.fd < 0) return failed(error, folder, "cannot open folder", errno);
  if (::fsync(dir.fd) != 0) return failed(error, folder, "cannot flush folder", errno);
  return true;
}

std::filesystem::path folderOf(const std::filesystem::path& path) {
  const auto parent = path.parent_path();
  return parent.empty() ? std::filesystem::path(".") : parent;
}

// Whether something of that name exists, and if so whether it is a regular
// file itself (a link to one is not).
enum class Existing { None, Regular, Other };
Existing existing(const std::filesystem::path& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return Existing::None;
  return S_ISREG(info.st_mode) ? Existing::Regular : Existing::Other;
}

// Blocking again after an open that must not wait (a pipe with no writer).
void setBlocking(int fd) {
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
}

bool writeInPlace(const std::filesystem::path& path, std::string_view bytes, std::string* error) {
  // Without O_CREAT: the target exists, and what it is stays as it is.
  FileDescriptor file(::open(path.c_str(), O_WRONLY | O_TRUNC | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (file.fd < 0) return failed(error, path, "cannot open", errno);
  setBlocking(file.fd);
  if (!writeAll(file.fd, bytes)) return failed(error, path, "cannot write", errno);
  if (::close(file.release()) != 0) return failed(error, path, "cannot close", errno);
  noteFileChanged();
  return true;
}

// What may stand at the target and be replaced: a regular file, or for an
// output the user names, also a link, which is replaced itself and never written through.
enum class Replaces { RegularFile, RegularFileOrLink };

bool isLink(const std::filesystem::path& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

bool mayReplace(const std::filesystem::path& path, Replaces what) {
  return existing(path) != Existing::Other || (what == Replaces::RegularFileOrLink && isLink(path));
}

// A temporary of a unique name, created afresh and locked while it is
// written, so that a clean-up by another process never removes it (see
// removeStaleTemporaries). One removed between its creation and its lock is
// made again.
int createLockedTemporary(const std::filesystem::path& path, std::filesystem::path& temp) {
  constexpr int kTries = 8;
  for (int attempt = 0; attempt < kTries; ++attempt) {
    std::string pattern = path.string() + ".tmp-XXXXXX";
    // mkostemp creates with O_EXCL, which never follows a link at that name.
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat info {};
    if (::flock(fd, LOCK_EX) == 0 && ::fstat(fd, &info) == 0 && info.st_nlink > 0) {
      temp = pattern;
      return fd;
    }
    ::close(fd);
  }
  errno = EAGAIN;
  return -1;
}

bool writeAtomically(const std::filesystem::path& path, std::string_view bytes, std::string* error, Replaces what) {
  if (!mayReplace(path, what)) return notRegular(error, "cannot replace", path);
  std::filesystem::path temp;
  FileDescriptor file(createLockedTemporary(path, temp));
  if (file.fd < 0) return failed(error, path.string() + ".tmp", "cannot create", errno);
  const auto abandon = [&](std::string_view what, int code) {
    ::unlink(temp.c_str());
    return failed(error, temp, what, code);
  };
  if (::fchmod(file.fd, 0644) != 0) return abandon("cannot set the mode of", errno);
  if (!writeAll(file.fd, bytes)) return abandon("cannot write", errno);
  if (::fsync(file.fd) != 0) return abandon("cannot flush", errno);
  // Checked again just before: the target may have changed while we wrote.
  if (!mayReplace(path, what)) {
    ::unlink(temp.c_str());
    return notRegular(error, "cannot replace", path);
  }
  // Renamed while still open and locked: a clean-up never sees it unlocked under its temporary name.
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    const int code = errno;
    ::unlink(temp.c_str());
    return failed(error, path, "cannot replace", code);
  }
  if (::close(file.release()) != 0) return failed(error, path, "cannot close", errno);
  noteFileChanged();
  return syncFolder(folderOf(path), error);
}

// The descriptor a name of the process's own streams stands for:
// /dev/stdout, /dev/stderr, /dev/fd/N, /proc/self/fd/N.
std::optional<int> ownStream(const std::filesystem::path& path) {
  const std::string name = path.lexically_normal().string();
  if (name == "/dev/stdout") return 1;
  if (name == "/dev/stderr") return 2;
  for (const std::string_view prefix : {std::string_view("/dev/fd/"), std::string_view("/proc/self/fd/")}) {
    if (!name.starts_with(prefix)) continue;
    const std::string_view digits = std::string_view(name).substr(prefix.size());
    int fd = -1;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), fd);
    if (ec == std::errc{} && end == digits.data() + digits.size() && !digits.empty()) return fd;
  }
  return std::nullopt;
}

}  // namespace

bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string* error) {
  return writeAtomically(path, bytes, error, Replaces::RegularFile);
}

bool writeFileAtomically(const std::filesystem::path& path, std::span<const std::byte> bytes, std::string* error) {
  return writeFileAtomically(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), error);
}

bool writeOutputFile(const std::filesystem::path& path, std::string_view bytes, std::string* error) {
  // The process's own stream: written where it stands, whatever it is (a
  // terminal, a pipe, a file the shell opened), and never reopened.
  if (const std::optional<int> fd = ownStream(path)) {
    if (::fcntl(*fd, F_GETFD) < 0) return failed(error, path, "cannot write", errno);
    if (!writeAll(*fd, bytes)) return failed(error, path, "cannot write", errno);
    return true;
  }
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode)) return writeFileAtomically(path, bytes, error);
  if (S_ISLNK(info.st_mode)) {
    // A link to a regular file (or to nothing) is replaced as a link: the
    // file it points at is never written through it.
    struct stat target {};
    if (::stat(path.c_str(), &target) != 0 || S_ISREG(target.st_mode)) {
      return writeAtomically(path, bytes, error, Replaces::RegularFileOrLink);
    }
    info = target;
  }
  if (S_ISDIR(info.st_mode)) return notRegular(error, "cannot write", path);
  return writeInPlace(path, bytes, error);
}

std::optional<std::string> readWholeFile(const std::filesystem::path& path, std::string* error, std::size_t maxBytes) {
  // O_NONBLOCK: opening a pipe must not wait for a writer; it is refused below.
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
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
    notRegular(error, "cannot read", path);
    return std::nullopt;
  }
  setBlocking(file.fd);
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

std::optional<std::filesystem::path> keepCorruptCopy(const std::filesystem::path& path, std::string* error) {
  constexpr int kNumberedNames = 9;
  int lastCode = 0;
  for (int n = 0; n <= kNumberedNames; ++n) {
    std::filesystem::path corrupt = path;
    corrupt += n == 0 ? std::string(".corrupt") : ".corrupt." + std::to_string(n);
    // Only ever replaces an older copy, never a folder or a link of that name.
    if (existing(corrupt) == Existing::Other) {
      lastCode = EEXIST;
      continue;
    }
    if (::rename(path.c_str(), corrupt.c_str()) == 0) {
      noteFileChanged();
      return corrupt;
    }
    lastCode = errno;
    if (lastCode == ENOENT || lastCode == EACCES || lastCode == EPERM || lastCode == EROFS) break;
  }
  failed(error, path, "cannot move aside", lastCode);
  return std::nullopt;
}

void removeStaleTemporaries(const std::filesystem::path& path) {
  const std::string prefix = path.filename().string() + ".tmp-";
  constexpr std::size_t kUniquePart = 6;  // the XXXXXX of the pattern
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folderOf(path), ec)) {
    const std::string name = entry.path().filename().string();
    if (name.size() != prefix.size() + kUniquePart || !name.starts_with(prefix)) continue;
    // A writer holds its temporary locked until it is renamed: one we can
    // lock is a dead writer's, and the name still being that very file
    // means nobody renamed it meanwhile.
    FileDescriptor file(::open(entry.path().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.fd < 0 || ::flock(file.fd, LOCK_EX | LOCK_NB) != 0) continue;
    struct stat held {
    }, named{};
    if (::fstat(file.fd, &held) != 0 || !S_ISREG(held.st_mode)) continue;
    if (::lstat(entry.path().c_str(), &named) != 0 || named.st_dev != held.st_dev || named.st_ino != held.st_ino) {
      continue;
    }
    ::unlink(entry.path().c_str());
  }
}

std::uint64_t fileChanges() { return changes.load(std::memory_order_relaxed); }

void noteFileChanged() { changes.fetch_add(1, std::memory_order_relaxed); }

}  // namespace vt
