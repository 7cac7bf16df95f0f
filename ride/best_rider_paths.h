#pragma once
// The path of the longest ride on each vehicle and road, kept in the data
// folder as rides/ghost-<moto|car>-<vehicle>-<road>.path for the ghost to
// ride again.

#include <filesystem>
#include <optional>

#include "ride/rider_path.h"

namespace vt {

class Engine;

// Empty when the engine stores nothing on disk.
std::filesystem::path bestPathFile(const Engine& engine, int vehicle, int road);

// The stored path; none when there is none or it cannot be read. A damaged
// file is moved aside as "<name>.corrupt" (one log line), so the next ride
// on that vehicle and road writes a whole one.
std::optional<RiderPath> loadBestPath(Engine& engine, int vehicle, int road);

// Stores `path` when its distance beats the stored path's (or none is
// stored), atomically. Returns whether it was stored; a failed write is one
// log line and keeps the old file.
bool keepIfLonger(Engine& engine, int vehicle, int road, const RiderPath& path);

}  // namespace vt
