#pragma once

#include <glm/vec2.hpp>

#include "platform/render/render_list.h"
#include "platform/sdl/input_event.h"

namespace vt {

class Engine;
class SimulatedAdNetworks;

// The simulated networks' ads in the window: a full-screen advert over the
// game, drawn after its UI. An interstitial can be closed once a few seconds
// have passed; a video counts down its length and can be closed sooner, which
// forfeits nothing but its own "rewarded" event. Tapping the advert itself
// is the player leaving for it. A shown banner sits at the bottom.
class AdOverlay {
 public:
  // Shows the simulation in the engine's services; without one it is inert.
  explicit AdOverlay(Engine& engine) : engine_(engine) {}

  bool active() const;
  // While an ad is up every key, button and pointer event is the ad's: the
  // game under it is not touched. Returns whether the event was taken.
  bool handle(const InputEvent& event, glm::vec2 drawablePixels);
  // Appends the ad on screen to the list's UI, in the list's canvas units.
  void draw(RenderList& list, glm::vec2 drawablePixels);

  struct Layout {
    UiRect screen, card, band, tag, close, progress;
  };
  static Layout layout(glm::vec2 canvasSize);

 private:
  double elapsed() const;
  bool closable() const;
  bool watchedToEnd() const;
  void close();

  SimulatedAdNetworks* ads() const;

  Engine& engine_;
  UiCanvas canvas_;  // the canvas of the last frame drawn, for pointer positions
};

// A key, button or pointer let go: the game still hears these while an ad is
// up, so nothing it held stays held.
bool isRelease(const InputEvent& event);

}  // namespace vt
