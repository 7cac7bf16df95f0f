#include "platform/audio/audio_source.h"

#include <algorithm>
#include <atomic>

#include "platform/audio/audio_clips.h"
#include "platform/audio/audio_output.h"

namespace vt {
namespace {

// Source ids are never reused within a process, so a recording or a backend
// can never mistake a new source for a destroyed one.
uint32_t nextSourceId() {
  static std::atomic<uint32_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

AudioOutput* outputOf(const Component& c) { return AudioOutput::of(c.engine()); }

}  // namespace

AudioSource::AudioSource() : id_(nextSourceId()) {}

void AudioSource::Play() {
  if (clip == 0) return;  // nothing to start
  if (AudioOutput* out = outputOf(*this)) out->play(id_, clip, loop, volume * gain_);
  playing_ = true;
  // Only a clip that ends needs its length (the music alone is slow to make).
  if (!loop) endsAt_ = engine().time().unscaledTime + clipSeconds(clip);
}

void AudioSource::setGain(float gain) {
  gain = std::clamp(gain, 0.0f, 1.0f);
  if (gain == gain_) return;
  gain_ = gain;
  if (!isPlaying()) return;
  if (AudioOutput* out = outputOf(*this)) out->setVolume(id_, volume * gain_);
}

void AudioSource::Pause() {
  if (AudioOutput* out = outputOf(*this)) out->pause(id_);
  playing_ = false;
}

// Sound plays in real time, so the clip runs out by the unscaled clock. The
// clock is the game's, not the mixer's: a window that falls behind real time
// still hears the game ask what a headless run asks.
bool AudioSource::isPlaying() const { return playing_ && (loop || engine().time().unscaledTime < endsAt_); }

void AudioSource::PlayClipAtPoint(Engine& engine, ClipId clip, glm::vec3 position, float volume) {
  if (clip == 0) return;
  if (AudioOutput* out = AudioOutput::of(engine)) out->playOneShot(clip, position, volume);
}

void AudioSource::OnDestroy() {
  if (AudioOutput* out = outputOf(*this)) out->release(id_);
}

}  // namespace vt
