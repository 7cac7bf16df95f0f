/*
 * Maps the game's source numbers and clip ids to the mixer's, creating each entry on first use.
 * The two maps belong to the calling thread; the worker touches only clipSamples and the stop
 * flag, so clipSamples may be called from both threads at once.
 */
#include "platform/sdl/sdl_audio_output.h"

#include "platform/audio/audio_clips.h"
#include "platform/audio/audio_output.h"
#include "platform/audio/audio_synth.h"
#include "platform/sdl/sdl_audio.h"

namespace vt {

SdlAudioOutput::SdlAudioOutput(std::shared_ptr<SdlAudio> audio) : audio_(std::move(audio)) {
#ifndef __EMSCRIPTEN__  // a page has one thread
  if (audio_->silent()) return;
  maker_ = std::thread([this] {
    // The menu's music first: it plays within the first second.
    clipSamples(clips::music);
    // The flag is read between clips, so closing the output waits for the clip being made.
    for (ClipId clip = 1; clip <= clips::count && !stopMaking_; ++clip) clipSamples(clip);
  });
#endif
}

SdlAudioOutput::~SdlAudioOutput() {
  stopMaking_ = true;
  // The worker uses this object, so it must end before the members go; joinable is false if none
  // was started.
  if (maker_.joinable()) maker_.join();
}

// A result of 0 is remembered too, so a clip without samples is not tried again. Callers take 0 as
// nothing to play.
int SdlAudioOutput::mixerClip(ClipId clip) {
  if (auto it = clips_.find(clip); it != clips_.end()) return it->second;
  // A silent mixer plays nothing, so it needs no samples.
  const SynthesisedClip* samples = audio_->silent() ? nullptr : clipSamples(clip);
  const int id = samples ? audio_->loadClip(samples->samples, kSynthSampleRate) : 0;
  clips_.emplace(clip, id);
  return id;
}

int SdlAudioOutput::mixerSource(uint32_t source) {
  if (auto it = sources_.find(source); it != sources_.end()) return it->second;
  const int id = audio_->createSource();
  sources_.emplace(source, id);
  return id;
}

void SdlAudioOutput::play(uint32_t source, ClipId clip, bool loop, float volume) {
  if (const int c = mixerClip(clip)) audio_->play(mixerSource(source), c, loop, volume);
}

void SdlAudioOutput::pause(uint32_t source) {
  if (auto it = sources_.find(source); it != sources_.end()) audio_->pause(it->second);
}

void SdlAudioOutput::playOneShot(ClipId clip, glm::vec3 /*position*/, float volume) {
  if (const int c = mixerClip(clip)) audio_->playOneShot(c, volume);
}

void SdlAudioOutput::setVolume(uint32_t source, float volume) {
  if (auto it = sources_.find(source); it != sources_.end()) audio_->setVolume(it->second, volume);
}

// The mixer hands a released id out again, so a stale entry here would steer another source's
// sound.
void SdlAudioOutput::release(uint32_t source) {
  if (auto it = sources_.find(source); it != sources_.end()) {
    audio_->releaseSource(it->second);
    sources_.erase(it);
  }
}

}  // namespace vt
