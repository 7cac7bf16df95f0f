#include "ride/best_rider_paths.h"

#include <string>
#include <system_error>

#include "core/game_manager.h"
#include "platform/engine/engine.h"
#include "platform/storage/atomic_file.h"

namespace vt {

namespace {

// Far above any path's size (an hour of poses is a few hundred kilobytes).
constexpr std::size_t kMaxPathFileBytes = 8u << 20;

// A damaged file is moved aside; `held` says when it could not be, and then
// nothing may be written over it.
std::optional<RiderPath> readPath(Engine& engine, const std::filesystem::path& file, bool* held = nullptr) {
  std::error_code ec;
  if (file.empty() || !std::filesystem::exists(std::filesystem::symlink_status(file, ec))) return std::nullopt;
  std::string error;
  const auto bytes = readWholeFile(file, &error, kMaxPathFileBytes);
  std::optional<RiderPath> path = bytes ? decodeRiderPath(*bytes, &error) : std::nullopt;
  if (path) return path;
  std::string line = "Ghost: " + file.string() + ": " + error;
  std::string moveError;
  if (const auto kept = keepCorruptCopy(file, &moveError)) {
    line += "; kept as " + kept->filename().string();
  } else {
    line += "; " + moveError + ", so it is left as it is";
    if (held) *held = true;
  }
  engine.log().write(line);
  return std::nullopt;
}

}  // namespace

std::filesystem::path bestPathFile(const Engine& engine, int vehicle, int road) {
  if (engine.dataFolder().empty()) return {};
  // The two games' garages share their indexes, and may share a data folder.
  const GameManager* gm = GameManager::instance(engine);
  const char* game = gm && gm->typeGame == TypeGame::CAR ? "car" : "moto";
  return engine.dataFolder() / "rides" /
         ("ghost-" + std::string(game) + "-" + std::to_string(vehicle) + "-" + std::to_string(road) + ".path");
}

std::optional<RiderPath> loadBestPath(Engine& engine, int vehicle, int road) {
  return readPath(engine, bestPathFile(engine, vehicle, road));
}

bool keepIfLonger(Engine& engine, int vehicle, int road, const RiderPath& path) {
  const std::filesystem::path file = bestPathFile(engine, vehicle, road);
  if (file.empty() || path.poses.empty()) return false;
  removeStaleTemporaries(file);
  // The file as it is now decides, not as it was when the ride began.
  bool held = false;
  const auto stored = readPath(engine, file, &held);
  if (held || (stored && stored->distance >= path.distance)) return false;
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  std::string error;
  if (ec || !writeFileAtomically(file, encodeRiderPath(path), &error)) {
    engine.log().write("Ghost: the ride's path is not kept: " +
                       (ec ? file.parent_path().string() + ": " + ec.message() : error));
    return false;
  }
  return true;
}

}  // namespace vt
