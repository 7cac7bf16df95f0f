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

// The footprint of a car with this box, where the car is now.
CarFootprint footprint(const CarScript& car, const BoxCollider& box) {
  const glm::vec3 at = car.transform().position();
  const float x = at.x + box.center.x, z = at.z + box.center.z;
  const float halfX = box.size.x * 0.5f, halfZ = box.size.z * 0.5f;
  return CarFootprint{x - halfX, x + halfX, z - halfZ, z + halfZ};
}

// Whether the car has a solid box.
bool solid(const CarScript& car) {
  const BoxCollider* box = car.box();
  return box && !box->isTrigger;
}

// The two ways to the other shown cars on the road whose solid box reaches
// into [low, high] along the road, each handed to f(other, its footprint);
// f may narrow the range. Most cars are too far off along the road to
// matter: the line of cars gives the near ones.
struct NearInLine {
  const CarScript& car;
  template <class F>
  void operator()(const float& low, const float& high, F&& f) const {
    car.place().forEachNear(low, high, [&](const TrafficPlace& other) {
      if (onRoad(other.car) && !other.car.box()->isTrigger) f(other.car, other.footprint());
    });
  }
};
// While the line cannot say, every car is looked at.
struct EveryCar {
  const CarScript& car;
  template <class F>
  void operator()(const float& low, const float& high, F&& f) const {
    car.engine().forEachShown<CarScript>([&](const CarScript& other) {
      if (&other != &car && onRoad(other) && !outsideAlong(other, low, high)) f(other, footprint(other, *other.box()));
    });
  }
};

// Runs f in a call of its own: a rare path's registers and stack then do
// not weigh on its caller's common one.
template <class F>
[[gnu::noinline]] auto outOfLine(const F& f) {
  return f();
}

template <class Near>
float clearSpeedAmong(const CarScript& car, const CarFootprint& me, const Near& near) {
  const float own = static_cast<float>(car.speed);
  const float df = car.engine().time().fixedDeltaTime;
  // The most it may gain this frame: up to the gap's edge behind the car
  // ahead. Whether that car has moved yet this frame or not, a follower
  // settles at its speed one gap behind it, and one placed inside another
  // waits until it is clear.
  float room = own * df;
  // Wholly behind it, or starting beyond what it may gain this frame.
  const float behind = std::min(me.back, me.front) - kSlack;
  float beyond = me.front + kGap + room + kSlack;
  near(behind, beyond, [&](const CarScript& other, const CarFootprint& it) {
    if (it.right <= me.left + kSideRoom || it.left >= me.right - kSideRoom) return;
    // Ahead means its middle is further along; of two level cars the older is ahead.
    const float mine = me.back + me.front, its = it.back + it.front;
    if (its < mine || (its == mine && other.gameObject().creationSequence() > car.gameObject().creationSequence())) {
      return;
    }
    room = std::min(room, std::max(0.0f, it.back - me.front - kGap));
    beyond = me.front + kGap + room + kSlack;
  });
  return df > 0.0f ? room / df : own;
}

template <class Near>
bool spotTakenAmong(const CarScript& car, float x, CarFootprint spot, const Near& near) {
  // The way across as well as the spot, ahead of where the car is now: a
  // car crossing two lanes, or crossing another car's way, must not pass
  // through it.
  const float shift = x - car.transform().position().x;
  const float left = std::min(spot.left, spot.right), right = std::max(spot.left, spot.right);
  if (shift > 0.0f) {
    spot.left = std::min(left + shift, right);
    spot.right = right + shift;
  } else {
    spot.right = std::max(right + shift, left);
    spot.left = left + shift;
  }
  const float low = std::min(spot.back, spot.front) - kGap - kSlack;
  const float high = std::max(spot.back, spot.front) + kGap + kSlack;
  bool taken = false;
  near(low, high, [&](const CarScript&, const CarFootprint& it) {
    if (taken) return;
    taken = it.right > spot.left && it.left < spot.right && it.front > spot.back - kGap && it.back < spot.front + kGap;
  });
  return taken;
}

}  // namespace

float clearPlacementZ(const CarScript& car, glm::vec3 at) {
  const BoxCollider* box = car.box();
  if (!box || box->isTrigger) return at.z;
  const float halfX = std::abs(box->size.x * 0.5f), halfZ = std::abs(box->size.z * 0.5f);
  const float left = at.x + box->center.x - halfX, right = at.x + box->center.x + halfX;
  float z = at.z;
  // Each move clears one car and only ever goes forward, so it ends within
  // as many moves as there are cars.
  for (bool moved = true; moved;) {
    moved = false;
    const float back = z + box->center.z - halfZ, front = z + box->center.z + halfZ;
    car.engine().forEachShown<CarScript>([&](const CarScript& other) {
      if (moved || &other == &car || !onRoad(other) || !solid(other)) return;
      const CarFootprint it = footprint(other, *other.box());
      if (it.right <= left || it.left >= right) return;
      // Less than a gap and half the slack from it is too near: the one
      // behind would stand a frame on the edge of the other's gap. Past it
      // by a gap and the slack, the next look passes it for certain.
      constexpr float kNear = kGap + 0.5f * kSlack;
      if (it.front <= back - kNear || it.back >= front + kNear) return;
      z += it.front + kGap + kSlack - back;
      moved = true;
    });
  }
  return z;
}

std::optional<CarFootprint> footprintOf(const CarScript& car) {
  if (!solid(car)) return std::nullopt;
  return car.place().measured() ? car.place().footprint() : footprint(car, *car.box());
}

// In line, a car's own footprint comes from its place too: a car whose box
// the line does not hold leaves the line unable to walk.
float clearSpeed(const CarScript& car) {
  if (!solid(car)) return static_cast<float>(car.speed);
  if (car.place().walkable()) return clearSpeedAmong(car, car.place().footprint(), NearInLine{car});
  return outOfLine([&car] { return clearSpeedAmong(car, footprint(car, *car.box()), EveryCar{car}); });
}

bool spotTaken(const CarScript& car, float x) {
  if (!solid(car)) return false;
  if (car.place().walkable()) return spotTakenAmong(car, x, car.place().footprint(), NearInLine{car});
  return outOfLine([&car, x] { return spotTakenAmong(car, x, footprint(car, *car.box()), EveryCar{car}); });
}

}  // namespace vt
