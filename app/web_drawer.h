#pragma once

#include <glm/vec2.hpp>

#include "platform/render/render_list.h"
#include "platform/render/spinner.h"

namespace vt {

class AdOverlay;
class DebugOverlay;
class DesktopStats;
class Engine;
class GlRenderer;

// Step 7 of a frame in a browser: the scene, the game's UI, the debug
// overlay and the ad on top, into the canvas at its size in pixels.
class WebDrawer {
 public:
  WebDrawer(GlRenderer& renderer, AdOverlay& ad, const DebugOverlay& overlay, DesktopStats& stats);

  // Only the last game frame of a batch is drawn, at the canvas's size then.
  void drawNextFrame(bool draw, glm::ivec2 canvas) {
    drawNext_ = draw;
    canvas_ = canvas;
  }

  // The engine's draw hook.
  void draw(Engine& engine);

 private:
  GlRenderer& renderer_;
  AdOverlay& ad_;
  const DebugOverlay& overlay_;
  DesktopStats& stats_;
  bool drawNext_ = true;
  glm::ivec2 canvas_{1};
  RenderList list_;
  SpinForDraw spin_;
};

}  // namespace vt
