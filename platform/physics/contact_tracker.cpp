/*
 * Turns each touch into an integer key; endStep reports the keys absent from the previous step.
 * beginStep must run before the first touch, since the closing swap leaves old keys in current_.
 */
#include "platform/physics/contact_tracker.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace vt::physics {

uint64_t ContactTracker::key(uint32_t a, uint32_t b, bool isTrigger) {
  if (a > b) std::swap(a, b);
  // After the swap a <= b, so this bounds both and the shift by 33 drops no bits of a.
  assert(b < (1u << 31));
  return (uint64_t{a} << 33) | (uint64_t{b} << 1) | (isTrigger ? 1u : 0u);
}

ContactTracker::Pair ContactTracker::pairOf(uint64_t key) {
  return {static_cast<uint32_t>(key >> 33), static_cast<uint32_t>((key >> 1) & 0xffffffffu), (key & 1u) != 0};
}

void ContactTracker::touch(uint32_t a, uint32_t b, bool isTrigger) { current_.push_back(key(a, b, isTrigger)); }

void ContactTracker::endStep(std::vector<Pair>& begun) {
  begun.clear();
  std::sort(current_.begin(), current_.end());
  current_.erase(std::unique(current_.begin(), current_.end()), current_.end());

  // Both lists are sorted: one merge walk finds the new keys.
  auto old = previous_.begin();
  // Previous {3, 7} and current {3, 5, 7} report only 5.
  for (uint64_t k : current_) {
    while (old != previous_.end() && *old < k) ++old;
    if (old != previous_.end() && *old == k) continue;
    begun.push_back(pairOf(k));
  }
  // Swap rather than copy so both buffers keep their capacity.
  std::swap(previous_, current_);
}

void ContactTracker::forget(uint32_t body) {
  // Erasing keeps the remaining keys sorted, as the next merge needs.
  std::erase_if(previous_, [body](uint64_t k) {
    const Pair p = pairOf(k);
    return p.a == body || p.b == body;
  });
}

}  // namespace vt::physics
