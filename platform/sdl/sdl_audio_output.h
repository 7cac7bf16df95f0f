#pragma once

#include <memory>
#include <unordered_map>

#include "platform/audio/audio_output.h"

namespace vt {

class SdlAudio;

// The game's sound output on SDL_mixer: each game source gets a mixer source
// on first use, each clip is handed to the mixer once, when first played.
class SdlAudioOutput final : public AudioOutput {
 public:
  explicit SdlAudioOutput(std::shared_ptr<SdlAudio> audio);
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
};

}  // namespace vt
