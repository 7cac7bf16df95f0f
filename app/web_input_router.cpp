/*
 * Turns the page's events into touches, button clicks, menu commands and tilt, and keeps the
 * player's actions in the script player's recorder. Each frame, sample routes the waiting events
 * first, then reads the key presses and tilt they left behind, and lets the script player sample
 * last. An event taken by the ad or the menus' focus goes no further. pageHidden works between
 * frames.
 */
#include "app/web_input_router.h"

#include "app/desktop_debug_overlay.h"
#include "app/replay_run.h"
#include "platform/engine/engine.h"
#include "platform/headless/input_recorder.h"
#include "platform/headless/script_player.h"
#include "platform/sdl/ad_overlay.h"
#include "platform/sdl/input_event.h"
#include "platform/sdl/sdl_window.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_focus.h"
#include "screens/button_keys.h"

namespace vt {

WebInputRouter::WebInputRouter(SdlWindow& window, AdOverlay& ad, DebugOverlay& overlay, ScriptPlayer& player,
                               bool autopilot, glm::ivec2 drawable)
    : window_(window), ad_(ad), overlay_(overlay), player_(player), playerInput_(!autopilot), keptDrawable_(drawable) {}

void WebInputRouter::sample(Engine& e, glm::vec2 drawable, double now) {
  if (glm::ivec2(drawable) != keptDrawable_) {
    // Menu keys move across the canvas: a replay's must move across the same.
    keptDrawable_ = glm::ivec2(drawable);
    keep(drawableOf(keptDrawable_));
  }
  for (const InputEvent& ev : window_.pollEvents()) route(e, ev, drawable);
  if (controls_.overlayToggled()) overlay_.toggle();
  // Kept before the press runs, so the recording has the press ahead of anything the button sets
  // off.
  const auto press = [&](ButtonKey key, const char* name) {
    keep(pressOf(name));
    pressButtonKey(e, key);
  };
  if (controls_.enterPressed()) press(ButtonKey::RideAgain, "rideAgain");
  if (controls_.soundToggled()) press(ButtonKey::Sound, "sound");
  // With the autopilot riding or a scripted tilt held, the script player's acceleration is left as
  // they set it.
  if (playerInput_ && !scriptedTilt_) {
    const glm::vec3 device = tilt_.acceleration(now);
    player_.acceleration() = controls_.acceleration(e.time().unscaledDeltaTime, window_.gamepadLeftStickX(), &device);
  }
  player_.sample(e);
}

void WebInputRouter::route(Engine& e, const InputEvent& ev, glm::vec2 drawable) {
  // Runs before the ad or the menus can take the event, so a drag still ends when its finger lifts
  // over an ad.
  steerByDrag(ev);
  if (ad_.handle(ev, drawable)) {
    // The ad took the release, but a touch that began before the ad showed must still end.
    if (isRelease(ev)) controls_.handle(ev, player_.touches());
    return;
  }
  if (ev.type == InputEventType::MouseUp || ev.type == InputEventType::FingerUp) {
    // A release over a button clicks it, as a tap on a phone does.
    UiFocus::of(e).hide();
    // Positions are fractions of the canvas: 0.5 across a canvas 800 pixels wide is 400. A click
    // does not end the route, so the release also reaches the controls below.
    if (Button* b = buttonAt(e, drawable, ev.position * drawable)) {
      keep(clickOf(b->gameObject().name()));
      b->click();
    }
  }
  if (const auto command = menuCommandOf(ev)) {
    // Kept whether or not the focus takes the command; one it refuses goes on to the controls.
    keep(keyOf(menuCommandKeyName(*command)));
    if (UiFocus::of(e).command(e, drawable, *command)) return;
  }
  // Under the autopilot the controls still follow the keys, but the touches land in a tracker
  // apart from the one the bot drives.
  controls_.handle(ev, playerInput_ ? player_.touches() : ignoredTouches_);
}

void WebInputRouter::steerByDrag(const InputEvent& ev) {
  DragSteer& drag = tilt_.drag();
  switch (ev.type) {
    case InputEventType::FingerDown:
      drag.fingerDown(DesktopControls::kTouchFingerBase + ev.fingerId, ev.position.x);
      break;
    case InputEventType::FingerMove:
      drag.fingerMove(DesktopControls::kTouchFingerBase + ev.fingerId, ev.position.x);
      break;
    case InputEventType::FingerUp: drag.fingerUp(DesktopControls::kTouchFingerBase + ev.fingerId); break;
    case InputEventType::MouseDown:
      if (ev.mouseButton == 1) drag.fingerDown(DesktopControls::kMouseFinger, ev.position.x);
      break;
    case InputEventType::MouseMove: drag.fingerMove(DesktopControls::kMouseFinger, ev.position.x); break;
    case InputEventType::MouseUp:
      if (ev.mouseButton == 1) drag.fingerUp(DesktopControls::kMouseFinger);
      break;
    default: break;
  }
}

void WebInputRouter::pageHidden(Engine& e, bool hidden, long nextFrame) {
  // hidden_ starts false, so a first report that the page is shown does nothing.
  if (hidden == hidden_) return;
  hidden_ = hidden;
  if (InputRecorder* recorder = player_.recorder()) {
    // Between frames: a replay pauses before the next one, as a script's line does.
    recorder->setFrame(nextFrame);
    // Recorded directly because keep would mark it as sampled, and this falls between frames.
    recorder->record(appPauseOf(hidden));
  }
  e.applicationPause(hidden);
}

void WebInputRouter::keep(ScriptAction action) {
  action.sampled = true;
  if (InputRecorder* recorder = player_.recorder()) recorder->record(std::move(action));
}

}  // namespace vt
