/*
 * Moves whole files between memory and disk through POSIX calls, resuming after partial transfers
 * and interrupted calls. New content is built under a sibling name and takes the real name only
 * once write, flush and close have all succeeded. Failures return early with a message made from
 * errno, and a null `error` just drops that message.
 */
#include "platform/atomic_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace vt {

namespace {

std::string lastError(const char* what, const std::filesystem::path& p) {
  return std::string(what) + " " + p.string() + ": " + std::strerror(errno);
}

}  // namespace

bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string* error) {
  // Same folder as the target, because rename cannot cross file systems. O_TRUNC below empties a
  // leftover from an interrupted run.
  const std::filesystem::path temp = path.string() + ".tmp";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    if (error) *error = lastError("cannot create", temp);
    return false;
  }
  size_t written = 0;
  while (written < bytes.size()) {
    // May accept fewer bytes than asked: if 6 of 10 go out, the next pass starts at offset 6 and
    // asks for 4.
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      // Built before close and unlink, since either can overwrite errno.
      if (error) *error = lastError("cannot write", temp);
      ::close(fd);
      ::unlink(temp.c_str());
      return false;
    }
    written += static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0) {
    if (error) *error = lastError("cannot flush", temp);
    ::close(fd);
    ::unlink(temp.c_str());
    return false;
  }
  if (::close(fd) != 0) {
    if (error) *error = lastError("cannot close", temp);
    ::unlink(temp.c_str());
    return false;
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    if (error) *error = lastError("cannot rename over", path);
    ::unlink(temp.c_str());
    return false;
  }
  // The rename itself reaches the disk with the folder's entry.
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // Best effort: the new file is already in place, so a failure here does not change the result.
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

std::optional<std::string> readWholeFile(const std::filesystem::path& path, std::string* error) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (error) *error = lastError("cannot open", path);
    return std::nullopt;
  }
  std::string out;
  char buffer[16384];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (error) *error = lastError("cannot read", path);
      ::close(fd);
      return std::nullopt;
    }
    // End of file; an empty file gives an empty string, not nullopt.
    if (n == 0) break;
    out.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return out;
}

bool keepCorruptCopy(const std::filesystem::path& path, std::string* error) {
  const std::filesystem::path kept = path.string() + ".corrupt";
  if (::rename(path.c_str(), kept.c_str()) != 0) {
    if (error) *error = lastError("cannot rename", path);
    return false;
  }
  return true;
}

}  // namespace vt
