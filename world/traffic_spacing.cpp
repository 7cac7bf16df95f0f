#include "world/traffic_spacing.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/rigidbody.h"
#include "world/car_script.h"

namespace vt {

namespace {

constexpr float kGap = 1.5f;       // bumper to bumper, and beside a car that changes lane
constexpr float kSideRoom = 0.2f;  // cars this far apart across are in different lanes
// A car is passed over on its position along the road alone only when it is
// this much further off than it could matter, so that rounding never decides.
constexpr float kSlack = 1.0f;

// For shown cars.
bool onRoad(const CarScript& c) { return c.isUse; }

// Whether the car's solid box lies wholly outside [low, high] along the
// road, or it has none: cheaper than its footprint.
bool outsideAlong(const CarScript& car, float low, float high) {
  const BoxCollider* box = car.box();
  if (!box || box->isTrigger) return true;
  const float z = car.transform().position().z + box->center.z;
  const float half = std::abs(box->size.z * 0.5f);
  return z + half < low || z - half > high;
}

// The footprint of a car with this box, where the car is now, for a car not
// in line. Kept out of the callers, whose own footprint then stays in registers.
[[gnu::noinline]] CarFootprint footprint(const CarScript& car, const BoxCollider& box) {
  const glm::vec3 at = car.transform().position();
  const float x = at.x + box.center.x, z = at.z + box.center.z;
  const float halfX = box.size.x * 0.5f, halfZ = box.size.z * 0.5f;
  return CarFootprint{x - halfX, x + halfX, z - halfZ, z + halfZ};
}

// Calls f(other, its footprint) for every other shown car on the road whose
// solid box reaches into [low, high] along the road; f may narrow the range.
// Most cars are too far off along the road to matter: the line of cars gives
// the near ones, and only while it cannot is every car looked at.
template <class F>
void forEachOtherNear(const CarScript& car, const float& low, const float& high, F&& f) {
  auto near = [&](const TrafficPlace& other) {
    if (onRoad(other.car) && !other.car.box()->isTrigger) f(other.car, other.footprint());
  };
  if (car.place().forEachNear(low, high, near)) return;
  car.engine().forEachShown<CarScript>([&](const CarScript& other) {
    if (&other != &car && onRoad(other) && !outsideAlong(other, low, high)) f(other, footprint(other, *other.box()));
  });
}

// Where the car's solid box lies now, or nothing when it has none.
std::optional<CarFootprint> solidFootprint(const CarScript& car) {
  const BoxCollider* box = car.box();
  if (!box || box->isTrigger) return std::nullopt;
  return car.place().measured() ? car.place().footprint() : footprint(car, *box);
}

}  // namespace

std::optional<CarFootprint> footprintOf(const CarScript& car) { return solidFootprint(car); }

float clearSpeed(const CarScript& car) {
  const float own = static_cast<float>(car.speed);
  const std::optional<CarFootprint> me = solidFootprint(car);
  if (!me) return own;
  const float df = car.engine().time().fixedDeltaTime;
  // The most it may gain this frame: up to the gap's edge behind the car
  // ahead. Whether that car has moved yet this frame or not, a follower
  // settles at its speed one gap behind it, and one placed inside another
  // waits until it is clear.
  float room = own * df;
  // Wholly behind it, or starting beyond what it may gain this frame.
  const float behind = std::min(me->back, me->front) - kSlack;
  float beyond = me->front + kGap + room + kSlack;
  forEachOtherNear(car, behind, beyond, [&](const CarScript& other, const CarFootprint& it) {
    if (it.right <= me->left + kSideRoom || it.left >= me->right - kSideRoom) return;
    // Ahead means its middle is further along; of two level cars the older is ahead.
    const float mine = me->back + me->front, its = it.back + it.front;
    if (its < mine || (its == mine && other.gameObject().creationSequence() > car.gameObject().creationSequence())) {
      return;
    }
    room = std::min(room, std::max(0.0f, it.back - me->front - kGap));
    beyond = me->front + kGap + room + kSlack;
  });
  return df > 0.0f ? room / df : own;
}

bool spotTaken(const CarScript& car, float x) {
  std::optional<CarFootprint> spot = solidFootprint(car);
  if (!spot) return false;
  const float shift = x - car.transform().position().x;
  spot->left += shift;
  spot->right += shift;
  const float low = std::min(spot->back, spot->front) - kGap - kSlack;
  const float high = std::max(spot->back, spot->front) + kGap + kSlack;
  bool taken = false;
  forEachOtherNear(car, low, high, [&](const CarScript&, const CarFootprint& it) {
    if (taken) return;
    taken = it.right > spot->left && it.left < spot->right && it.front > spot->back - kGap &&
            it.back < spot->front + kGap;
  });
  return taken;
}

}  // namespace vt
