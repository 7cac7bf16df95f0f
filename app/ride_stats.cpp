#include "app/ride_stats.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <iomanip>
#include <new>
#include <sys/resource.h>

#include "core/game_manager.h"
#include "platform/allocation_counter.h"
#include "platform/engine.h"
#include "ride/motobicle_script.h"

namespace vt {

long allocationCount() { return allocations.load(std::memory_order_relaxed); }

void RideStats::beginFrame() {
  if (frameMicros_.empty()) {
    frameMicros_.reserve(1 << 16);
    frameAllocations_.reserve(1 << 16);
  }
  frameStart_ = std::chrono::steady_clock::now();
  allocationsAtStart_ = allocationCount();
}

void RideStats::endFrame() {
  const auto end = std::chrono::steady_clock::now();
  const long allocations = allocationCount() - allocationsAtStart_;
  frameMicros_.push_back(std::chrono::duration<float, std::micro>(end - frameStart_).count());
  frameAllocations_.push_back(static_cast<uint32_t>(std::max(0L, allocations)));
}

namespace {

template <class T>
T percentile(std::vector<T> v, double p) {
  if (v.empty()) return T{};
  const size_t i = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5));
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(i), v.end());
  return v[i];
}

}  // namespace

void RideStats::print(const Engine& engine, std::ostream& out) const {
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  const size_t frames = frameMicros_.size();
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  out << std::fixed << std::setprecision(2);
  out << "frames: " << frames << "\n";
  out << "simulated time: " << engine.time().time << " s\n";
  out << "frames per second of wall time: " << (wall > 0 ? static_cast<double>(frames) / wall : 0.0) << "\n";
  out << "frame time: median " << percentile(frameMicros_, 0.5) << " us, p99 " << percentile(frameMicros_, 0.99)
      << " us, max " << (frames ? *std::max_element(frameMicros_.begin(), frameMicros_.end()) : 0.0f) << " us\n";
  out << "heap allocations per frame: median " << percentile(frameAllocations_, 0.5) << ", max "
      << (frames ? *std::max_element(frameAllocations_.begin(), frameAllocations_.end()) : 0u) << "\n";
  out << "peak memory: " << usage.ru_maxrss / 1024.0 << " MiB\n";
  GameObject* moto = engine.find("Moto");
  const MotobicleScript* rider = moto ? moto->getComponent<MotobicleScript>() : nullptr;
  if (rider) {
    out << "distance: " << rider->meter << " m\n";
    out << "coins: " << rider->collectedCoin() << "\n";
    out << "lives left: " << rider->numberLife << "\n";
    out << "ended by: " << (rider->die ? "a fatal crash" : "the frame limit (still riding)") << "\n";
  } else {
    out << "no rider in the scene\n";
  }
  if (GameManager::instance) out << "balance: " << GameManager::instance->coin << "\n";
}

}  // namespace vt
