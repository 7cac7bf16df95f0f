#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "platform/audio/audio_clips.h"
#include "platform/audio/audio_output.h"
#include "platform/engine/engine.h"
#include "platform/engine/field_list.h"

namespace vt {

// A sound emitter on an object: one clip with its loop and volume settings.
// It drives the engine's AudioOutput when the backend has one, and keeps its own
// playing flag by the game's clock either way, so the game behaves the same
// with any output or none.
class AudioSource final : public Component {
  VT_COMPONENT(AudioSource)
 public:
  AudioSource();

  ClipId clip = 0;
  bool loop = false;
  float volume = 1.0f;  // 0..1

  void Play();
  void Pause();
  bool isPlaying() const;
  // The player's volume for this kind of sound, 0..1, on top of `volume`;
  // a sound that plays takes the change at once.
  void setGain(float gain);
  float gain() const { return gain_; }
  static constexpr Field kFields[] = {VT_FIELD_AS(clip, clipName), VT_FIELD(loop), VT_FIELD(volume),
                                      VT_FIELD(isPlaying)};

  // One sound at `position`, owned by no source.
  static void PlayClipAtPoint(Engine& engine, ClipId clip, glm::vec3 position, float volume = 1.0f);

  uint32_t sourceId() const { return id_; }

  void OnDestroy() override;

 private:
  uint32_t id_;
  // A clip that does not loop ends on its own.
  bool playing_ = false;
  float gain_ = 1.0f;
  double endsAt_ = 0.0;  // unscaled time
};

}  // namespace vt
