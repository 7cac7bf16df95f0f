/*
 * Measures a run frame by frame and prints a report at its end. beginFrame and endFrame must
 * enclose the engine's frame: the first notes the clock, the allocation count and whether the
 * rider lives, and the second turns the differences into histograms, allocation tallies and, if
 * the rider died in between, a cause. When simulated time completes a minute, endFrame has
 * closeMinute store a row and empty the minute's histograms, while the run's totals go on. print
 * combines those totals and rows with the rider's final state.
 */
#include "app/ride_stats.h"

#include <malloc.h>
#include <sys/resource.h>
#include <algorithm>
#include <atomic>
#include <iomanip>
#include <limits>

#include <glm/glm.hpp>

#include "core/constant.h"
#include "core/game_manager.h"
#include "platform/engine/allocation_counter.h"
#include "platform/engine/engine.h"
#include "platform/physics/physics_bridge.h"
#include "platform/physics/rigidbody.h"
#include "ride/motobicle_script.h"
#include "world/add_path_script.h"

namespace vt {

namespace {

// Relaxed order is enough, since the number is only compared with an earlier reading and guards no
// other data.
long allocationCount() { return allocations.load(std::memory_order_relaxed); }

// Seconds of the engine's unscaled time, not of wall time.
constexpr double kMinute = 60.0;
// Cars drive on for the rest of the frame after the contact: up to 0.7 units.
constexpr float kTouchTolerance = 1.0f;

// Histogram bins: 0.1 us wide up to 1 ms, then 100 us wide up to 100 ms; the
// last one takes every longer frame.
constexpr float kFineBin = 0.1f;
constexpr float kCoarseBin = 100.0f;
constexpr size_t kFineBins = 10000;
// The fine bins end at 10000 * 0.1 = 1000 us; 990 coarse bins of 100 us add 99,000 and so end at
// 100,000 us.
constexpr size_t kBins = kFineBins + 990;
constexpr float kFineEnd = kFineBin * static_cast<float>(kFineBins);

// 1250 us lies 250 past the fine end, so it goes to bin 10000 + 2 = 10002. Five seconds would be
// bin 59990 and is held to the last, 10989; a negative time goes to bin 0.
size_t binOf(float micros) {
  if (micros < kFineEnd) return static_cast<size_t>(std::max(0.0f, micros) / kFineBin);
  return std::min(kBins - 1, kFineBins + static_cast<size_t>((micros - kFineEnd) / kCoarseBin));
}

// The value reported for a bin, at most half a width from the true one: 0.05 us in the fine part,
// 50 us in the coarse part. Bin 10002 gives 1000 + 2.5 * 100 = 1250 us.
float middleOf(size_t bin) {
  if (bin < kFineBins) return (static_cast<float>(bin) + 0.5f) * kFineBin;
  return kFineEnd + (static_cast<float>(bin - kFineBins) + 0.5f) * kCoarseBin;
}

// On Linux ru_maxrss is in KiB and is the highest the process has reached, so it never falls when
// memory is given back.
long peakKiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

size_t heapInUse() {
#if defined(__GLIBC__)
  const struct mallinfo2 m = mallinfo2();
#else
  // mallinfo2 is glibc's; elsewhere (the web build) the older int-sized one.
  const struct mallinfo m = mallinfo();
#endif
  // malloc serves large blocks by mmap and counts them apart from its arenas, so both figures are
  // needed.
  return m.uordblks + m.hblkhd;
}

// Starts inside out, so the first point set against it becomes both ends. The upper end needs
// lowest(), because min() is the smallest positive float.
struct Bounds {
  glm::vec3 lo{std::numeric_limits<float>::max()};
  glm::vec3 hi{std::numeric_limits<float>::lowest()};
};

// The axis-aligned box around the collider as it stands in the world. It takes all eight corners,
// since after a rotation a different corner may be the outermost. For a turned collider it is
// larger than the collider itself: a square of side 1 turned by 45 degrees gives about 1.41.
Bounds worldBounds(const BoxCollider& box) {
  const glm::mat4 toWorld = box.transform().localToWorld();
  Bounds b;
  for (int corner = 0; corner < 8; ++corner) {
    // The three bits of `corner` choose the sides: 5 is binary 101, so +x, -y, +z.
    const glm::vec3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f, (corner & 4) ? 1.0f : -1.0f);
    const glm::vec3 p(toWorld * glm::vec4(box.center + 0.5f * box.size * sign, 1.0f));
    b.lo = glm::min(b.lo, p);
    b.hi = glm::max(b.hi, p);
  }
  return b;
}

// Zero when the boxes overlap or touch. On an axis where they overlap both differences are
// negative and count as 0; gaps of 3 on x and 4 on z give 5.
float separation(const Bounds& a, const Bounds& b) {
  return glm::length(glm::max(glm::vec3(0.0f), glm::max(a.lo - b.hi, b.lo - a.hi)));
}

// An object counts as part of itself, since the walk up the parents starts at its own transform.
bool isPartOf(const GameObject& o, const GameObject& root) {
  for (const Transform* t = &o.transform(); t; t = t->parent()) {
    if (&t->gameObject() == &root) return true;
  }
  return false;
}

// What the rider hit, from the scene at the frame of the fatal crash: the
// nearest solid object whose collider reaches the rider's, as the crash rules
// see it (objects named "Cube" never count, traffic carries "Car" in its tag).
std::string crashCause(Engine& engine, const MotobicleScript& rider) {
  const GameObject& moto = rider.gameObject();
  const BoxCollider* own = moto.getComponent<BoxCollider>();
  if (!own) return "a crash (the rider has no collider)";
  const Bounds at = worldBounds(*own);
  const GameObject* thrown = rider.player2.get();
  const GameObject* nearest = nullptr;
  // Starting from the tolerance means that nothing farther than 1 unit is chosen, and `nearest`
  // stays null if there is no closer object.
  float best = kTouchTolerance;
  engine.forEachActive<BoxCollider>([&](BoxCollider& box) {
    const GameObject& o = box.gameObject();
    if (box.isTrigger || o.name() == "Cube" || isPartOf(o, moto) || (thrown && isPartOf(o, *thrown))) return;
    const float d = separation(at, worldBounds(box));
    // With <= an object exactly at the tolerance still counts, and of equals the last visited
    // wins. Overlapping boxes all have distance 0, so they are such equals.
    if (d <= best) {
      best = d;
      nearest = &o;
    }
  });
  if (!nearest) return "a crash with nothing solid in reach";
  // The tag is asked before the name, so a "Car" whose name contains "barrier" is reported as
  // traffic.
  if (nearest->tagContains("Car")) return "a traffic car on the last life";
  if (nearest->name().find("barrier") != std::string::npos) return "a barrier";
  return "another solid object (" + nearest->name() + ")";
}

}  // namespace

