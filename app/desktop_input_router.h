#pragma once

#include <glm/vec2.hpp>

#include "platform/engine/input.h"
#include "platform/headless/script.h"
#include "platform/sdl/desktop_controls.h"

namespace vt {

class AdOverlay;
class DebugOverlay;
class Engine;
class ReplayControls;
class ScriptPlayer;
class SdlWindow;
struct InputEvent;

// Step 1 of a frame in the window: each of the window's events goes to the
// ad on the screen, the window's own state (quit, focus), the button under a
// released pointer, the menus' focus, or the touches and tilt the game reads;
// then the keys that press game buttons. A script drives the window as it
// drives a headless run: the player's own touches and tilt, the keys that
// change the game and the window's focus are then left out, so the ride is
// the script's alone. What the player does is kept, as a script's lines,
// by the player's recorder when it has one.
class DesktopInputRouter {
 public:
  // `debug`: the main menu's developer keys work (F1 adds coins, F2 asks to
  // delete every stored setting).
  DesktopInputRouter(SdlWindow& window, AdOverlay& ad, DebugOverlay& overlay, ScriptPlayer& player, bool autopilot,
                     bool debug = false, ReplayControls* replay = nullptr);

  // The engine's input hook.
  void sample(Engine& engine);
  // The window's events alone, nothing sampled for the game: what a paused
  // replay runs instead of a frame, so its controls and the overlay still hear.
  void poll(Engine& engine);
  // The window was closed.
  bool quitAsked() const { return quit_; }

 private:
  void route(Engine& engine, const InputEvent& event, glm::vec2 drawable);
  void testKey(Engine& engine, const InputEvent& event);
  void windowEvent(Engine& engine, const InputEvent& event, glm::vec2 drawable);
  void pressGameButtons(Engine& engine);
  // What the player did that is no touch or tilt, for the run's recording.
  void keep(ScriptAction action);

  SdlWindow& window_;
  AdOverlay& ad_;
  DebugOverlay& overlay_;
  ScriptPlayer& player_;
  const bool scripted_;
  const bool playerInput_;  // neither a script nor the autopilot rides
  const bool debug_;
  ReplayControls* replay_;  // null outside a replay
  DesktopControls controls_;
  TouchTracker ignoredTouches_;  // where the player's fingers go when their input is left out
  bool minimised_ = false;       // or out of focus: the game was told it is paused
  bool quit_ = false;
  glm::ivec2 keptDrawable_;  // the size the recording's keys move across, first the recording's header's
};

}  // namespace vt
