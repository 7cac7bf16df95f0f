/*
 * Plays the game's sounds through sources set by the scene, reading the sound switch afresh at
 * each request, so a change counts from the next sound on. Music already playing reacts only when
 * OnOffBgSound runs, which Start arranges once after a short delay. Volumes are separate from the
 * switch: ApplyVolumes sets them on the sources, while MakeSound reads its gain at each call.
 */
#include "services/sound_effects_helper.h"

#include <algorithm>
#include <vector>

#include "core/constant.h"
#include "core/player_settings.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/single_instance.h"
#include "platform/storage/preference_store.h"

namespace vt {

namespace {

bool soundOn(Engine& engine) { return PreferenceStore::of(engine).getInt(Constant::Key_Sound) == 1; }

void playIfOn(Engine& engine, const Ref<AudioSource>& source) {
  if (!soundOn(engine)) return;
  if (AudioSource* s = source.get()) s->Play();
}

Routine switchMusicLater(SoundEffectsHelper& helper) {
  // By now a first launch's main menu has stored the default "Key_Sound".
  co_await seconds(0.5f);
  helper.OnOffBgSound();
}

}  // namespace

void SoundEffectsHelper::Awake() {
  registerSingleInstance(*this);
  // Done before Start's delayed music switch, so the music it starts already has the player's
  // volume.
  ApplyVolumes();
}

void SoundEffectsHelper::Start() { startRoutine(switchMusicLater(*this)); }

void SoundEffectsHelper::OnDestroy() { unregisterSingleInstance(*this); }

void SoundEffectsHelper::MakeStartSound() { playIfOn(engine(), startSound); }
void SoundEffectsHelper::MakeTangTocSound() { playIfOn(engine(), tangTocSound); }
void SoundEffectsHelper::MakeVaChamSound() { playIfOn(engine(), vaChamSound); }
void SoundEffectsHelper::MakeCoinCollisition() { playIfOn(engine(), coinCollision); }
void SoundEffectsHelper::MakeBossBlueSound() { playIfOn(engine(), bossBlueSound); }
void SoundEffectsHelper::MakeButtonSound() { playIfOn(engine(), buttonSound); }
void SoundEffectsHelper::MakeAlamrBeginSound() { playIfOn(engine(), alamrSoundBegin); }

void SoundEffectsHelper::PauseTangTocSound() {
  if (AudioSource* s = tangTocSound.get()) s->Pause();
}

void SoundEffectsHelper::OnOffBgSound() {
  AudioSource* music = bgSound.get();
  if (!music) return;
  if (soundOn(engine())) {
    music->Play();
  } else {
    music->Pause();
  }
}

void SoundEffectsHelper::MakePhanhSound() {}

void SoundEffectsHelper::MakeSound(ClipId clip) {
  if (!soundOn(engine())) return;
  // The rider hides "Main Camera" for its own ride camera; the one-shot is
  // still heard where that camera stands.
  const GameObject* camera = engine().find("Main Camera");
  // The second search runs only when no visible camera is found; with neither, the sound plays at
  // the origin.
  if (!camera) camera = engine().findIncludingHidden("Main Camera");
  const glm::vec3 at = camera ? camera->transform().position() : glm::vec3(0.0f);
  // The gain is passed here because a one-shot is not among the sources ApplyVolumes adjusts.
  AudioSource::PlayClipAtPoint(engine(), clip, at, effectsGain(engine()));
}

void SoundEffectsHelper::ApplyVolumes() {
  const float effects = effectsGain(engine());
  for (const Ref<AudioSource>* effect :
       {&tangTocSound, &vaChamSound, &startSound, &buttonSound, &coinCollision, &alamrSoundBegin, &bossBlueSound}) {
    // Sources the scene left unset are skipped, and the rest still get their gain.
    if (AudioSource* s = effect->get()) s->setGain(effects);
  }
  if (AudioSource* music = bgSound.get()) music->setGain(musicGain(engine()));
}

}  // namespace vt
