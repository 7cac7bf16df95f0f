#pragma once
// The game's sounds, synthesised at start-up: no sound files are shipped.
// Output is deterministic (same samples on every run) so tests can pin it.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vt {

enum class SynthClip : std::uint8_t {
  EngineDrone,   // loops
  Acceleration,  // a rising whine
  Coin,
  Crash,
  Button,
  Start,    // three countdown beeps, the last one higher
  Alarm,    // loops
  PowerUp,  // a rising arpeggio
  Music,    // loops
};
inline constexpr int kSynthClipCount = 9;

// In SynthClip order.
inline constexpr std::array<std::string_view, kSynthClipCount> kSynthClipNames = {
    "engine", "acceleration", "coin", "crash", "button", "start", "alarm", "powerup", "music",
};

inline constexpr int kSynthSampleRate = 44100;

struct SynthesisedClip {
  std::string name;                   // from kSynthClipNames
  bool loop = false;                  // made to repeat without a seam
  std::vector<std::int16_t> samples;  // mono at kSynthSampleRate
};

SynthesisedClip synthesiseClip(SynthClip clip);
// The number of samples synthesiseClip makes for the clip, without making them.
int synthClipLength(SynthClip clip);

}  // namespace vt