RideStats::Histogram::Histogram() : bins(kBins, 0) {}

// The maximum is kept exactly, beside the bins, because the last bin has no upper end to report.
void RideStats::Histogram::add(float micros) {
  ++bins[binOf(micros)];
  ++count;
  max = std::max(max, micros);
}

// Zeroes the bins but keeps their number, as add() indexes them without a check.
void RideStats::Histogram::clear() {
  std::fill(bins.begin(), bins.end(), 0u);
  count = 0;
  max = 0.0f;
}

// Finds the bin holding the frame of rank p * (count - 1), rounded down and counted from 0. For p
// 0.99 of 100 frames that is rank 98, the 99th shortest. An empty histogram gives 0.
float RideStats::Histogram::percentile(double p) const {
  if (count == 0) return 0.0f;
  const auto rank = static_cast<uint64_t>(p * static_cast<double>(count - 1));
  uint64_t seen = 0;
  for (size_t i = 0; i < bins.size(); ++i) {
    seen += bins[i];
    // The cap keeps a percentile from passing the maximum: one frame of 0.02 us falls in the bin
    // with middle 0.05, and 0.02 is returned.
    if (seen > rank) return i + 1 == bins.size() ? max : std::min(max, middleOf(i));
  }
  return max;
}

// Room for 1024 minutes, about 17 hours, so that storing rows does not move the vector and disturb
// the heap figures it records.
RideStats::RideStats() { minutes_.reserve(1024); }

// Called every frame, but searches only for what it does not hold yet, so a rider or road that
// appears later is still found.
void RideStats::watch(Engine& engine) {
  if (!rider_) {
    GameObject* moto = engine.find("Moto");
    rider_ = moto ? moto->getComponent<MotobicleScript>() : nullptr;
  }
  if (!road_) {
    GameObject* paths = engine.find("AddPaths");
    road_ = paths ? paths->getComponent<AddPathScript>() : nullptr;
    // Takes the present position as the base, or finding the road would itself count as a new
    // segment.
    if (road_) roadZ_ = road_->positionNow.z;
  }
}

void RideStats::beginFrame(Engine& engine) {
  if (frames_ == 0) PhysicsBridge::of(engine).setTiming(true);
  watch(engine);
  // Noted before the frame runs, so endFrame can tell a death in this frame from an earlier one.
  riding_ = rider_ && !rider_->die;
  allocationsAtStart_ = allocationCount();
  // Read last here, and first in endFrame, so the bookkeeping on both sides stays out of the
  // measured time.
  frameStart_ = std::chrono::steady_clock::now();
}

