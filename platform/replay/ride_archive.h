#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/replay/replay_file.h"

namespace vt {

// The rides/ folder of a player's data folder: every ride's recording goes
// in as "ride-NNNNNN.vtreplay" (numbered in order; the last ten stay), and
// the longest ride on each vehicle and road stays as
// "best-<moto|car>-<vehicle>-<road>.vtreplay" (the garage's indexes). A
// ride's recording carries "ride" in its header: its start frame, game
// type, vehicle, road, distance and coins.
class RideArchive {
 public:
  static constexpr int kLastKept = 10;

  explicit RideArchive(std::filesystem::path folder) : folder_(std::move(folder)) {}
  const std::filesystem::path& folder() const { return folder_; }

  static std::string bestName(const std::string& gameType, int vehicle, int road);
  std::filesystem::path bestFile(const std::string& gameType, int vehicle, int road) const {
    return folder_ / bestName(gameType, vehicle, road);
  }

  // Files one ride: its numbered copy, the best of its vehicle and road when
  // it went further than the best so far (or none can be read), and drops
  // the numbered ones past the last ten. False, with one line in `error`,
  // when a file cannot be written.
  bool file(const Replay& ride, std::string* error);

  // The distance a best file's ride went; nothing when it cannot be read.
  static std::optional<double> distanceOf(const std::filesystem::path& file);

 private:
  std::filesystem::path folder_;
};

}  // namespace vt
