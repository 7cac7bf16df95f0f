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

glm::vec3 halfExtent(const GameObject& o, glm::vec3 fallback) {
  const BoxCollider* box = o.getComponent<BoxCollider>();
  return box ? box->size * 0.5f + glm::abs(box->center) : fallback;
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

bool isLane(float x) { return std::find(kLaneX.begin(), kLaneX.end(), x) != kLaneX.end(); }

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
}

void Autopilot::scanPickups(Engine& engine, float riderZ) {
  pickupCount_ = firstPickup_ = endPickup_ = 0;
  const RoadPickups* road = engine.findObjectOfType<RoadPickups>();
  if (road == nullptr) return;
  auto add = [&](GameObject& o, const glm::vec3& p, float value) {
    if (pickupCount_ == kMaxPickups || p.z < riderZ || p.z > riderZ + kScanAhead) return;
    pickups_[pickupCount_++] = {&o, p.z, p.x, halfExtent(o, glm::vec3(0.5f)).x, value, {}};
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

void Autopilot::timePickups(const glm::vec3& at) {
  while (firstPickup_ < pickupCount_ && pickups_[firstPickup_].z < at.z) ++firstPickup_;
  const float reach = run_[0][kHorizon];
  endPickup_ = firstPickup_;
  while (endPickup_ < pickupCount_ && pickups_[endPickup_].z - at.z < reach) ++endPickup_;
  // Pickups and runs both go forward: one walk along each run.
  for (size_t t = 0; t < 2; ++t) {
    const auto& run = run_[t];
    size_t n = 1;
    for (size_t i = firstPickup_; i < endPickup_; ++i) {
      Pickup& p = pickups_[i];
      while (n <= kHorizon && run[n] < p.z - at.z) ++n;
      p.frame[t] = p.object ? static_cast<int>(n) : kHorizon + 1;  // collected: never
    }
  }
}

void Autopilot::gatherCars(Engine& engine, const glm::vec3& at) {
  carCount_ = 0;
  const float df = engine.time().fixedDeltaTime;
  const float reach = run_[0][kHorizon];
  engine.forEachActive<CarScript>([&](CarScript& car) {
    if (carCount_ == kMaxCars || car.isContactWithPlayer) return;  // a marked car never counts again
    const glm::vec3 p = car.transform().position();
    const glm::vec3 h = halfExtent(car.gameObject(), {1.0f, 1.0f, 2.5f});
    const float dz = p.z - at.z;
    // The rider is always the faster: a car behind stays behind.
    if (dz + h.z < -halfLength_ || dz - h.z - halfLength_ > reach) return;
    Car& c = cars_[carCount_++];
    c.z = dz;
    c.x = p.x;
    c.speed = car.drivenSpeed() * df;  // slower behind a slower car
    c.halfLength = h.z + halfLength_ + kMarginZ;
    c.halfWidth = h.x + kMarginX;
    c.side = 0.0f;
    c.sideLeft = 0.0f;
    const bool changing = (car.type == 1 && p.x > car.pX) || (car.type == 2 && p.x < car.pX);
    if (changing && spotTaken(car, car.pX)) {
      // Waiting for room in the lane it moves to: taken to stay, with the
      // doubt of a car that may go on.
      c.halfWidth += kSideDoubt;
    } else if (car.type == 1 && p.x > car.pX) {
      c.side = -1.0f;
      c.sideLeft = p.x - car.pX;
    } else if (car.type == 2 && p.x < car.pX) {
      c.side = 1.0f;
      c.sideLeft = car.pX - p.x;
    }
    if (c.side != 0.0f) c.halfWidth += kSideDoubt;
    c.sideOffset2 = (p.x - at.x) * (p.x - at.x) + (p.y - at.y) * (p.y - at.y);

    const float sure = std::sqrt(std::max(0.0f, kCarNearSure * kCarNearSure - c.sideOffset2));
    const float maybe = std::sqrt(std::max(0.0f, kCarNearMax * kCarNearMax - c.sideOffset2));
    for (size_t t = 0; t < 2; ++t) {
      Car::Pass& pass = c.pass[t];
      pass.from = whenClosed(t, c.speed, c.z - c.halfLength);
      pass.to = whenClosed(t, c.speed, c.z + c.halfLength) - 1;
      if (pass.from > pass.to) continue;
      if (c.side != 0.0f) {
        pass.sure = whenClosed(t, c.speed, c.z - sure);
        pass.maybe = whenClosed(t, c.speed, c.z - maybe);
      }
      pass.xFrom = carX(c, t, pass.from);
      pass.xTo = carX(c, t, pass.to);
    }
  });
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
    targets_[targetCount_++] = x;
  };
  for (const float x : kLaneX) add(x);
  for (const float x : kGapX) add(x);
  const float beside = halfWidthFor(1.0f, 0) + 0.25f;
  for (size_t i = 0; i < carCount_; ++i) {
    const Car& c = cars_[i];
    const Car::Pass& pass = c.pass[0];
    if (pass.from > pass.to || pass.from > kNearFrames) continue;
    add(pass.xFrom - c.halfWidth - beside);
    add(pass.xFrom + c.halfWidth + beside);
  }
}

// The first frame (kHorizon + 1: none) at which the rider, on the given
// throttle, has closed more than `gap` on a car of the given speed. Past the
// throttle's last change the distance closed grows by the same step every
// frame, which gives the answer outright; before it, a search.
int Autopilot::whenClosed(size_t throttle, float carSpeed, float gap) const {
  const auto& run = run_[throttle];
  auto closed = [&](int n) { return run[static_cast<size_t>(n)] - static_cast<float>(n) * carSpeed; };
  const int settled = settled_[throttle];
  if (closed(settled) > gap) return firstFrame(settled, [&](int n) { return closed(n) > gap; });
  const float rate =
      (run[kHorizon] - run[static_cast<size_t>(settled)]) / static_cast<float>(kHorizon - settled) - carSpeed;
  if (rate <= 0.0f) return kHorizon + 1;
  const float frames = std::ceil((gap - closed(settled)) / rate);
  return frames > static_cast<float>(kHorizon - settled) ? kHorizon + 1
                                                         : settled + std::max(1, static_cast<int>(frames));
}

// Expected x of a car after `frame` frames of the given throttle: it steps
// on every frame closer than kCarNearSure and on a falling share of frames
// out to kCarNearMax, its distance to the rider shrinking steadily between.
float Autopilot::carX(const Car& car, size_t throttle, int frame) const {
  if (car.side == 0.0f || frame <= 0) return car.x;
  const Car::Pass& pass = car.pass[throttle];
  const auto& run = run_[throttle];
  auto dist = [&](int n) {
    const float gap = car.z + static_cast<float>(n) * car.speed - run[static_cast<size_t>(n)];
    return std::sqrt(gap * gap + car.sideOffset2);
  };
  float steps = static_cast<float>(std::max(0, frame - pass.sure + 1));
  const int zoneEnd = std::min(frame, pass.sure - 1);
  if (zoneEnd >= pass.maybe) {
    steps += static_cast<float>(zoneEnd - pass.maybe + 1) * 0.5f *
             (stepChance(dist(pass.maybe)) + stepChance(dist(zoneEnd)));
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
    const float reached = wanted + (roll_ - wanted) * std::pow(1.0f - leanRate_, static_cast<float>(arrive));
    widest = std::max(widest, std::abs(reached));
  }
  widest = std::min(widest, glm::half_pi<float>());
  return halfUp_ * std::cos(widest) + halfTall_ * std::sin(widest);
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

float Autopilot::score(const Plan& plan, const Move& move, const glm::vec3& at) const {
  const size_t throttle = plan.hold ? 0 : 1;
  const float dist = move.dist;
  const float dir = move.dir;
  auto riderX = [&](int n) { return at.x + dir * std::min(static_cast<float>(n) * sideSpeed_, dist); };
  const int arrive = move.arrive;
  const float half = move.half;

  int crash = kHorizon + 1;  // the first frame of a collision
  float room = 1.0f;         // least side clearance to a car passed
  float value = 0.0f;
  for (size_t i = 0; i < carCount_; ++i) {
    const Car& c = cars_[i];
    const Car::Pass& pass = c.pass[throttle];
    if (pass.from > pass.to) continue;
    // Both move along straight pieces; the rider bends once, on arrival.
    // The ends and the bend of the overlap find any crossing.
    const float relFrom = riderX(pass.from) - pass.xFrom;
    const float relTo = riderX(pass.to) - pass.xTo;
    float least = std::min(std::abs(relFrom), std::abs(relTo));
    bool hit = (relFrom < 0.0f) != (relTo < 0.0f);
    if (arrive > pass.from && arrive < pass.to) {
      const float relBend = riderX(arrive) - carX(c, throttle, arrive);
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
      crash = std::min(crash, pass.from);
    }
  }

  for (size_t i = firstPickup_; i < endPickup_; ++i) {
    const Pickup& p = pickups_[i];
    const int n = p.frame[throttle];
    if (n >= crash) continue;
    if (std::abs(riderX(n) - p.x) < p.halfWidth + halfUp_ - 0.15f) {
      value += (magnet_ && p.value == kCoinValue) ? 0.1f : p.value;
    }
  }

  float s = value - 0.8f * std::abs(plan.target - target_);
  if (!isLane(plan.target)) s -= 3.0f;
  if (crash > kHorizon) {
    s += 405.0f + 4.0f * std::max(0.0f, room);
    if (plan.hold) s += 8.0f;
  } else {
    const float c = static_cast<float>(crash);
    s += c <= 30.0f ? 4.0f * c : c <= 90.0f ? 120.0f + (c - 30.0f) * 4.1667f : 370.0f + (c - 90.0f) * 0.5f;
    if (plan.hold && crash >= 90) s += 8.0f;
    if (!plan.hold && crash < 90) s += 1.0f;
  }
  return s;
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
  // The first rides open with a tutorial that holds the ride; the bot
  // closes it as a player would.
  if (GameObject* close = engine.find("ClickCloseTutorial")) {
    if (Button* b = close->getComponent<Button>()) {
      b->click();
      if (clicked) clicked("ClickCloseTutorial");
    }
  }
  GameObject* moto = moto_.get();
  if (!moto) {
    moto = engine.find("Moto");
    if (moto) startRide(*moto);
  }
  const MotobicleScript* rider = moto ? moto->getComponent<MotobicleScript>() : nullptr;
  const GameManager* gm = GameManager::instance(engine);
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

  // Where the rider will be along the road, finger held or lifted: each frame
  // it moves by its speed, then the throttle steps the speed until it passes
  // its bound, so the k-th frame's speed is speed +- step * min(k, steps).
  const float perSpeed = df * df * rider->speedAcceleration;
  for (size_t t = 0; t < 2; ++t) {
    const float room = t == 0 ? rider->speedMax - rider->speed : rider->speed - kSpeedFloor;
    const int steps = std::clamp(static_cast<int>(std::ceil(room / kThrottleStep)), 0, kHorizon);
    const float step = t == 0 ? kThrottleStep : -kThrottleStep;
    for (int n = 0; n <= kHorizon; ++n) {
      const int ramp = std::min(n, steps);
      const float stepped = 0.5f * static_cast<float>(ramp * (ramp - 1)) + static_cast<float>(steps * (n - ramp));
      run_[t][static_cast<size_t>(n)] = (static_cast<float>(n) * rider->speed + step * stepped) * perSpeed;
    }
    settled_[t] = std::clamp(steps, 1, kHorizon - 1);
  }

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

  Plan best{target_, true};
  float bestScore = -1e9f;
  for (size_t i = 0; i < targetCount_; ++i) {
    // The move toward a target is the same held or lifted: its width once.
    const Move move = moveTo(targets_[i], at);
    for (const bool hold : {true, false}) {
      const Plan plan{targets_[i], hold};
      const float s = score(plan, move, at);
      if (s > bestScore) {
        bestScore = s;
        best = plan;
      }
    }
  }
  target_ = best.target;
  press(best.hold);

  // The tilt that makes this frame's planned step: the sideways share of a
  // tilt is the lean's cosine after this frame's turn toward it.
  const float step = std::clamp(target_ - at.x, -sideSpeed_, sideSpeed_);
  const float gain = 2.0f * df * rider->speedAcceleration;
  float tilt = step / gain;
  for (int i = 0; i < 2; ++i) {
    glm::quat next = turn;
    if (rider->typeMoto == 0) {
      next = slerpClamped(turn, eulerToQuat({2.0f * tilt * rider->tiltAngle, 90.0f, 0.0f}), leanRate_);
    }
    const float share = (next * glm::vec3(0.0f, 0.0f, 1.0f)).x;
    if (share > 0.1f) tilt = step / (gain * share);
  }
  acceleration.x = std::clamp(tilt, -1.0f, 1.0f);
}

}  // namespace vt