void RideStats::endFrame(Engine& engine) {
  const auto end = std::chrono::steady_clock::now();
  const auto made = static_cast<uint32_t>(std::max(0L, allocationCount() - allocationsAtStart_));
  const float micros = std::chrono::duration<float, std::micro>(end - frameStart_).count();
  ++frames_;
  frameSeconds_ += static_cast<double>(micros) * 1e-6;

  const MotobicleScript* rider = rider_.get();
  // The whole frame is filed by the magnet's state at its end.
  const bool magnet = rider && rider->isMagnet;
  all_.add(micros);
  minuteAll_.add(micros);
  (magnet ? magnetOn_ : magnetOff_).add(micros);
  if (magnet) minuteMagnet_.add(micros);

  if (const AddPathScript* road = road_.get(); road && road->positionNow.z != roadZ_) {
    roadZ_ = road->positionNow.z;
    // Covers this frame and the next: the count drops to 1 below at once and to 0 a frame later,
    // and the frame after that may count as steady.
    segmentFrames_ = 2;
    ++segments_;
  }
  maxAllocations_ = std::max(maxAllocations_, made);
  // Segment frames are tallied from the start of the run. Other frames count as steady only once a
  // minute has been stored, so those of the first minute are in neither tally, though
  // maxAllocations_ includes them.
  if (segmentFrames_ > 0) {
    --segmentFrames_;
    segmentAllocations_ += made;
  } else if (!minutes_.empty()) {
    ++steadyFrames_;
    steadyAllocations_ += made;
    if (made > 0) ++steadyFramesAllocating_;
    steadyMax_ = std::max(steadyMax_, made);
  }

  // Asked in the very frame of the death, while what the rider hit should still be near.
  if (riding_ && rider && rider->die) endedBy_ = crashCause(engine, *rider);
  physicsSeconds_ = PhysicsBridge::of(engine).timedSeconds();
  physicsSteps_ = PhysicsBridge::of(engine).timedSteps();
  // With two rows stored, the third is due at 180 s; the epsilon lets a sum of time steps that
  // ends a hair short still count.
  if (engine.time().unscaledTime >= static_cast<double>(minutes_.size() + 1) * kMinute - kTimeEpsilon) {
    closeMinute(engine);
  }
}

void RideStats::closeMinute(const Engine& engine) {
  // At least 1, to avoid a division by zero. The running totals less those at the last minute give
  // this minute's share: 0.36 s of physics in 3600 frames is 100 us a frame.
  const auto frames = static_cast<double>(std::max<uint64_t>(1, frames_ - framesAtMinute_));
  const auto physics = static_cast<float>((physicsSeconds_ - physicsAtMinute_) / frames * 1e6);
  // The values are matched to Minute's members by position, so the two orders must change
  // together. Frozen objects are added to the object and coin counts by hand.
  minutes_.push_back(
      {minuteAll_.percentile(0.5), minuteMagnet_.percentile(0.5), static_cast<uint32_t>(minuteMagnet_.count), physics,
       peakKiB(), heapInUse(), engine.objectCount() + engine.frozenObjects().size(),
       engine.findAllWithTag(Constant::tagCoin).size() + engine.frozenObjects().countWithTag(Constant::tagCoin),
       engine.frozenObjects().size()});
  minuteAll_.clear();
  minuteMagnet_.clear();
  physicsAtMinute_ = physicsSeconds_;
  framesAtMinute_ = frames_;
}

