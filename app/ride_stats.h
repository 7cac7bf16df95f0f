#pragma once

#include <chrono>
#include <cstdint>
#include <ostream>
#include <vector>

namespace vt {

class Engine;

// Heap allocations made so far by the process (the app counts them).
long allocationCount();

// Frame times and allocations of a headless run, printed at exit.
class RideStats {
 public:
  void beginFrame();
  void endFrame();
  void print(const Engine& engine, std::ostream& out) const;

 private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  std::chrono::steady_clock::time_point frameStart_;
  long allocationsAtStart_ = 0;
  std::vector<float> frameMicros_;
  std::vector<uint32_t> frameAllocations_;
};

}  // namespace vt
