#pragma once
// The traffic cars of one engine in a line ordered along the road (+z), kept
// in order through every move, so that traffic spacing looks only at the
// cars near a car instead of at every car on the road.
//
// Each car's object tells the car's place of its every move as it happens
// (GameObject::watchMoves), and the place steps along the line to where the
// car now is: cars overtake seldom, so that is a compare or two a move. A car
// is in line from its Awake to its end, shown or hidden.

#include <cstdint>

#include "platform/engine/game_object.h"
#include "platform/engine/move_watcher.h"

namespace vt {

class CarScript;
struct TrafficLine;

struct TrafficPlace final : MoveWatcher {
  explicit TrafficPlace(CarScript& owner) : car(owner) {}
  ~TrafficPlace();
  TrafficPlace(const TrafficPlace&) = delete;
  TrafficPlace& operator=(const TrafficPlace&) = delete;

  // Into its engine's line, at its place; told of its moves from now on.
  void join();
  void objectMoved(GameObject& object) override;

  // Calls f(const CarScript&) for every other shown car whose box, where the
  // car is now, reaches into [low, high] along the road (computed as
  // traffic spacing computes it). Both bounds are read again after each
  // call, so f may narrow them. False, having called nothing, while the line
  // cannot say (a car in it had no box when it last moved): look at every car.
  template <class F>
  bool forEachNear(const float& low, const float& high, F&& f) const;

  CarScript& car;

 private:
  // Back into order after a move of its own.
  void settle();
  void unlink();
  void linkAfter(TrafficPlace* before);
  // Widens the line's reach by the car's box, once it has one.
  void measureBox();
  bool shown() const { return object_->activeInHierarchy(); }

  TrafficLine* line_ = nullptr;  // null until it joins
  const GameObject* object_ = nullptr;
  TrafficPlace* behind_ = nullptr;  // the next car back along the road, or null
  TrafficPlace* ahead_ = nullptr;   // the next car on along the road, or null
  float z_ = 0.0f;                  // the car's position along the road when it last moved
  // Its box along the road, from its position: a car's box is its shape,
  // made with it, so it is measured once.
  float centre_ = 0.0f;
  float half_ = 0.0f;
  bool boxed_ = false;  // has a box, measured and in the line's reach
};

// One engine's line.
struct TrafficLine {
  TrafficPlace* any = nullptr;  // a way in, for a car that joins
  // No car's box reaches further than this from its position along the road
  // (with room for rounding), so the walk stops there; it only grows.
  float reach = 0.0f;
  uint32_t cars = 0;
  uint32_t unboxed = 0;  // cars in line whose box is not in `reach`
};

template <class F>
bool TrafficPlace::forEachNear(const float& low, const float& high, F&& f) const {
  if (line_ == nullptr || line_->unboxed > 0) return false;
  const float reach = line_->reach;
  auto visit = [&](const TrafficPlace& p) {
    const float z = p.z_ + p.centre_;
    if (z + p.half_ < low || z - p.half_ > high || !p.shown()) return;
    f(p.car);
  };
  for (const TrafficPlace* p = ahead_; p && p->z_ - reach <= high; p = p->ahead_) visit(*p);
  for (const TrafficPlace* p = behind_; p && p->z_ + reach >= low; p = p->behind_) visit(*p);
  return true;
}

}  // namespace vt