void RideStats::print(const Engine& engine, std::ostream& out) const {
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  out << std::fixed << std::setprecision(2);
  out << "frames: " << frames_ << "\n";
  out << "simulated time: " << engine.time().time << " s\n";
  out << "frames per second of wall time: " << (wall > 0 ? static_cast<double>(frames_) / wall : 0.0) << "\n";
  if (frames_ > 0) {
    // Wall time less the time inside frames, shared out: 10 s with 6 s in 1000 frames leaves 4000
    // us a frame.
    out << "wall time outside the engine's frame (a bot's input, the runner): "
        << (wall - frameSeconds_) / static_cast<double>(frames_) * 1e6 << " us a frame\n";
  }
  out << "frame time: median " << all_.percentile(0.5) << " us, p99 " << all_.percentile(0.99) << " us, max "
      << all_.max << " us\n";
  // One value a minute, ten to a line; "-" where a minute has none.
  auto byMinute = [&](const char* title, auto value) {
    if (minutes_.empty()) return;
    out << title << ":";
    for (size_t i = 0; i < minutes_.size(); ++i) {
      out << (i % 10 == 0 ? "\n " : "") << " ";
      // A negative value is the sign for "none".
      if (const float v = value(minutes_[i]); v >= 0.0f) {
        out << v;
      } else {
        out << "-";
      }
    }
    out << "\n";
  };
  byMinute("frame time by minute, median us", [](const Minute& m) { return m.median; });
  out << "magnet on: " << magnetOn_.count << " frames, median " << magnetOn_.percentile(0.5)
      << " us (off: " << magnetOff_.percentile(0.5) << " us)\n";
  if (magnetOn_.count > 0) {
    // A minute without magnet frames has a stored median of 0, which would read as a measurement,
    // hence the -1.
    byMinute("frame time with the magnet on by minute, median us (-: off all that minute)",
             [](const Minute& m) { return m.magnetFrames > 0 ? m.magnetMedian : -1.0f; });
  }
  if (physicsSteps_ > 0) byMinute("physics step by minute, us a frame", [](const Minute& m) { return m.physics; });
  if (frames_ > 0 && physicsSteps_ > 0) {
    out << "physics step: " << physicsSeconds_ / static_cast<double>(frames_) * 1e6 << " us a frame ("
        << 100.0 * physicsSeconds_ / frameSeconds_ << " % of the frame time), "
        << static_cast<double>(physicsSteps_) / static_cast<double>(frames_) << " steps a frame\n";
  }
  out << "heap allocations per frame: max " << maxAllocations_ << "\n";
  out << "heap allocations on steady frames (after the first minute, no new segment): " << steadyAllocations_ << " in "
      << steadyFrames_ << " frames (" << steadyFramesAllocating_ << " frames with any, max " << steadyMax_ << ")\n";
  if (segments_ > 0) {
    out << "heap allocations for each new segment: " << static_cast<double>(segmentAllocations_) / segments_ << " ("
        << segments_ << " segments)\n";
  }
  const long peak = peakKiB();
  out << "peak memory: " << peak / 1024.0 << " MiB";
  if (minutes_.size() >= 3) {
    // Row 1 is the end of minute 2, so five rows span three minutes: from 100 to 106 MiB is 2 MiB
    // a minute. Fewer than three rows would leave nothing to divide by.
    const double perMinute = static_cast<double>(minutes_.back().peakKiB - minutes_[1].peakKiB) /
                             static_cast<double>(minutes_.size() - 2) / 1024.0;
    out << ", growth " << std::setprecision(3) << perMinute << std::setprecision(2) << " MiB a minute after minute 2";
  }
  out << "\n";
  byMinute("peak memory by minute, MiB", [](const Minute& m) { return static_cast<float>(m.peakKiB) / 1024.0f; });
  if (minutes_.size() >= 3) {
    // From the end of minute 2, when the first segments' set-up is over.
    const Minute& from = minutes_[1];
    const Minute& to = minutes_.back();
    const double mib = 1024.0 * 1024.0;
    // Converted before subtracting, so a heap that shrank gives a negative growth and not a huge
    // unsigned number.
    const auto grew = static_cast<double>(to.heapBytes) - static_cast<double>(from.heapBytes);
    out << "heap in use: " << static_cast<double>(from.heapBytes) / mib << " MiB at minute 2, "
        << static_cast<double>(to.heapBytes) / mib << " MiB at minute " << minutes_.size() << ", growth "
        << std::setprecision(3) << grew / mib / static_cast<double>(minutes_.size() - 2) << std::setprecision(2)
        << " MiB a minute\n";
    out << "objects in the scene: " << from.objects << " at minute 2, " << to.objects << " at minute "
        << minutes_.size() << " (frozen in place " << from.frozen << " and " << to.frozen << "); coins among them "
        << from.coins << " and " << to.coins;
    // Also keeps the division below from a zero or wrapped count of coins.
    if (to.coins > from.coins) {
      out << ", heap growth per coin left " << std::setprecision(0) << grew / static_cast<double>(to.coins - from.coins)
          << std::setprecision(2) << " bytes";
    }
    out << "\n";
  }
  if (const MotobicleScript* rider = rider_.get()) {
    out << "distance: " << rider->meter << " m\n";
    out << "coins: " << rider->collectedCoin() << "\n";
    out << "lives left: " << rider->numberLife << "\n";
    // A cause noted by endFrame comes first; a dead rider without one is given the general
    // wording, and a living one was stopped by the frame limit.
    out << "ended by: "
        << (endedBy_.empty() ? rider->die ? "a fatal crash" : "the frame limit (still riding)" : endedBy_) << "\n";
  } else {
    out << "no rider in the scene\n";
  }
  if (const GameManager* gm = GameManager::instance(engine)) out << "balance: " << gm->coin << "\n";
}

}  // namespace vt
