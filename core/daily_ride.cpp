#include "core/daily_ride.h"

#include <charconv>
#include <memory>

#include "core/game_manager.h"
#include "platform/engine/engine.h"
#include "platform/services/daily_ride_seed.h"
#include "platform/services/device_facts.h"
#include "platform/services/services.h"
#include "platform/storage/preference_store.h"

namespace vt {

namespace {

constexpr std::string_view kRideScene = "GamePlayOto";

// Whether the ride that plays is the ride of the day: it lasts across the
// ride's own loads.
struct DailyRideState {
  bool playing = false;
};

// "2027-01-01" as 20270101, what the preference store holds; 0 for another text.
int32_t dayNumber(std::string_view date) {
  if (!isCalendarDate(date)) return 0;
  int32_t y = 0, m = 0, d = 0;
  std::from_chars(date.data(), date.data() + 4, y);
  std::from_chars(date.data() + 5, date.data() + 7, m);
  std::from_chars(date.data() + 8, date.data() + 10, d);
  return y * 10000 + m * 100 + d;
}

}  // namespace

void loadDailyRide(Engine& engine) {
  engine.registry().get<DailyRideState>().playing = true;
  if (GameManager* gm = GameManager::instance(engine)) gm->SetGameState(GameState::PLAYING);
  engine.loadScene(kRideScene, kDailyRideSeedTag);
}

void loadRideAgain(Engine& engine) {
  engine.loadScene(kRideScene, playingDailyRide(engine) ? kDailyRideSeedTag : std::string_view());
}

void leaveDailyRide(Engine& engine) {
  if (auto* state = engine.registry().find<DailyRideState>()) state->playing = false;
}

bool playingDailyRide(Engine& engine) {
  const auto* state = engine.registry().find<DailyRideState>();
  return state && state->playing;
}

bool recordDailyRideDistance(Engine& engine, int32_t metres) {
  // The day the platform seeded the ride for, so a ride across midnight
  // counts for the day it rode.
  const int32_t day = dayNumber(dailyRideDay(engine));
  if (day == 0) return false;
  PreferenceStore& prefs = PreferenceStore::of(engine);
  const bool sameDay = prefs.getInt(kDailyRideDateKey) == day;
  if (sameDay && metres <= prefs.getInt(kDailyRideBestKey)) return false;
  // The first ride of a new day sets its best, whatever its distance.
  prefs.setInt(kDailyRideDateKey, day);
  prefs.setInt(kDailyRideBestKey, metres);
  return true;
}

int32_t dailyRideBest(Engine& engine, std::string_view utcDate) {
  const int32_t day = dayNumber(utcDate);
  PreferenceStore& prefs = PreferenceStore::of(engine);
  return day != 0 && prefs.getInt(kDailyRideDateKey) == day ? prefs.getInt(kDailyRideBestKey) : 0;
}

std::string todayUtc(Engine& engine) {
  const std::shared_ptr<DeviceFacts>& device = ServiceHub::of(engine).device;
  return device ? device->utcDate() : std::string();
}

}  // namespace vt
