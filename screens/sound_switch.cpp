/*
 * Flips the stored sound switch and makes the button's picture and the background music follow it.
 * showSoundFace can also be called alone, to show a state without changing it.
 */
#include "screens/sound_switch.h"

#include "core/constant.h"
#include "platform/storage/preference_store.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_button.h"
#include "services/sound_effects_helper.h"

namespace vt {

void showSoundFace(const Ref<Button>& button, SpriteId spriteSoundOn, SpriteId spriteSoundOff, bool on) {
  if (!button) return;
  if (Image* face = button->gameObject().getComponent<Image>()) face->sprite = on ? spriteSoundOn : spriteSoundOff;
}

void flipSound(Engine& engine, const Ref<Button>& button, SpriteId spriteSoundOn, SpriteId spriteSoundOff) {
  PreferenceStore& prefs = PreferenceStore::of(engine);
  const bool on = prefs.getInt(Constant::Key_Sound) != 1;
  // Stored before OnOffBgSound is called, since that call is not handed the new state.
  prefs.setInt(Constant::Key_Sound, on ? 1 : 0);
  showSoundFace(button, spriteSoundOn, spriteSoundOff, on);
  if (SoundEffectsHelper* sounds = SoundEffectsHelper::Instance(engine)) sounds->OnOffBgSound();
}

}  // namespace vt
