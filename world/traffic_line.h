#pragma once
// The traffic cars of one engine in a line ordered along the road (+z), kept
// in order through every move, so that traffic spacing looks only at the
// cars near a car instead of at every car on the road, and reads what it
// needs of each from the line without going through the car's object.
//
// Each car's object tells the car's place of its every move as it happens
// (GameObject::watchMoves); the place notes where the car now is and steps
// along the line to its new place: cars overtake seldom, so that is a
// compare or two a move. A car is in line from its Awake to its end, shown or
// hidden.

#include <cstdint>

#include "platform/engine/game_object.h"
#include "platform/engine/move_watcher.h"

namespace vt {

class CarScript;
struct TrafficLine;

// A car's box on the road, world units.
struct CarFootprint {
  float left, right;  // x
  float back, front;  // z
};

struct TrafficPlace final : MoveWatcher {
  explicit TrafficPlace(CarScript& owner) : car(owner) {}
  ~TrafficPlace();
  TrafficPlace(const TrafficPlace&) = delete;
  TrafficPlace& operator=(const TrafficPlace&) = delete;

  // Into its engine's line, at its place; told of its moves from now on.
  void join();
  void objectMoved(GameObject& object) override;

  // Whether forEachNear can say: not while a car in line had no box when
  // it last moved (then look at every car).
  bool walkable() const;
  // Calls f(const TrafficPlace&) for the place of every other shown car
  // whose box, where the car is now, reaches into [low, high] along the road.
  // Both bounds are read again after each call, so f may narrow them. Only
  // while walkable().
  template <class F>
  void forEachNear(const float& low, const float& high, F&& f) const;

  // Whether the line holds the car's box, so that footprint() says where it is.
  bool measured() const { return boxed_; }
  // What the car's box and its position give, to the last bit.
  CarFootprint footprint() const {
    const float x = x_ + centreX_, z = z_ + centreZ_;
    return CarFootprint{x - halfX_, x + halfX_, z - halfZ_, z + halfZ_};
  }

  CarScript& car;

 private:
  void notePosition();
  // Back into order after a move of its own.
  void settle();
  void unlink();
  void linkAfter(TrafficPlace* before);
  // Takes the car's box into the line, once it has one.
  void measureBox();
  bool shown() const { return object_->activeInHierarchy(); }

  TrafficLine* line_ = nullptr;  // null until it joins
  const GameObject* object_ = nullptr;
  TrafficPlace* behind_ = nullptr;  // the next car back along the road, or null
  TrafficPlace* ahead_ = nullptr;   // the next car on along the road, or null
  float x_ = 0.0f, z_ = 0.0f;       // the car's position when it last moved
  // Its box, from its position: a car's box is its shape, made with it, so
  // it is measured once.
  float centreX_ = 0.0f, centreZ_ = 0.0f;
  float halfX_ = 0.0f, halfZ_ = 0.0f;  // half the size, signed as the size is
  float along_ = 0.0f;                 // |halfZ_|
  bool boxed_ = false;                 // has a box, measured and in the line's reach
};

// One engine's line, kept in its registry: it outlives every car.
struct TrafficLine {
  TrafficPlace* any = nullptr;  // a way in, for a car that joins
  // No car's box reaches further than this from its position along the road
  // (with room for rounding), so the walk stops there; it only grows.
  float reach = 0.0f;
  uint32_t cars = 0;
  uint32_t unboxed = 0;  // cars in line whose box is not in `reach`
};

inline bool TrafficPlace::walkable() const { return line_ != nullptr && line_->unboxed == 0; }

template <class F>
void TrafficPlace::forEachNear(const float& low, const float& high, F&& f) const {
  const float reach = line_->reach;
  auto visit = [&](const TrafficPlace& p) {
    const float z = p.z_ + p.centreZ_;
    if (z + p.along_ < low || z - p.along_ > high || !p.shown()) return;
    f(p);
  };
  for (const TrafficPlace* p = ahead_; p && p->z_ - reach <= high; p = p->ahead_) visit(*p);
  for (const TrafficPlace* p = behind_; p && p->z_ + reach >= low; p = p->behind_) visit(*p);
}

}  // namespace vt
