#include "app/autopilot.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include <glm/gtc/quaternion.hpp>

#include "core/constant.h"
#include "core/game_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/input.h"
#include "platform/engine/math.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/ui_button.h"
#include "ride/motobicle_script.h"
#include "world/car_script.h"
#include "world/road_pickups.h"
#include "world/traffic_spacing.h"

namespace vt {

namespace {

// What a player learns of the ride by playing it.
constexpr float kRideAfter = 2.0f;     // seconds of start delay before the rider moves
constexpr float kThrottleStep = 3.0f;  // speed gained or lost per frame
constexpr float kSpeedFloor = 150.0f;  // a lifted finger slows to here
constexpr float kCarSideStep = 0.05f;  // a car's lane change, per frame
constexpr float kCarNearSure = 40.0f;  // a car changes lane on every frame this close to the rider,
constexpr float kCarNearMax = 60.0f;   // and on a share of frames that falls to none out to here
constexpr float kRoadLeft = -6.6f;     // the barriers' faces
constexpr float kRoadRight = 5.8f;

constexpr std::array<float, 3> kLaneX = {-4.5f, -0.5f, 3.7f};
constexpr std::array<float, 2> kGapX = {-2.5f, 1.6f};  // two cars abreast still leave room here

constexpr float kMaxTilt = 0.5f;    // g; steadier than a full tilt, and fast enough
constexpr float kMarginX = 0.2f;    // kept clear of a car's side
constexpr float kMarginZ = 0.5f;    // and of its ends
constexpr float kSideDoubt = 0.3f;  // more beside a car still changing lane
constexpr float kBarrierMargin = 0.3f;
constexpr float kImmuneMargin = 0.4f;  // seconds of a power-up not counted on
constexpr int kNearFrames = 60;        // cars met this soon offer targets beside them
constexpr float kScanAhead = 560.0f;   // pickups are listed this far ahead, for two segments of riding
constexpr glm::vec2 kTouchAt{0.5f, 0.7f};

constexpr float kCoinValue = 1.0f;
constexpr float kHeartValue = 40.0f;   // a life is worth most
constexpr float kShieldValue = 12.0f;  // the bonus and bossBlue: harmless traffic for a while
constexpr float kMagnetValue = 6.0f;
constexpr float kSmashValue = 10.0f;  // coins for a car smashed under bossBlue

float pickupValue(const GameObject& o) {
  if (o.tagContains(Constant::tagHeart)) return kHeartValue;
  if (o.tagContains(Constant::tagBonus) || o.tagContains(Constant::tagBossBlue)) return kShieldValue;
  if (o.tagContains(Constant::tagMagnet)) return kMagnetValue;
  if (o.tagContains(Constant::tagCoin)) return kCoinValue;
  return 0.0f;
}

glm::vec3 halfExtent(const BoxCollider* box, glm::vec3 fallback) {
  return box ? box->size * 0.5f + glm::abs(box->center) : fallback;
}

glm::vec3 halfExtent(const GameObject& o, glm::vec3 fallback) {
  return halfExtent(o.getComponent<BoxCollider>(), fallback);
}

// First frame in 1..last at which f holds, for an f that once true stays
// true; last + 1 if never.
template <class F>
int firstFrame(int last, F&& f) {
  int lo = 1;
  int hi = last + 1;
  while (lo < hi) {
    const int mid = (lo + hi) / 2;
    if (f(mid)) {
      hi = mid;
    } else {
      lo = mid + 1;
    }
  }
  return lo;
}

// Share of frames on which a car at distance d steps sideways.
float stepChance(float d) { return std::clamp((kCarNearMax - d) / (kCarNearMax - kCarNearSure), 0.0f, 1.0f); }

// The rider's turn when it leans by `degrees`: eulerToQuat({degrees, 90, 0}),
// with the quarter turn worked out once and the turn by 0 about z, which
// changes nothing, left out.
glm::quat leanTurn(float degrees) {
  static const glm::quat yaw = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
  return yaw * glm::angleAxis(glm::radians(degrees), glm::vec3(1, 0, 0));
}

bool isLane(float x) { return std::find(kLaneX.begin(), kLaneX.end(), x) != kLaneX.end(); }

// What a plan that crashes on frame c scores for the time it rides clear:
// steeply for the first frames, which leave no way out. At most 400.
float crashScore(float c) {
  return c <= 30.0f ? 4.0f * c : c <= 90.0f ? 120.0f + (c - 30.0f) * 4.1667f : 370.0f + (c - 90.0f) * 0.5f;
}

constexpr float kClearScore = 405.0f;  // a plan clear of every car, before its room and throttle

// The most a plan scores besides its gains and costs: clear with the most
// room, and held or lifted.
double mostOutcome(bool hold) { return hold ? 417.0 : 409.0; }

}  // namespace

void Autopilot::startRide(GameObject& moto) {
  moto_ = &moto;
  const MotobicleScript* rider = moto.getComponent<MotobicleScript>();
  target_ = moto.transform().position().x;
  pickupCount_ = firstPickup_ = endPickup_ = 0;
  rescanIn_ = 1;
  lastAddPath_ = rider ? rider->lenghtAddPath : 0.0f;
  bonusSince_ = -1;
  if (!rider) return;
  // Its local z is across the road and y up; the lean is a roll about the
  // line of travel.
  const glm::vec3 h = halfExtent(moto, {0.8f, 0.7f, 0.3f});
  halfUp_ = h.z;
  halfTall_ = h.y;
  halfLength_ = h.x;
  leanTarget_ = rider->typeMoto == 0 ? glm::radians(std::min(90.0f, 2.0f * kMaxTilt * rider->tiltAngle)) : 0.0f;
  // The sideways speed at full tilt once the lean has settled, with a little to spare.
  const float df = moto.engine().time().fixedDeltaTime;
  sideSpeed_ = 0.95f * 2.0f * df * rider->speedAcceleration * kMaxTilt * std::cos(leanTarget_);
  const float widest = halfUp_ * std::cos(leanTarget_) + halfTall_ * std::sin(leanTarget_);
  road_[0] = kRoadLeft + widest + kBarrierMargin;
  road_[1] = kRoadRight - widest - kBarrierMargin;
  // The lanes and the gaps between them that the barriers leave.
  roadTargetCount_ = 0;
  auto add = [&](float x) {
    if (x < road_[0] || x > road_[1]) return;
    for (size_t i = 0; i < roadTargetCount_; ++i) {
      if (std::abs(roadTargets_[i] - x) < 0.25f) return;
    }
    roadTargetPenalty_[roadTargetCount_] = isLane(x) ? 0.0 : 3.0;  // as planCost counts it
    roadTargets_[roadTargetCount_++] = x;
  };
  for (const float x : kLaneX) add(x);
  for (const float x : kGapX) add(x);
}

void Autopilot::scanPickups(Engine& engine, float riderZ) {
  pickupCount_ = firstPickup_ = endPickup_ = 0;
  const RoadPickups* road = engine.findObjectOfType<RoadPickups>();
  if (road == nullptr) return;
  auto add = [&](GameObject& o, const glm::vec3& p, float value) {
    if (pickupCount_ == kMaxPickups || p.z < riderZ || p.z > riderZ + kScanAhead) return;
    pickups_[pickupCount_++] = {&o, p.z, p.x, halfExtent(o, glm::vec3(0.5f)).x + halfUp_ - 0.15f, value, {}};
  };
  // The live ones only: the retired lie far behind. Coins (under their
  // group) go first, then items (on their own): that order decides where the
  // list is cut and how ties on z sort.
  auto listed = [](const GameObject& o) { return o.activeInHierarchy() && !o.destroyPending(); };
  road->forEachLive([&](GameObject& coin) {
    if (coin.transform().parent() && listed(coin) && coin.tagContains(Constant::tagCoin)) {
      add(coin, coin.transform().position(), kCoinValue);
    }
  });
  road->forEachLive([&](GameObject& item) {
    if (item.transform().parent() || !listed(item)) return;
    if (const float value = pickupValue(item); value > 0.0f) add(item, item.transform().position(), value);
  });
  std::sort(pickups_.begin(), pickups_.begin() + static_cast<std::ptrdiff_t>(pickupCount_),
            [](const Pickup& a, const Pickup& b) { return a.z < b.z; });
}

// Lists the pickups the held throttle reaches within the horizon, by frame,
// with the worth of the first so many for the plans' bounds. The lifted
// throttle, slower, reaches the first of them; when, is worked out only on
// frames that score a lifted plan.
void Autopilot::timePickups(const glm::vec3& at) {
  while (firstPickup_ < pickupCount_ && pickups_[firstPickup_].z < at.z) ++firstPickup_;
  const float reach = run_[0][kHorizon];
  endPickup_ = std::max(endPickup_, firstPickup_);
  while (endPickup_ < pickupCount_ && pickups_[endPickup_].z - at.z < reach) ++endPickup_;
  while (endPickup_ > firstPickup_ && pickups_[endPickup_ - 1].z - at.z >= reach) --endPickup_;
  size_t count = 0;
  const bool guessing = pruned();
  for (size_t i = firstPickup_; i < endPickup_; ++i) {
    Pickup& p = pickups_[i];
    if (!p.object) continue;  // collected
    // Under the magnet a coin comes anyway: a token of its value keeps the line.
    const float worth = (magnet_ && p.value == kCoinValue) ? 0.1f : p.value;
    const float dist = p.z - at.z;
    // A frame on, the pickup is reached a frame sooner, or about.
    p.frame[0] = whenReached(0, dist, guessing ? p.frame[0] - 1 : 0);
    // The lifted throttle's frame and way are filled in by timeLifted.
    Reached& r = reached_[count];
    r.pickup = i;
    r.dist = dist;
    r.frame[0] = p.frame[0];
    r.side[0] = static_cast<float>(p.frame[0]) * sideSpeed_;
    r.x = p.x;
    r.reach = p.reach;
    r.worth = worth;
    reachedWorth_[count + 1] = reachedWorth_[count] + worth;
    ++count;
  }
  const float liftedReach = run_[1][kHorizon];
  reachedCount_ = {
      count,
      static_cast<size_t>(std::partition_point(reached_.begin(), reached_.begin() + static_cast<std::ptrdiff_t>(count),
                                               [&](const Reached& r) { return liftedReach >= r.dist; }) -
                          reached_.begin())};
  timed_ = {true, false};
  if (!pruned()) timeLifted();
}

void Autopilot::timeLifted() {
  const bool guessing = pruned();
  for (size_t k = 0; k < reachedCount_[1]; ++k) {
    Reached& r = reached_[k];
    Pickup& p = pickups_[r.pickup];
    // Slower, it reaches each pickup no sooner than when held.
    p.frame[1] = whenReached(1, r.dist, guessing ? std::max(p.frame[1] - 1, r.frame[0]) : 0);
    r.frame[1] = p.frame[1];
    r.side[1] = static_cast<float>(p.frame[1]) * sideSpeed_;
  }
  timed_[1] = true;
}

// As below, from a guess: `near` frames, 0 or less for none.
int Autopilot::whenReached(size_t throttle, float dist, int near) const {
  if (near <= 0) return whenReached(throttle, dist);
  const auto& run = run_[throttle];
  auto n = static_cast<size_t>(std::min(near, kHorizon));
  while (n <= kHorizon && run[n] < dist) ++n;
  while (n > 1 && run[n - 1] >= dist) --n;
  return static_cast<int>(n);
}

// The first frame (kHorizon + 1: none) by which the rider, on the given
// throttle, has gone `dist` along the road. Past the throttle's last change
// the run gains the same every frame: a guess from that gain, put right
// against the run itself; before it, a search.
int Autopilot::whenReached(size_t throttle, float dist) const {
  const auto& run = run_[throttle];
  if (run[1] >= dist) return 1;
  if (run[kHorizon] < dist) return kHorizon + 1;
  const int settled = settled_[throttle];
  if (run[static_cast<size_t>(settled)] >= dist) {
    return firstFrame(settled, [&](int n) { return run[static_cast<size_t>(n)] >= dist; });
  }
  const float guess = (dist - run[static_cast<size_t>(settled)]) / runGain_[throttle];
  auto n = static_cast<size_t>(settled) +
           static_cast<size_t>(std::clamp(guess, 0.0f, static_cast<float>(kHorizon - settled)));
  while (run[n] < dist) ++n;
  while (run[n - 1] >= dist) --n;
  return static_cast<int>(n);
}

// The cars ahead, and how the held throttle meets them; the lifted one's
// passes are worked out only for a frame that scores a lifted plan.
void Autopilot::gatherCars(Engine& engine, const glm::vec3& at) {
  carCount_ = 0;
  const float df = engine.time().fixedDeltaTime;
  const float reach = run_[0][kHorizon];
  engine.forEachActive<CarScript>([&](CarScript& car) {
    if (carCount_ == kMaxCars || car.isContactWithPlayer) return;  // a marked car never counts again
    const glm::vec3 p = car.transform().position();
    const glm::vec3 h = halfExtent(car.box(), {1.0f, 1.0f, 2.5f});
    const float dz = p.z - at.z;
    // The rider is always the faster: a car behind stays behind.
    if (dz + h.z < -halfLength_ || dz - h.z - halfLength_ > reach) return;
    Car& c = cars_[carCount_++];
    c.z = dz;
    c.x = p.x;
    c.speed = car.drivenSpeed() * df;  // slower behind a slower car
    c.halfLength = h.z + halfLength_ + kMarginZ;
    c.halfWidth = h.x + kMarginX;
    c.sideOffset2 = (p.x - at.x) * (p.x - at.x) + (p.y - at.y) * (p.y - at.y);
    c.script = &car;
    c.sided = false;
  });
  passCars(0);
  passed_ = {true, false};
  if (pruned()) return;
  passCars(1);
  for (size_t i = 0; i < carCount_; ++i) {
    if (!cars_[i].sided) sideOf(cars_[i]);
  }
}

// The lane change a car still has to make, once it is met: whether one
// waits for room asks the traffic around it.
void Autopilot::sideOf(Car& c) const {
  const CarScript& car = *c.script;
  c.side = 0.0f;
  c.sideLeft = 0.0f;
  const bool changing = (car.type == 1 && c.x > car.pX) || (car.type == 2 && c.x < car.pX);
  if (changing && spotTaken(car, car.pX)) {
    // Waiting for room in the lane it moves to: taken to stay, with the
    // doubt of a car that may go on.
    c.halfWidth += kSideDoubt;
  } else if (car.type == 1 && c.x > car.pX) {
    c.side = -1.0f;
    c.sideLeft = c.x - car.pX;
  } else if (car.type == 2 && c.x < car.pX) {
    c.side = 1.0f;
    c.sideLeft = car.pX - c.x;
  }
  if (c.side != 0.0f) {
    c.halfWidth += kSideDoubt;
    c.sure = std::sqrt(std::max(0.0f, kCarNearSure * kCarNearSure - c.sideOffset2));
    c.maybe = std::sqrt(std::max(0.0f, kCarNearMax * kCarNearMax - c.sideOffset2));
  }
  c.sided = true;
}

void Autopilot::passCars(size_t throttle) {
  carsMet_[throttle] = 0;
  for (size_t i = 0; i < carCount_; ++i) {
    Car& c = cars_[i];
    Car::Pass& pass = c.pass[throttle];
    const Closing closing = closingOn(throttle, c.speed);
    pass.from = whenClosed(closing, c.z - c.halfLength);
    pass.to = whenClosed(closing, c.z + c.halfLength) - 1;
    if (pass.from > pass.to) continue;
    met_[throttle][carsMet_[throttle]++] = i;
    if (!c.sided) sideOf(c);
    pass.fromSide = static_cast<float>(pass.from) * sideSpeed_;
    pass.toSide = static_cast<float>(pass.to) * sideSpeed_;
    if (c.side == 0.0f) {
      pass.xFrom = pass.xTo = c.x;
      continue;
    }
    pass.sure = whenClosed(closing, c.z - c.sure);
    pass.maybe = whenClosed(closing, c.z - c.maybe);
    pass.maybeChance = pass.maybe <= kHorizon ? stepChance(distanceAt(c, throttle, pass.maybe)) : 0.0f;
    pass.xFrom = carX(c, throttle, pass.from);
    pass.xTo = carX(c, throttle, pass.to);
  }
  passed_[throttle] = true;
}

// Lanes and the gaps between them, and just clear of either side of each
// car met soon, where it is, for the gaps that cars leave off the lanes.
void Autopilot::gatherTargets() {
  targetCount_ = 0;
  auto add = [&](float x) {
    if (targetCount_ == kMaxTargets || x < road_[0] || x > road_[1]) return;
    for (size_t i = 0; i < targetCount_; ++i) {
      if (std::abs(targets_[i] - x) < 0.25f) return;
    }
    targetCost_[targetCount_] = planCost(x);
    targets_[targetCount_++] = x;
  };
  for (size_t i = 0; i < roadTargetCount_; ++i) {
    targetCost_[i] = 0.8 * std::abs(roadTargets_[i] - target_) + roadTargetPenalty_[i];
    targets_[i] = roadTargets_[i];
  }
  targetCount_ = roadTargetCount_;
  const float beside = uprightHalf_ + 0.25f;
  for (size_t i = 0; i < carCount_; ++i) {
    const Car& c = cars_[i];
    const Car::Pass& pass = c.pass[0];
    if (pass.from > pass.to || pass.from > kNearFrames) continue;
    add(pass.xFrom - c.halfWidth - beside);
    add(pass.xFrom + c.halfWidth + beside);
  }
}

Autopilot::Closing Autopilot::closingOn(size_t throttle, float carSpeed) const {
  const int settled = settled_[throttle];
  return {throttle, carSpeed, run_[throttle][static_cast<size_t>(settled)] - static_cast<float>(settled) * carSpeed,
          runGain_[throttle] - carSpeed};
}

// The first frame (kHorizon + 1: none) at which the rider has closed more
// than `gap` on the car. Past the throttle's last change the distance closed
// grows by the same step every frame, which gives the answer outright;
// before it, a search.
inline int Autopilot::whenClosed(const Closing& closing, float gap) const {
  const int settled = settled_[closing.throttle];
  if (closing.atSettled > gap) {
    const auto& run = run_[closing.throttle];
    return firstFrame(
        settled, [&](int n) { return run[static_cast<size_t>(n)] - static_cast<float>(n) * closing.carSpeed > gap; });
  }
  if (closing.rate <= 0.0f) return kHorizon + 1;
  // The frames after `settled`, rounded up, and at least one.
  const float frames = (gap - closing.atSettled) / closing.rate;
  if (frames > static_cast<float>(kHorizon - settled)) return kHorizon + 1;
  if (frames <= 1.0f) return settled + 1;
  const int whole = static_cast<int>(frames);
  return settled + (static_cast<float>(whole) < frames ? whole + 1 : whole);
}

// Expected x of a car after `frame` frames of the given throttle: it steps
// on every frame closer than kCarNearSure and on a falling share of frames
// out to kCarNearMax, its distance to the rider shrinking steadily between.
// How far a car is from the rider after `frame` frames of the given throttle.
float Autopilot::distanceAt(const Car& car, size_t throttle, int frame) const {
  const float gap = car.z + static_cast<float>(frame) * car.speed - run_[throttle][static_cast<size_t>(frame)];
  return std::sqrt(gap * gap + car.sideOffset2);
}

float Autopilot::carX(const Car& car, size_t throttle, int frame) const {
  if (car.side == 0.0f || frame <= 0) return car.x;
  const Car::Pass& pass = car.pass[throttle];
  float steps = static_cast<float>(std::max(0, frame - pass.sure + 1));
  const int zoneEnd = std::min(frame, pass.sure - 1);
  if (zoneEnd >= pass.maybe) {
    steps += static_cast<float>(zoneEnd - pass.maybe + 1) * 0.5f *
             (pass.maybeChance + stepChance(distanceAt(car, throttle, zoneEnd)));
  }
  return car.x + car.side * std::min(steps * kCarSideStep, car.sideLeft);
}

// The rider's widest half across the road over a plan that moves toward
// `dir` for `arrive` frames: the lean eases toward the planned one while it
// moves and back to upright after, so it is widest at one end of the move.
float Autopilot::halfWidthFor(float dir, int arrive) const {
  float widest = std::abs(roll_);
  if (arrive > 0) {
    const float wanted = dir * leanTarget_;
    const float reached = wanted + (roll_ - wanted) * leanLeft(arrive);
    widest = std::max(widest, std::abs(reached));
  }
  widest = std::min(widest, glm::half_pi<float>());
  if (widest == uprightLean_) return uprightHalf_;
  return halfUp_ * std::cos(widest) + halfTall_ * std::sin(widest);
}

// The share of the way to a lean still left after `frames` frames. The rate
// stays from frame to frame on a steady clock, and with it the shares.
float Autopilot::leanLeft(int frames) const {
  if (!pruned()) return std::pow(1.0f - leanRate_, static_cast<float>(frames));
  if (leanLeftRate_ != leanRate_) {
    leanLeftRate_ = leanRate_;
    leanLeft_.fill(-1.0f);
  }
  const auto at = static_cast<size_t>(frames);
  if (at >= leanLeft_.size()) return std::pow(1.0f - leanRate_, static_cast<float>(frames));
  if (leanLeft_[at] < 0.0f) leanLeft_[at] = std::pow(1.0f - leanRate_, static_cast<float>(frames));
  return leanLeft_[at];
}

Autopilot::Move Autopilot::moveTo(float target, const glm::vec3& at) const {
  Move m;
  const float dx = target - at.x;
  m.dist = std::abs(dx);
  m.dir = dx < 0.0f ? -1.0f : 1.0f;
  m.arrive = static_cast<int>(std::ceil(m.dist / sideSpeed_));
  m.half = halfWidthFor(m.dir, m.arrive);
  return m;
}

// Whether a plan that gains at most `most` (pickups, cars smashed and how
// its ride ends) surely scores below `beat`. Worked out in double with a
// margin far wider than all the rounding of the plan's own sums in float,
// so that no plan that could win is ever left out.
bool Autopilot::cannotBeat(double cost, double most, float beat) {
  return most - cost + 1e-4 * (std::abs(most) + cost) + 1e-3 < beat;
}

// What a plan costs whatever it meets: the way to its target, off a lane or not.
double Autopilot::planCost(float target) const {
  return 0.8 * std::abs(target - target_) + (isLane(target) ? 0.0 : 3.0);
}

// How many of the pickups a throttle reaches come before `frame`, and their worth.
size_t Autopilot::reachedBefore(size_t throttle, int frame) const {
  const size_t count = reachedCount_[throttle];
  if (frame > kHorizon) return count;
  const auto end = reached_.begin() + static_cast<std::ptrdiff_t>(count);
  return static_cast<size_t>(
      std::partition_point(reached_.begin(), end, [&](const Reached& r) { return r.frame[throttle] < frame; }) -
      reached_.begin());
}

double Autopilot::worthBefore(size_t throttle, int frame) const {
  return reachedWorth_[reachedBefore(throttle, frame)];
}

// A plan's score; kNoScore for a plan found unable to score above `beat`
// before it was worked out in full. `cost` is its planCost.

float Autopilot::score(const Plan& plan, const Move& move, const glm::vec3& at, double cost, float beat) const {
  const size_t throttle = plan.hold ? 0 : 1;
  const float dist = move.dist;
  const float dir = move.dir;
  // Where the rider is once it could have gone `side` sideways (frames times its sideways speed).
  auto riderX = [&](float side) { return at.x + dir * std::min(side, dist); };
  const int arrive = move.arrive;
  const float half = move.half;
  const float bendX = riderX(static_cast<float>(arrive) * sideSpeed_);

  int crash = kHorizon + 1;  // the first frame of a collision
  float room = 1.0f;         // least side clearance to a car passed
  float value = 0.0f;
  for (size_t k = 0; k < static_cast<size_t>(carsMet_[throttle]); ++k) {
    const Car& c = cars_[met_[throttle][k]];
    const Car::Pass& pass = c.pass[throttle];
    // Both move along straight pieces; the rider bends once, on arrival.
    // The ends and the bend of the overlap find any crossing.
    const float relFrom = riderX(pass.fromSide) - pass.xFrom;
    const float relTo = riderX(pass.toSide) - pass.xTo;
    float least = std::min(std::abs(relFrom), std::abs(relTo));
    bool hit = (relFrom < 0.0f) != (relTo < 0.0f);
    if (arrive > pass.from && arrive < pass.to) {
      const float relBend = bendX - carX(c, throttle, arrive);
      least = std::min(least, std::abs(relBend));
      hit = hit || (relBend < 0.0f) != (relFrom < 0.0f);
    }
    const float width = c.halfWidth + half;
    hit = hit || least < width;
    if (!hit) {
      room = std::min(room, least - width);
    } else if (pass.to + 5 < immuneFrames_) {
      if (smashing_) value += kSmashValue;
    } else {
      // At the first crash, without bossBlue's gains from cars: the plan
      // ends here or sooner, and may score no more than that.
      if (crash > kHorizon && !smashing_ &&
          cannotBeat(
              cost,
              worthBefore(throttle, pass.from) + crashScore(static_cast<float>(pass.from)) + (plan.hold ? 8.0 : 1.0),
              beat)) {
        return kNoScore;
      }
      crash = std::min(crash, pass.from);
    }
  }

  // The pickups reached before the crash, if any: first the most they
  // could add.
  const size_t before = reachedBefore(throttle, crash);
  double outcome = 0.0;
  if (crash > kHorizon) {
    outcome = kClearScore + 4.0 * std::max(0.0f, room) + (plan.hold ? 8.0 : 0.0);
  } else {
    outcome = crashScore(static_cast<float>(crash)) + (plan.hold ? 8.0 : 1.0);
  }
  if (cannotBeat(cost, value + reachedWorth_[before] + outcome, beat)) return kNoScore;

  // On its way the rider is between; once arrived, at the way's end.
  const float endX = riderX(dist);
  size_t k = 0;
  for (; k < before && reached_[k].side[throttle] < dist; ++k) {
    const Reached& p = reached_[k];
    if (std::abs(riderX(p.side[throttle]) - p.x) < p.reach) value += p.worth;
  }
  for (; k < before; ++k) {
    const Reached& p = reached_[k];
    if (std::abs(endX - p.x) < p.reach) value += p.worth;
  }

  float s = value - 0.8f * std::abs(plan.target - target_);
  if (!isLane(plan.target)) s -= 3.0f;
  if (crash > kHorizon) {
    s += kClearScore + 4.0f * std::max(0.0f, room);
    if (plan.hold) s += 8.0f;
  } else {
    const float c = static_cast<float>(crash);
    s += crashScore(c);
    if (plan.hold && crash >= 90) s += 8.0f;
    if (!plan.hold && crash < 90) s += 1.0f;
  }
  return s;
}

// The best plan, the first in order (by target, held before lifted) of
// equal scores. Last frame's plan is scored first: most frames it is the
// best again, and its score rules out early the plans that cannot beat it.
// The held ones follow, which most often win, then the lifted ones.
Autopilot::Plan Autopilot::choosePlan(const glm::vec3& at) {
  // The most a plan on each throttle could score besides its cost: every
  // pickup it reaches taken, every car smashed, clear with the most room.
  std::array<double, 2> most{};
  for (size_t t = 0; t < 2; ++t) {
    most[t] = reachedWorth_[reachedCount_[t]] + (smashing_ ? kSmashValue * static_cast<double>(carCount_) : 0.0) +
              mostOutcome(t == 0);
  }
  std::array<Move, kMaxTargets> moves;
  std::array<bool, kMaxTargets> moved{};
  Plan best{target_, true};
  float bestScore = -1e9f;
  size_t bestOrder = 2 * kMaxTargets;
  const bool pruning = pruned();
  auto consider = [&](size_t i, size_t throttle) {
    if (pruning && cannotBeat(targetCost_[i], most[throttle], bestScore)) return;
    if (!passed_[throttle]) passCars(throttle);
    if (!timed_[throttle]) timeLifted();
    // The move toward a target is the same held or lifted: its width once.
    if (!moved[i]) {
      moves[i] = moveTo(targets_[i], at);
      moved[i] = true;
    }
    const Plan plan{targets_[i], throttle == 0};
    const float s = score(plan, moves[i], at, targetCost_[i], pruning ? bestScore : kNoScore);
    const size_t order = 2 * i + throttle;
    if (s > bestScore || (s == bestScore && order < bestOrder)) {
      bestScore = s;
      best = plan;
      bestOrder = order;
    }
  };
  if (!pruning) {
    for (size_t i = 0; i < targetCount_; ++i) {
      for (size_t t = 0; t < 2; ++t) consider(i, t);
    }
    return best;
  }
  size_t last = kMaxTargets;
  for (size_t i = 0; i < targetCount_; ++i) {
    if (targets_[i] == target_) last = i;
  }
  const size_t lastThrottle = fingerDown_ ? 0 : 1;
  if (last < kMaxTargets) consider(last, lastThrottle);
  for (size_t t = 0; t < 2; ++t) {
    for (size_t i = 0; i < targetCount_; ++i) {
      if (i != last || t != lastThrottle) consider(i, t);
    }
  }
  return best;
}

// Where the rider will be along the road, finger held or lifted: each frame
// it moves by its speed, then the throttle steps the speed until it passes
// its bound, so the k-th frame's speed is speed +- step * min(k, steps).
// Most frames ride at the top speed, where both runs are those of the frame
// before.
void Autopilot::planRuns(const MotobicleScript& rider, float perSpeed) {
  const std::array<float, 3> inputs = {rider.speed, rider.speedMax, perSpeed};
  if (pruned() && inputs == runInputs_) return;
  runInputs_ = inputs;
  for (size_t t = 0; t < 2; ++t) {
    const float room = t == 0 ? rider.speedMax - rider.speed : rider.speed - kSpeedFloor;
    const int steps = std::clamp(static_cast<int>(std::ceil(room / kThrottleStep)), 0, kHorizon);
    const float step = t == 0 ? kThrottleStep : -kThrottleStep;
    // The steps summed over the frames so far, on the ramp and after it:
    // whole numbers, exact in a float.
    auto& run = run_[t];
    for (int n = 0; n <= steps; ++n) {
      const auto stepped = static_cast<float>(n * (n - 1) / 2);
      run[static_cast<size_t>(n)] = (static_cast<float>(n) * rider.speed + step * stepped) * perSpeed;
    }
    const int ramp = steps * (steps - 1) / 2;
    for (int n = steps + 1; n <= kHorizon; ++n) {
      const auto stepped = static_cast<float>(ramp + steps * (n - steps));
      run[static_cast<size_t>(n)] = (static_cast<float>(n) * rider.speed + step * stepped) * perSpeed;
    }
    const int settled = std::clamp(steps, 1, kHorizon - 1);
    settled_[t] = settled;
    runGain_[t] = (run[kHorizon] - run[static_cast<size_t>(settled)]) / static_cast<float>(kHorizon - settled);
  }
}

void Autopilot::drive(Engine& engine, TouchTracker& touches, glm::vec3& acceleration) {
  ++frame_;
  auto press = [&](bool down) {
    if (down == fingerDown_) return;
    if (down) {
      touches.fingerDown(0, kTouchAt);
    } else {
      touches.fingerUp(0, kTouchAt);
    }
    fingerDown_ = down;
  };
  // The first rides open with a tutorial that pauses the ride; the bot
  // closes it as a player would.
  const GameManager* gm = GameManager::instance(engine);
  if (gm && gm->gameState != GameState::PLAYING) {
    if (GameObject* close = engine.find("ClickCloseTutorial")) {
      if (Button* b = close->getComponent<Button>()) {
        b->click();
        if (clicked) clicked("ClickCloseTutorial");
      }
    }
  }
  GameObject* moto = moto_.get();
  if (!moto) {
    moto = engine.find("Moto");
    if (moto) startRide(*moto);
  }
  const MotobicleScript* rider = moto ? moto->getComponent<MotobicleScript>() : nullptr;
  const bool playing = gm && gm->gameState == GameState::PLAYING;
  acceleration.x = 0.0f;
  if (!rider || rider->die || !playing || rider->timeDelay < kRideAfter) {
    press(true);  // the start delay is spent gathering speed
    return;
  }
  const Time& clock = engine.time();
  const float df = clock.fixedDeltaTime;
  const float dt = clock.deltaTime > 0.0f ? clock.deltaTime : 1.0f / 60.0f;
  const glm::vec3 at = moto->transform().position();
  const glm::quat turn = moto->transform().rotation();
  const glm::vec3 across = turn * glm::vec3(0.0f, 0.0f, 1.0f);
  roll_ = std::atan2(-across.y, across.x);
  leanRate_ = std::clamp(dt * rider->smooth, 0.0f, 1.0f);
  // The rider's half width at the lean it has: the least any plan widens it to.
  uprightLean_ = std::min(std::abs(roll_), glm::half_pi<float>());
  uprightHalf_ = halfUp_ * std::cos(uprightLean_) + halfTall_ * std::sin(uprightLean_);

  planRuns(*rider, df * df * rider->speedAcceleration);

  // Power-ups: count only on what is surely left of them.
  if (!rider->isBonus) {
    bonusSince_ = -1;
  } else if (bonusSince_ < 0) {
    bonusSince_ = frame_;
  }
  float immune = 0.0f;
  if (rider->isBonus) {
    immune = static_cast<float>(rider->timeBonusMax + 1) - static_cast<float>(frame_ - bonusSince_) * dt;
  }
  smashing_ = rider->isBossBlue;
  if (smashing_) immune = std::max(immune, static_cast<float>(rider->timeBossBlueNow - 1));
  immuneFrames_ = static_cast<int>(std::max(0.0f, immune - kImmuneMargin) / dt);
  magnet_ = rider->isMagnet;

  // The road lays new coins and items with each segment, in this frame or the next.
  if (rider->lenghtAddPath != lastAddPath_) {
    lastAddPath_ = rider->lenghtAddPath;
    rescanIn_ = 2;
  }
  if (rescanIn_ > 0 && --rescanIn_ == 0) scanPickups(engine, at.z);
  timePickups(at);
  gatherCars(engine, at);
  gatherTargets();

  const Plan best = choosePlan(at);
  target_ = best.target;
  press(best.hold);

  // The tilt that makes this frame's planned step: the sideways share of a
  // tilt is the lean's cosine after this frame's turn toward it.
  const float step = std::clamp(target_ - at.x, -sideSpeed_, sideSpeed_);
  const float gain = 2.0f * df * rider->speedAcceleration;
  float tilt = step / gain;
  for (int i = 0; i < 2 && step != 0.0f; ++i) {
    glm::quat next = turn;
    if (rider->typeMoto == 0) {
      next = slerpClamped(turn, leanTurn(2.0f * tilt * rider->tiltAngle), leanRate_);
    }
    const float share = (next * glm::vec3(0.0f, 0.0f, 1.0f)).x;
    if (share > 0.1f) tilt = step / (gain * share);
  }
  acceleration.x = std::clamp(tilt, -1.0f, 1.0f);
}

}  // namespace vt
