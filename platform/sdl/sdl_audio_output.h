#pragma once

#include <atomic>
#include <memory>
#include <thread>
#include <unordered_map>

#include "platform/audio/audio_output.h"

namespace vt {

class SdlAudio;

// The game's sound output on SDL_mixer: each game source gets a mixer source
// on first use, each clip is handed to the mixer once, when first played.
// Making a clip's samples takes a moment (the music about a quarter of a
// second), which stalled the frame that first played it, so a worker makes
// them all as the output opens; one played before the worker reaches it is
// made then. A silent mixer makes none.
class SdlAudioOutput final : public AudioOutput {
 public:
  explicit SdlAudioOutput(std::shared_ptr<SdlAudio> audio);
  ~SdlAudioOutput() override;
  SdlAudioOutput(const SdlAudioOutput&) = delete;
  SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;
  void play(uint32_t source, ClipId clip, bool loop, float volume) override;
  void pause(uint32_t source) override;
  void playOneShot(ClipId clip, glm::vec3 position, float volume) override;
  void release(uint32_t source) override;
  void setVolume(uint32_t source, float volume) override;

 private:
  int mixerClip(ClipId clip);
  int mixerSource(uint32_t source);

  std::shared_ptr<SdlAudio> audio_;
  std::unordered_map<ClipId, int> clips_;
  std::unordered_map<uint32_t, int> sources_;
  std::atomic<bool> stopMaking_{false};
  std::thread maker_;  // makes every clip's samples ahead of its first play
};

}  // namespace vt
