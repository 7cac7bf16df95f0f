#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <limits>
#include <string>

#include <glm/vec3.hpp>

#include "platform/engine/object_ref.h"

namespace vt {

class Engine;
class CarScript;
class MotobicleScript;
class TouchTracker;

// A bot that rides. It plays only through input, as a player would: one
// finger held or lifted, and a sideways tilt.
//
// Every frame it plans the next 2.5 s from what it sees:
// - the rider: forward by the throttle's per-frame steps (finger held or
//   lifted), sideways at a fixed speed toward a target x. Sideways motion has
//   no inertia (it follows the tilt and that frame's lean), so the tilt can
//   reproduce the planned path exactly. The lean widens the rider's collider
//   across the road; the plan counts the lean it will build up.
// - each traffic car, by its real collider: forward at its own speed, and
//   sideways toward its lane-change target once the rider is near, by the
//   expected share of frames on which it steps at that distance.
// - the coins and items ahead, listed once per new road segment.
// A plan is a target x (a lane, the gap between two lanes, or just clear of
// a side of a car near ahead) with the finger held or lifted. Each plan is
// swept against every car over the frames the two overlap along the road, so
// a lane change checks the whole corridor it crosses. The plan that stays
// clear longest wins; among clear plans pickups decide (hearts most), then
// room to spare, holding the throttle, lanes over gaps, and staying put.
// Lifting the finger slows the rider and buys time when every way is shut.
// While the bonus or bossBlue makes traffic harmless cars are ignored, and
// under bossBlue they are worth driving into.
//
// Most of that work cannot change the choice, and is skipped: a plan that
// cannot beat the best so far is left as soon as that shows, the lifted
// throttle is worked out only for frames that weigh a lifted plan, and what
// stays from frame to frame is kept. Search::kExhaustive skips nothing and
// must choose the same: the reference the shortcuts are held to.
class Autopilot {
 public:
  enum class Search { kPruned, kExhaustive };
  explicit Autopilot(Search search = Search::kPruned) : search_(search) {}

  // Reads the scene and sets this frame's input.
  void drive(Engine& engine, TouchTracker& touches, glm::vec3& acceleration);
  // Told the name of each button the bot clicks (a recording keeps it).
  std::function<void(const std::string& object)> clicked;

 private:
  static constexpr int kHorizon = 150;  // frames planned ahead
  static constexpr size_t kMaxCars = 32;
  static constexpr size_t kMaxPickups = 192;
  static constexpr size_t kMaxTargets = 16;

  // A car as the planner sees it: z relative to the rider, in frames and
  // world units.
  struct Car {
    float z, x;
    float speed;        // z gained per frame
    float halfLength;   // along z, the rider's and a margin included
    float halfWidth;    // along x, with a margin; the rider's is added per plan
    float side;         // -1, 0 or +1: the lane change still to come
    float sideLeft;     // how far it still has to go sideways
    float sideOffset2;  // squared offset from the rider off the road's line, for its distance test
    float sure, maybe;  // how far ahead it surely or possibly steps sideways
    const CarScript* script;
    bool sided;  // side, sideLeft, sure and maybe are worked out
    // The encounter for each throttle: the frames during which the two
    // overlap along the road (from > to: none within the horizon), the first
    // frames at which the car surely or possibly steps sideways, and its
    // expected x at both ends of the overlap.
    struct Pass {
      int from, to, sure, maybe;
      float xFrom, xTo;
      float fromSide, toSide;  // how far the rider can go sideways by the overlap's ends
      float maybeChance;       // the share of frames it steps on when it first may
    };
    std::array<Pass, 2> pass;
  };
  struct Pickup {
    ObjectRef object;
    float z, x;
    float reach;  // the most the rider's middle can be off its x and still take it
    float value;
    std::array<int, 2> frame;  // when the rider reaches it, for each throttle; past the horizon: never
  };
  // A pickup as the plans see it, reached within the horizon.
  struct Reached {
    size_t pickup;
    float dist;                 // along the road
    std::array<int, 2> frame;   // when it is reached, for each throttle
    std::array<float, 2> side;  // how far the rider can go sideways by then
    float x, reach;
    float worth;  // to a plan now
  };
  struct Plan {
    float target;
    bool hold;
  };
  // The sideways move toward a plan's target: how far, which way, the frame
  // it arrives and the rider's widest half on the way.
  struct Move {
    float dist;
    float dir;
    int arrive;
    float half;
  };

