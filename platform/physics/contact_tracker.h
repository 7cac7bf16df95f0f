#pragma once

#include <cstdint>
#include <vector>

namespace vt::physics {

// Remembers which body pairs touched at the previous step, so that only the
// beginning of a contact is reported. Pairs are unordered and unique per
// (pair, trigger) whatever the number of boxes that touch.
class ContactTracker {
 public:
  struct Pair {
    uint32_t a = 0;  // the lower body index
    uint32_t b = 0;
    bool isTrigger = false;
  };

  // Starts collecting the pairs of a new step.
  void beginStep() { current_.clear(); }
  // Notes that bodies a and b touch now; repeats are fine.
  void touch(uint32_t a, uint32_t b, bool isTrigger);
  // Ends the step: `begun` receives, in a fixed order, the pairs that touch now
  // and did not at the previous step.
  void endStep(std::vector<Pair>& begun);
  // The body left the simulation: its contacts end without a word, and it
  // starts afresh if it comes back.
  void forget(uint32_t body);

 private:
  // (a << 33) | (b << 1) | trigger: sorting the keys sorts by pair.
  static uint64_t key(uint32_t a, uint32_t b, bool isTrigger);
  static Pair pairOf(uint64_t key);

  std::vector<uint64_t> previous_;  // sorted, unique
  std::vector<uint64_t> current_;   // unsorted until endStep
};

}  // namespace vt::physics
