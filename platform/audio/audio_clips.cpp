#include "platform/audio/audio_clips.h"

#include <array>
#include <mutex>

namespace vt {
namespace {

// Ids follow SynthClip order, so id - 1 is the synthesiser's enumerator.
static_assert(kSynthClipCount == clips::count);
static_assert(clipIdOf(SynthClip::Music) == clips::music);

bool valid(ClipId clip) { return clip >= 1 && clip <= clips::count; }

struct Cache {
  std::array<std::once_flag, clips::count> made;
  std::array<SynthesisedClip, clips::count> clip;
};

Cache& cache() {
  static Cache c;  // written once per clip under its flag, read-only afterwards
  return c;
}

}  // namespace

std::string_view clipName(ClipId clip) {
  return valid(clip) ? kSynthClipNames[static_cast<size_t>(clip - 1)] : std::string_view();
}

const SynthesisedClip* clipSamples(ClipId clip) {
  if (!valid(clip)) return nullptr;
  Cache& c = cache();
  const auto i = static_cast<size_t>(clip - 1);
  std::call_once(c.made[i], [&] { c.clip[i] = synthesiseClip(static_cast<SynthClip>(i)); });
  return &c.clip[i];
}

double clipSeconds(ClipId clip) {
  if (!valid(clip)) return 0.0;
  // Known without the samples: a headless run never synthesises a clip.
  return static_cast<double>(synthClipLength(static_cast<SynthClip>(clip - 1))) / kSynthSampleRate;
}

}  // namespace vt
