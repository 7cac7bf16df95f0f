#include "screens/button_keys.h"

#include "platform/engine/engine.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_focus.h"
#include "screens/sound_switch.h"

namespace vt {

Button* ButtonKeys::shownButton(ButtonKey key) const {
  const Ref<Button>& button = key == ButtonKey::RideAgain ? btPlay : key == ButtonKey::Sound ? btSound : btDailyRide;
  // What a search by name would hand out: shown and staying.
  const GameObject* o = button.object();
  return o && o->activeInHierarchy() && !o->destroyPending() ? button.get() : nullptr;
}

void pressButtonKey(Engine& engine, ButtonKey key) {
  const ButtonKeys* keys = engine.registry().find<ButtonKeys>();
  if (Button* button = keys ? keys->shownButton(key) : nullptr) {
    // A popup over the screen has the keys: no ride starts through it.
    if (key != ButtonKey::Sound && UiFocus::of(engine).heldAwayFrom(engine, *button)) return;
    button->click();
  } else if (key == ButtonKey::Sound) {
    // No face to turn: the switch alone, as every sound button flips it.
    flipSound(engine, Ref<Button>(), 0, 0);
  }
}

}  // namespace vt
