#pragma once

#include <cstdint>

namespace vt {

// Frame timing as the game reads it.
struct Time {
  float deltaTime = 0.0f;          // this frame's duration times timeScale
  float unscaledDeltaTime = 0.0f;  // this frame's duration
  float fixedDeltaTime = 0.02f;    // one physics step
  float timeScale = 1.0f;          // 0 freezes game time (pause, tutorial)
  double time = 0.0;               // the game clock: the sum of deltaTime
  double unscaledTime = 0.0;
  uint64_t frameCount = 0;  // frames begun so far; the current frame's number
};

// Timers fire on the frame whose clock reaches their time. Sums of frame
// durations such as 1/60 carry rounding error, so "reaches" allows a hair.
inline constexpr double kTimeEpsilon = 1e-6;

}  // namespace vt
