#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/headless/script.h"

namespace vt {

// A recorded run: what it started from and everything it met, enough to ride
// it again frame for frame. See docs/replay-format.md for the bytes.
struct Replay {
  static constexpr int kFormatVersion = 1;
  // The file name's ending the game gives its recordings.
  static constexpr const char* kExtension = ".vtreplay";

  // The run's facts: the game's version, the backend kind, the seed, the
  // content's hash, the drawable size, the frames, the run settings, the ride.
  nlohmann::json header = nlohmann::json::object();
  // The data folder's stored state at the start, file name and bytes.
  std::vector<std::pair<std::string, std::string>> state;
  std::vector<ScriptAction> input;  // by frame
  // Optional named sections after the input (the ghost's path and the like);
  // a reader skips those it does not know.
  std::vector<std::pair<std::string, std::string>> sections;

  const std::string* section(const std::string& name) const;
};

// The file's bytes: a magic, the format's version, named sections, and a
// SHA-256 of everything before it.
std::string encodeReplay(const Replay& replay);

// Why a file is no replay this game can read; the first word says which.
struct ReplayReadError {
  enum class Kind { Unreadable, Damaged, NotAReplay, NewerFormat };
  Kind kind;
  std::string what;
};

// The replay in `bytes`, or why not: a file whose whole-file check fails (cut
// short, a byte changed) is Damaged before anything in it is believed.
std::pair<std::optional<Replay>, ReplayReadError> decodeReplay(std::string_view bytes);
std::pair<std::optional<Replay>, ReplayReadError> readReplayFile(const std::filesystem::path& file);

// Writes it whole or not at all (a temporary file renamed into place).
bool writeReplayFile(const std::filesystem::path& file, const Replay& replay, std::string* error);

// A recording is this large at most; the limit keeps a planted file from
// taking the memory.
inline constexpr std::size_t kMaxReplayBytes = 64u << 20;

}  // namespace vt
