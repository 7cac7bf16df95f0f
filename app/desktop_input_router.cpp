#include "app/desktop_input_router.h"

#include "app/desktop_debug_overlay.h"
#include "app/desktop_replay_controls.h"
#include "app/replay_run.h"
#include "core/steering_sensitivity.h"
#include "platform/engine/engine.h"
#include "platform/headless/input_recorder.h"
#include "platform/headless/script_player.h"
#include "platform/sdl/ad_overlay.h"
#include "platform/sdl/input_event.h"
#include "platform/sdl/sdl_window.h"
#include "platform/services/services.h"
#include "platform/storage/preference_store.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_focus.h"
#include "scenes/clear_all_confirm.h"
#include "screens/button_keys.h"
#include "screens/menu_begin_script.h"

namespace vt {

DesktopInputRouter::DesktopInputRouter(SdlWindow& window, AdOverlay& ad, DebugOverlay& overlay, ScriptPlayer& player,
                                       bool autopilot, bool debug, ReplayControls* replay)
    : window_(window),
      ad_(ad),
      overlay_(overlay),
      player_(player),
      scripted_(player.scripted()),
      playerInput_(!player.scripted() && !autopilot),
      debug_(debug),
      replay_(replay),
      keptDrawable_(window.drawableSize()) {}

void DesktopInputRouter::poll(Engine& e) {
  const glm::vec2 drawable(window_.drawableSize());
  if (!scripted_ && glm::ivec2(drawable) != keptDrawable_) {
    // Menu keys move across the drawable: a replay's must move across the same.
    keptDrawable_ = glm::ivec2(drawable);
    keep(drawableOf(keptDrawable_));
  }
  for (const InputEvent& ev : window_.pollEvents()) route(e, ev, drawable);
  if (controls_.overlayToggled()) overlay_.toggle();
  if (replay_ && replay_->leaveAsked()) quit_ = true;
}

void DesktopInputRouter::sample(Engine& e) {
  poll(e);
  pressGameButtons(e);
  if (playerInput_) {
    const auto device = window_.accelerometer();
    player_.acceleration() =
        controls_.acceleration(e.time().unscaledDeltaTime, window_.gamepadLeftStickX(), device ? &*device : nullptr,
                               steeringSensitivity(PreferenceStore::of(e)));
  }
  player_.sample(e);
}

void DesktopInputRouter::route(Engine& e, const InputEvent& ev, glm::vec2 drawable) {
  if (replay_ && replay_->handle(ev, drawable)) return;
  testKey(e, ev);
  // An ad on the screen takes the input; the game hears only what is let
  // go. A script closes its ads with its own lines.
  if (!scripted_ && ad_.handle(ev, drawable)) {
    if (isRelease(ev)) controls_.handle(ev, player_.touches());
    return;
  }
  windowEvent(e, ev, drawable);
  // A key the menu acts on goes no further: Space pressing a button does
  // not also accelerate. A script's keys are its own lines.
  if (const auto command = menuCommandOf(ev); command && !scripted_) {
    keep(keyOf(menuCommandKeyName(*command)));
    if (UiFocus::of(e).command(e, drawable, *command)) return;
  }
  // Without the player's input the keys still toggle the overlay; their
  // fingers go nowhere.
  controls_.handle(ev, playerInput_ ? player_.touches() : ignoredTouches_);
}

void DesktopInputRouter::testKey(Engine& e, const InputEvent& ev) {
  // The main menu's test operations are a developer's, never a player's.
  if (!debug_ || scripted_ || ev.type != InputEventType::KeyDown || ev.repeat) return;
  if (auto* menu = e.findObjectOfType<MenuBeginScript>()) {
    if (ev.key == Key::F1) {
      keep(pressOf("addCoins"));
      menu->AddScoreTest();
    }
    if (ev.key == Key::F2) {
      keep(pressOf("clearAll"));
      askClearAll(e);
    }
  }
}

void DesktopInputRouter::windowEvent(Engine& e, const InputEvent& ev, glm::vec2 drawable) {
  switch (ev.type) {
    case InputEventType::Quit: quit_ = true; break;
    case InputEventType::FocusLost:
    case InputEventType::Minimised:
      if (!minimised_ && !scripted_) {
        keep(appPauseOf(true));
        e.applicationPause(true);
      }
      minimised_ = true;
      break;
    case InputEventType::FocusGained:
    case InputEventType::Restored:
      if (minimised_ && !scripted_) {
        keep(appPauseOf(false));
        e.applicationPause(false);
      }
      minimised_ = false;
      break;
    case InputEventType::MouseUp:
    case InputEventType::FingerUp: {
      if (scripted_) break;
      // A release over a button clicks it, as a tap on a phone does.
      UiFocus::of(e).hide();
      if (Button* b = buttonAt(e, drawable, ev.position * drawable)) {
        keep(clickOf(b->gameObject().name()));
        b->click();
      }
      break;
    }
    default: break;
  }
}

void DesktopInputRouter::pressGameButtons(Engine& e) {
  // R (or Enter the menu's focus left alone, or a gamepad's X) rides again
  // from the game-over panel; M is the sound switch; T (or Y) rides the ride
  // of the day from the main menu.
  const auto press = [&](ButtonKey key, const char* name) {
    keep(pressOf(name));
    pressButtonKey(e, key);
  };
  if (controls_.enterPressed() && !scripted_) press(ButtonKey::RideAgain, "rideAgain");
  if (controls_.soundToggled() && !scripted_) press(ButtonKey::Sound, "sound");
  if (controls_.dailyRidePressed() && !scripted_) press(ButtonKey::DailyRide, "dailyRide");
}

void DesktopInputRouter::keep(ScriptAction action) {
  action.sampled = true;
  if (InputRecorder* recorder = player_.recorder()) recorder->record(std::move(action));
}

}  // namespace vt
