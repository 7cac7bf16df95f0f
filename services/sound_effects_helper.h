#pragma once

#include "platform/audio/audio_output.h"
#include "platform/engine/engine.h"
#include "platform/engine/field_list.h"

namespace vt {

class AudioSource;

// Plays every sound of the game. Lives for the whole process; callers reach it
// through Instance(engine). One switch governs all of it: "Key_Sound" == 1 is
// on. Under the switch, the player's music and effects volumes set how loud.
class SoundEffectsHelper final : public Component {
  VT_COMPONENT(SoundEffectsHelper)
 public:
  // The engine's registered one; empty before the first registers.
  static SoundEffectsHelper* Instance(const Engine& engine) { return engine.registry().instance<SoundEffectsHelper>(); }

  // Set by the scene; each source carries its own clip, volume and loop.
  Ref<AudioSource> tangTocSound;
  Ref<AudioSource> vaChamSound;
  Ref<AudioSource> startSound;
  Ref<AudioSource> buttonSound;
  Ref<AudioSource> coinCollision;
  Ref<AudioSource> bgSound;
  Ref<AudioSource> alamrSoundBegin;
  Ref<AudioSource> bossBlueSound;
  static constexpr Field kFields[] = {VT_FIELD(tangTocSound),    VT_FIELD(vaChamSound),   VT_FIELD(startSound),
                                      VT_FIELD(buttonSound),     VT_FIELD(coinCollision), VT_FIELD(bgSound),
                                      VT_FIELD(alamrSoundBegin), VT_FIELD(bossBlueSound)};

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Each plays only while "Key_Sound" is 1, except where said.
  void MakeStartSound();
  void MakeTangTocSound();
  void PauseTangTocSound();  // always: silencing must work with sound off
  void MakeVaChamSound();
  void MakeCoinCollisition();
  void MakeBossBlueSound();
  void MakeButtonSound();
  // Starts the music when "Key_Sound" is 1, pauses it otherwise.
  void OnOffBgSound();
  void MakeAlamrBeginSound();
  void MakePhanhSound();
  // A one-shot at the main camera's position, at the effects volume.
  void MakeSound(ClipId clip);
  // Gives the music and every effect the player's volumes; at creation and
  // whenever the settings change them.
  void ApplyVolumes();
};

}  // namespace vt
