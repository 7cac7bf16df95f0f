#pragma once

#include <chrono>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "platform/engine/object_ref.h"

namespace vt {

class AddPathScript;
class Engine;
class MotobicleScript;

// What a headless run cost, minute by minute, and what ended the ride;
// printed at exit. Frame times cover the engine's frame only (not a bot's
// input before it); the wall-time rate covers everything. Memory stays flat
// however long the run: frame times go into fixed histograms, not a list.
class RideStats {
 public:
  RideStats();
  void beginFrame(Engine& engine);
  void endFrame(Engine& engine);
  void print(const Engine& engine, std::ostream& out) const;

 private:
  // Frame times in bins: fine ones for the usual frames, coarse ones for slow ones.
  struct Histogram {
    std::vector<uint32_t> bins;
    uint64_t count = 0;
    float max = 0.0f;
    Histogram();
    void add(float micros);
    void clear();
    float percentile(double p) const;  // the bin's middle; 0 when empty
  };
  struct Minute {
    float median;        // us
    float magnetMedian;  // us, over the frames with the magnet on
    uint32_t magnetFrames;
    float physics;     // us a frame in the physics step
    long peakKiB;      // the process's peak resident memory so far
    size_t heapBytes;  // in use on the heap at the minute's end
    size_t objects;    // in the scene at the minute's end
    size_t coins;      // of them tagged as coins: those a ride leaves stay
    size_t frozen;     // of them frozen in place (Engine::freeze)
  };

  void closeMinute(const Engine& engine);
  void watch(Engine& engine);

  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  std::chrono::steady_clock::time_point frameStart_;
  long allocationsAtStart_ = 0;
  bool riding_ = false;  // the rider was alive at the frame's start

  Ref<MotobicleScript> rider_;
  Ref<AddPathScript> road_;
  float roadZ_ = 0.0f;     // where the road's latest segment lay after the last frame
  int segmentFrames_ = 0;  // this frame and the next see a new segment's objects made and started

  uint64_t frames_ = 0;
  double frameSeconds_ = 0.0;    // summed frame times
  double physicsSeconds_ = 0.0;  // of them in the physics step
  long physicsSteps_ = 0;
  double physicsAtMinute_ = 0.0;  // physicsSeconds_ when the minute began
  uint64_t framesAtMinute_ = 0;
  Histogram all_;
  Histogram magnetOn_;
  Histogram magnetOff_;
  Histogram minuteAll_;
  Histogram minuteMagnet_;
  std::vector<Minute> minutes_;

  uint32_t maxAllocations_ = 0;
  uint64_t steadyFrames_ = 0;  // after the first minute, without a new segment
  uint64_t steadyAllocations_ = 0;
  uint64_t steadyFramesAllocating_ = 0;
  uint32_t steadyMax_ = 0;
  uint64_t segments_ = 0;
  uint64_t segmentAllocations_ = 0;  // over the two frames of each segment

  std::string endedBy_;  // empty while the rider rides
};

}  // namespace vt
