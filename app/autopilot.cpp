#include "app/autopilot.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/game_manager.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "ride/motobicle_script.h"
#include "world/car_script.h"
#include "world/coin.h"

namespace vt {

namespace {

constexpr std::array<float, 3> kLaneX = {-4.5f, -0.5f, 3.7f};
constexpr float kLook = 70.0f;        // how far ahead traffic matters
constexpr float kHalfWidth = 2.3f;    // a car within this of a lane's centre blocks it
constexpr float kMaxTilt = 0.5f;

}  // namespace

int Autopilot::chooseLane(Engine& engine, const glm::vec3& rider) {
  // Room ahead in each lane: the distance to the nearest car that is, or is
  // moving, into it.
  std::array<float, 3> room;
  room.fill(kLook);
  engine.forEachActive<CarScript>([&](CarScript& car) {
    const glm::vec3 p = car.transform().position();
    const float ahead = p.z - rider.z;
    if (ahead < -4.0f || ahead > kLook) return;
    for (size_t i = 0; i < kLaneX.size(); ++i) {
      const bool inLane = std::abs(p.x - kLaneX[i]) < kHalfWidth;
      const bool turningIn = (car.type == 1 || car.type == 2) && std::abs(car.pX - kLaneX[i]) < kHalfWidth;
      if (inLane || turningIn) room[i] = std::min(room[i], std::max(ahead, 0.0f));
    }
  });
  // Pickups in each lane, a little ahead; only the near ones are looked at.
  std::array<float, 3> pickups{};
  auto count = [&](const glm::vec3& p, float weight) {
    const float ahead = p.z - rider.z;
    if (ahead < 2.0f || ahead > 45.0f) return;
    for (size_t i = 0; i < kLaneX.size(); ++i) {
      if (std::abs(p.x - kLaneX[i]) < 1.5f) pickups[i] += weight;
    }
  };
  for (const char* tag : {"Heart", "Bonus", "Magnet", "bossBlueItem"}) {
    if (GameObject* item = engine.findWithTag(tag)) count(item->transform().position(), 6.0f);
  }
  engine.forEachActive<Coin>([&](Coin& c) { count(c.transform().position(), 1.0f); });

  int best = lane_;
  float bestScore = -1e9f;
  for (int i = 0; i < 3; ++i) {
    // Changing lanes crosses the one between, so its room counts too.
    float passable = room[static_cast<size_t>(i)];
    for (int j = std::min(i, lane_); j <= std::max(i, lane_); ++j) {
      passable = std::min(passable, room[static_cast<size_t>(j)] + (j == i ? 0.0f : 12.0f));
    }
    const float score = passable + pickups[static_cast<size_t>(i)] * 4.0f - std::abs(i - lane_) * 3.0f +
                        (i == lane_ ? 5.0f : 0.0f);
    if (score > bestScore) {
      bestScore = score;
      best = i;
    }
  }
  return best;
}

void Autopilot::drive(Engine& engine, TouchTracker& touches, glm::vec3& acceleration) {
  if (!fingerDown_) {
    touches.fingerDown(0, {0.5f, 0.7f});
    fingerDown_ = true;
  }
  GameObject* moto = engine.find("Moto");
  const MotobicleScript* rider = moto ? moto->getComponent<MotobicleScript>() : nullptr;
  if (!rider || rider->die) {
    acceleration.x = 0.0f;
    return;
  }
  const glm::vec3 p = moto->transform().position();
  if (++framesSinceChoice_ >= 6) {
    framesSinceChoice_ = 0;
    lane_ = chooseLane(engine, p);
  }
  // Tilt in proportion to the distance from the lane, capped.
  const float error = kLaneX[static_cast<size_t>(lane_)] - p.x;
  acceleration.x = std::abs(error) < 0.08f ? 0.0f : std::clamp(error * 0.35f, -kMaxTilt, kMaxTilt);
}

}  // namespace vt
