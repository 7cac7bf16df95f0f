#include "platform/services/daily_ride_seed.h"

#include "platform/engine/engine.h"
#include "platform/services/device_facts.h"
#include "platform/services/services.h"
#include "platform/services/simulated_ad_networks.h"

namespace vt {

namespace {

// The engine's record of the day its last ride of the day was seeded for.
struct DailyRideDay {
  std::string day;
};

}  // namespace

uint64_t dailyRideSeed(std::string_view utcDate) {
  uint64_t hash = 14695981039346656037ull;
  for (const char c : utcDate) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  return hash;
}

void installDailyRideSeed(Engine& engine) {
  engine.seedForLoad = [&engine](std::string_view tag) -> std::optional<uint64_t> {
    if (tag != kDailyRideSeedTag) return std::nullopt;
    const std::shared_ptr<DeviceFacts>& device = ServiceHub::of(engine).device;
    if (!device) return std::nullopt;
    std::string day = device->utcDate();
    const uint64_t seed = dailyRideSeed(day);
    // The simulated ads drew from the game's generator until now: their loads
    // begun before the ride would otherwise shift the ride's draws.
    if (const auto& ads = ServiceHub::of(engine).simulatedAds) ads->drawApart(~seed);
    engine.log().write("ride of the day: " + day);
    engine.registry().get<DailyRideDay>().day = std::move(day);
    return seed;
  };
}

std::string dailyRideDay(Engine& engine) {
  const DailyRideDay* record = engine.registry().find<DailyRideDay>();
  return record ? record->day : std::string();
}

}  // namespace vt
