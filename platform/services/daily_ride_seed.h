#pragma once
// The ride of the day: one road for every player on a UTC day. The game asks
// for it by loading the ride with kDailyRideSeedTag (Engine::loadScene); each
// backend's services seed the generator for that load from their device's
// UTC date at the moment of the load. The game never seeds.

#include <cstdint>
#include <string>
#include <string_view>

namespace vt {

class Engine;

inline constexpr std::string_view kDailyRideSeedTag = "daily-ride";

// FNV-1a (64 bits) of the date text: the same on every machine, library and
// backend, unlike std::hash. Different days give different seeds.
uint64_t dailyRideSeed(std::string_view utcDate);

// Sets the engine's seedForLoad: a load tagged kDailyRideSeedTag takes the
// seed of the service hub's device's UTC date, and that date is kept as the
// day of the ride (dailyRideDay). Other tags leave the generator alone.
void installDailyRideSeed(Engine& engine);

// The UTC day the last ride of the day was seeded for; empty before one.
std::string dailyRideDay(Engine& engine);

}  // namespace vt
