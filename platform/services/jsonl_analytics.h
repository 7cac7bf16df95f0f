#pragma once

#include <filesystem>
#include <string>

#include "platform/services/analytics.h"

namespace vt {

class DebugLog;

// Events as one JSON line each, {"time": .., "name": ..}, appended to a file
// (analytics.jsonl in the data folder), each line whole or not at all. A
// file that cannot be written is said once in the debug log while it fails,
// and again when it works; the game never notices.
class JsonlAnalytics final : public Analytics {
 public:
  JsonlAnalytics(std::filesystem::path file, DebugLog& log);
  void logEvent(const std::string& name) override;

 private:
  std::string appendLine(const std::string& line) const;  // empty, or what went wrong

  std::filesystem::path file_;
  DebugLog& log_;
  bool failureSaid_ = false;
};

// The current time as UTC ISO 8601 with milliseconds: "2026-12-23T23:10:37.123Z".
std::string utcTimestamp();

}  // namespace vt
