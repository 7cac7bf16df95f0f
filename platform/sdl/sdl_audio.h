#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace vt {

using ClipId = int;    // 0 is no clip
using SourceId = int;  // 0 is no source

// Sound output through SDL_mixer. Each source plays on a channel of its own,
// so a source's state (playing, paused, volume) never leaks into another.
// Without an audio device (servers, CI) it runs silent: every call still
// works and isPlaying follows the clips' durations, so the game behaves the
// same either way.
class SdlAudio {
 public:
  SdlAudio();
  ~SdlAudio();
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  bool silent() const;
  // One line on what was opened, or why the output is silent; for the log, once.
  const std::string& status() const;

  // 16-bit mono PCM; converted to whatever the device plays.
  ClipId loadClip(std::span<const std::int16_t> samples, int sampleRate);
  double clipSeconds(ClipId clip) const;

  SourceId createSource();
  void releaseSource(SourceId source);

  // Starts the clip from its beginning, replacing what the source played.
  void play(SourceId source, ClipId clip, bool loop, float volume);
  void pause(SourceId source);
  void resume(SourceId source);
  // Takes effect on what the source plays now and keeps for its next play.
  void setVolume(SourceId source, float volume);
  void stop(SourceId source);
  // True while sounding: a paused source is not playing.
  bool isPlaying(SourceId source) const;

  // Fire and forget, on a free channel that no source owns.
  void playOneShot(ClipId clip, float volume);

  void setMuted(bool muted);
  bool muted() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace vt
