#pragma once
// The game's named clips. Each is synthesised the first time it is asked
// for and kept for the process: the music alone takes a noticeable moment,
// and headless runs seldom need any samples at all.

#include <string_view>

#include "platform/audio/audio_output.h"
#include "platform/audio/audio_synth.h"

namespace vt {

namespace clips {
inline constexpr ClipId engine = 1;
inline constexpr ClipId acceleration = 2;
inline constexpr ClipId coin = 3;
inline constexpr ClipId crash = 4;
inline constexpr ClipId button = 5;
inline constexpr ClipId start = 6;
inline constexpr ClipId alarm = 7;
inline constexpr ClipId powerUp = 8;
inline constexpr ClipId music = 9;
inline constexpr int count = 9;  // ids run 1..count
}  // namespace clips

constexpr ClipId clipIdOf(SynthClip clip) { return static_cast<ClipId>(clip) + 1; }

std::string_view clipName(ClipId clip);  // empty for an id outside 1..count

// The samples of a clip, made on first use. Null for an id outside 1..count.
const SynthesisedClip* clipSamples(ClipId clip);
// Length in seconds; 0 for an id outside 1..count.
double clipSeconds(ClipId clip);

}  // namespace vt
