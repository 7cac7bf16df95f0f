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
// device in its place neither blocks the game nor takes the events.
std::string JsonlAnalytics::appendLine(const std::string& line) const {
  const int fd = ::open(file_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0) return std::strerror(errno);
  struct stat st {};
  std::string error;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    error = "not a regular file";
  } else if (::write(fd, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
    error = std::strerror(errno);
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
  if (error.empty() || failureSaid_) return;
  failureSaid_ = true;
  log_.write("analytics: cannot append to " + file_.string() + ": " + error + " (events are dropped while it fails)");
}

}  // namespace vt