  void startRide(GameObject& moto);
  void planRuns(const MotobicleScript& rider, float perSpeed);
  void scanPickups(Engine& engine, float riderZ);
  void timePickups(const glm::vec3& at);
  void timeLifted();
  void gatherCars(Engine& engine, const glm::vec3& at);
  void passCars(size_t throttle);
  void sideOf(Car& car) const;
  void gatherTargets();
  // How the rider closes on a car of a given speed on one throttle: the gap
  // closed by the throttle's last change, and what each frame after adds.
  struct Closing {
    size_t throttle;
    float carSpeed;
    float atSettled;
    float rate;
  };
  Closing closingOn(size_t throttle, float carSpeed) const;
  int whenClosed(const Closing& closing, float gap) const;
  float distanceAt(const Car& car, size_t throttle, int frame) const;
  float carX(const Car& car, size_t throttle, int frame) const;
  int whenReached(size_t throttle, float dist) const;
  int whenReached(size_t throttle, float dist, int near) const;
  float leanLeft(int frames) const;
  float halfWidthFor(float dir, int arrive) const;
  Move moveTo(float target, const glm::vec3& at) const;
  Plan choosePlan(const glm::vec3& at);
  static bool cannotBeat(double cost, double most, float beat);
  double planCost(float target) const;
  size_t reachedBefore(size_t throttle, int frame) const;
  double worthBefore(size_t throttle, int frame) const;
  float score(const Plan& plan, const Move& move, const glm::vec3& at, double cost, float beat) const;
  static constexpr float kNoScore = -std::numeric_limits<float>::infinity();

  bool pruned() const { return search_ == Search::kPruned; }

  Search search_;
  ObjectRef moto_;
  bool fingerDown_ = false;
  float target_ = 0.0f;       // the x being steered to
  float lastAddPath_ = 0.0f;  // the rider's next-segment mark when pickups were last listed
  int rescanIn_ = 0;          // frames until the pickups are listed again; 0: not due
  long frame_ = 0;
  long bonusSince_ = -1;  // frame at which the bonus was first seen on; -1: off

  // The rider's collider and steering, from its template.
  float halfUp_ = 0.3f;    // half width across the road when upright
  float halfTall_ = 0.7f;  // half height, which leans into the width
  float halfLength_ = 0.8f;
  float leanTarget_ = 0.0f;        // radians of lean that a planned sideways move builds toward
  float sideSpeed_ = 0.2f;         // planned sideways speed, per frame
  float road_[2] = {-5.0f, 4.0f};  // the targets the barriers leave

  // This frame.
  float uprightLean_ = 0.0f;                            // the lean now, as a width counts it
  float uprightHalf_ = 0.0f;                            // the rider's half width across the road at it
  float roll_ = 0.0f;                                   // the lean now, radians, positive toward +x
  float leanRate_ = 0.0f;                               // share of the way to the wanted lean gained per frame
  mutable float leanLeftRate_ = -1.0f;                  // the rate leanLeft_ holds shares for
  mutable std::array<float, kHorizon + 1> leanLeft_{};  // by frames; -1: not yet worked out
  int immuneFrames_ = 0;                                // traffic is harmless for this many frames
  bool smashing_ = false;                               // bossBlue is on
  bool magnet_ = false;
  // Distance covered after n frames with the finger held [0] or lifted [1].
  std::array<std::array<float, kHorizon + 1>, 2> run_{};
  std::array<int, 2> settled_{};                         // from this frame on each run gains the same every frame
  std::array<float, 2> runGain_{};                       // which is this
  std::array<float, 3> runInputs_{-1.0f, -1.0f, -1.0f};  // speed, top speed and step the runs were made for
  std::array<Car, kMaxCars> cars_{};
  size_t carCount_ = 0;
  std::array<bool, 2> passed_{};                       // the cars' passes are worked out for each throttle
  std::array<int, 2> carsMet_{};                       // cars met within the horizon on each throttle,
  std::array<std::array<size_t, kMaxCars>, 2> met_{};  // which
  std::array<double, 5> roadTargetPenalty_{};          // 0 for a lane, 3 for a gap
  std::array<float, 5> roadTargets_{};                 // the lanes and gaps within the barriers
  size_t roadTargetCount_ = 0;
  std::array<float, kMaxTargets> targets_{};
  std::array<double, kMaxTargets> targetCost_{};  // the planCost of each
  size_t targetCount_ = 0;

  // Pickups ahead, by z; those before firstPickup_ are behind the rider and
  // those from endPickup_ on beyond the horizon.
  std::array<Pickup, kMaxPickups> pickups_{};
  size_t pickupCount_ = 0;
  size_t firstPickup_ = 0;
  size_t endPickup_ = 0;
  // The pickups reached within the horizon, by frame: the first
  // reachedCount_[t] of them on each throttle, timed on it once timed_[t];
  // and the worth of the first k.
  std::array<Reached, kMaxPickups> reached_{};
  std::array<size_t, 2> reachedCount_{};
  std::array<bool, 2> timed_{};
  std::array<double, kMaxPickups + 1> reachedWorth_{};
};

}  // namespace vt
