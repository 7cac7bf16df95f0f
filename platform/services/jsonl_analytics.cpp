#include "platform/services/jsonl_analytics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>

#include <nlohmann/json.hpp>

#include "platform/engine/debug_log.h"
#include "platform/storage/atomic_file.h"

namespace vt {

std::string utcTimestamp() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(now);
  const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(ms));
  return text;
}

// Appends to a regular file only: a link is not followed, and a pipe or a
// device in its place neither blocks the game nor takes the events. A line
// goes in whole or not at all: what a short write (a full disk) put in is
// cut off again, and the reason given is that write's own. A file whose last
// line was cut by an older crash gets a line end first, so the new line
// stays a line of its own (so the file is opened for reading too, where its
// mode allows).
std::string JsonlAnalytics::appendLine(const std::string& line) const {
  constexpr int kFlags = O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
  int fd = ::open(file_.c_str(), O_RDWR | kFlags, 0644);
  if (fd < 0 && errno == EACCES) fd = ::open(file_.c_str(), O_WRONLY | kFlags, 0644);
  if (fd < 0) return std::strerror(errno);
  struct stat st {};
  std::string error;
  if (::fstat(fd, &st) != 0) {
    error = std::strerror(errno);
  } else if (!S_ISREG(st.st_mode)) {
    error = "not a regular file";
  } else {
    std::string bytes = line;
    char last = '\n';
    if (st.st_size > 0 && ::pread(fd, &last, 1, st.st_size - 1) == 1 && last != '\n') bytes.insert(0, 1, '\n');
    size_t written = 0;
    while (written < bytes.size()) {
      const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
      if (n > 0) {
        written += static_cast<size_t>(n);
      } else if (n < 0 && errno == EINTR) {
        continue;
      } else {
        error = n < 0 ? std::strerror(errno) : "nothing could be written";
        break;
      }
    }
    if (!error.empty() && written > 0 && ::ftruncate(fd, st.st_size) != 0) {
      error += "; and the part written could not be taken back: " + std::string(std::strerror(errno));
    }
  }
  ::close(fd);
  if (error.empty()) noteFileChanged();
  return error;
}

JsonlAnalytics::JsonlAnalytics(std::filesystem::path file, DebugLog& log) : file_(std::move(file)), log_(log) {}

void JsonlAnalytics::logEvent(const std::string& name) {
  // Opened per event: events are rare, and a line is on disk once sent.
  // Names that are not UTF-8 are written with replacement characters rather
  // than refused.
  const std::string line = nlohmann::ordered_json{{"time", utcTimestamp()}, {"name", name}}.dump(
                               -1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) +
                           "\n";
  const std::string error = appendLine(line);
  if (error.empty()) {
    if (failureSaid_) log_.write("analytics: appending to " + file_.string() + " again");
    failureSaid_ = false;
    return;
  }
  if (failureSaid_) return;
  failureSaid_ = true;
  log_.write("analytics: cannot append to " + file_.string() + ": " + error + " (events are dropped while it fails)");
}

}  // namespace vt
