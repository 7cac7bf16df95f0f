#include "app/web_input_router.h"

#include "app/desktop_debug_overlay.h"
#include "platform/engine/engine.h"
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
                               bool autopilot)
    : window_(window), ad_(ad), overlay_(overlay), player_(player), playerInput_(!autopilot) {}

void WebInputRouter::sample(Engine& e, glm::vec2 drawable, double now) {
  for (const InputEvent& ev : window_.pollEvents()) route(e, ev, drawable);
  if (controls_.overlayToggled()) overlay_.toggle();
  if (controls_.enterPressed()) pressButtonKey(e, ButtonKey::RideAgain);
  if (controls_.soundToggled()) pressButtonKey(e, ButtonKey::Sound);
  if (playerInput_ && !scriptedTilt_) {
    const glm::vec3 device = tilt_.acceleration(now);
    player_.acceleration() = controls_.acceleration(e.time().unscaledDeltaTime, window_.gamepadLeftStickX(), &device);
  }
  player_.sample(e);
}

void WebInputRouter::route(Engine& e, const InputEvent& ev, glm::vec2 drawable) {
  steerByDrag(ev);
  if (ad_.handle(ev, drawable)) {
    if (isRelease(ev)) controls_.handle(ev, player_.touches());
    return;
  }
  if (ev.type == InputEventType::MouseUp || ev.type == InputEventType::FingerUp) {
    // A release over a button clicks it, as a tap on a phone does.
    UiFocus::of(e).hide();
    if (Button* b = buttonAt(e, drawable, ev.position * drawable)) b->click();
  }
  if (const auto command = menuCommandOf(ev)) {
    if (UiFocus::of(e).command(e, drawable, *command)) return;
  }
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

void WebInputRouter::pageHidden(Engine& e, bool hidden) {
  if (hidden == hidden_) return;
  hidden_ = hidden;
  e.applicationPause(hidden);
}

}  // namespace vt
