#pragma once
// The ride of the day: the same road for every player on a UTC day. The game
// only asks for it (the ride loaded with the platform's daily seed tag); the
// platform seeds the generator from the day. The vehicle and road are the
// player's chosen ones. The day's best distance is kept apart from the
// ordinary best, under keys of its own.

#include <cstdint>
#include <string>
#include <string_view>

namespace vt {

class Engine;

inline constexpr std::string_view kDailyRideDateKey = "DailyRideDate";  // the day of the best, as YYYYMMDD
inline constexpr std::string_view kDailyRideBestKey = "DailyRideBest";  // in metres

// Loads the ride as the ride of the day, PLAYING.
void loadDailyRide(Engine& engine);
// Loads the ride again as the same kind of ride it was (the game-over and
// pause menus' ride again): a ride of the day rides the day's road again.
void loadRideAgain(Engine& engine);
// What comes next is no ride of the day (the main menu, the garage's ride).
void leaveDailyRide(Engine& engine);
bool playingDailyRide(Engine& engine);

// At the end of a ride of the day: keeps its distance as the day's best when
// it beats it (another day's best counts as none). Returns whether it did.
bool recordDailyRideDistance(Engine& engine, int32_t metres);
// The best distance kept for `utcDate` ("YYYY-MM-DD"); 0 when the one kept
// is another day's or there is none.
int32_t dailyRideBest(Engine& engine, std::string_view utcDate);
// Today's UTC date as the device gives it; empty without a device.
std::string todayUtc(Engine& engine);

}  // namespace vt
