#pragma once

#include <glm/vec2.hpp>

#include "platform/headless/script.h"

#include "platform/engine/input.h"
#include "platform/sdl/desktop_controls.h"
#include "platform/web/drag_steer.h"

namespace vt {

class AdOverlay;
class DebugOverlay;
class Engine;
class ScriptPlayer;
class SdlWindow;
struct InputEvent;

// Step 1 of a frame in a browser, as the desktop's: each of the canvas's
// events goes to the ad on the screen, the button under a released finger,
// the menus' focus, or the touches the game reads; keys and gamepads as on
// the desktop. The tilt is the phone's motion, else the held finger's drag.
// The page's test interface adds its lines to the player's own input. What
// the player does is kept in the script player's recording, as a window's.
class WebInputRouter {
 public:
  // `drawable`: the canvas's size the recording starts with.
  WebInputRouter(SdlWindow& window, AdOverlay& ad, DebugOverlay& overlay, ScriptPlayer& player, bool autopilot,
                 glm::ivec2 drawable);

  // The engine's input hook. `drawable` is the canvas's size in pixels.
  void sample(Engine& engine, glm::vec2 drawable, double now);

  // A motion reading, converted to the game's convention, at `now`.
  void motion(glm::vec3 acceleration, double now) { tilt_.motion(acceleration, now); }
  // A line of the test interface set the tilt: it holds from here on, as in a script.
  void holdScriptedTilt() { scriptedTilt_ = true; }

  // The page was hidden (true) or shown between frames, before frame
  // `nextFrame`: the game is told it paused or resumed, once for each change.
  void pageHidden(Engine& engine, bool hidden, long nextFrame);

 private:
  void route(Engine& engine, const InputEvent& event, glm::vec2 drawable);
  void steerByDrag(const InputEvent& event);
  // Kept as the frame samples its input.
  void keep(ScriptAction action);

  SdlWindow& window_;
  AdOverlay& ad_;
  DebugOverlay& overlay_;
  ScriptPlayer& player_;
  const bool playerInput_;  // the autopilot does not ride
  DesktopControls controls_;
  TouchTracker ignoredTouches_;
  WebTilt tilt_;
  bool scriptedTilt_ = false;
  bool hidden_ = false;
  glm::ivec2 keptDrawable_;
};

}  // namespace vt
