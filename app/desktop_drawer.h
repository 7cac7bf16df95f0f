#pragma once

#include "platform/render/render_list.h"
#include "platform/render/spinner.h"

namespace vt {

class AdOverlay;
class DebugOverlay;
class DesktopRideSaver;
class DesktopShare;
class DesktopStats;
class Engine;
class GlRenderer;
class ReplayControls;
class SdlWindow;

// Step 7 of a frame in the window: the scene, the game's UI, the debug
// overlay, the share's notice and the ad on top, in that order of layers. A
// replay draws from the view its watcher picks, with its bar under the overlay.
class DesktopDrawer {
 public:
  // `share` may be null (a scripted run shares through its headless form);
  // `replay` is null outside a replay.
  DesktopDrawer(SdlWindow& window, GlRenderer& renderer, AdOverlay& ad, const DebugOverlay& overlay,
                DesktopStats& stats, const DesktopShare* share, ReplayControls* replay = nullptr);
  // The notice of the ride saver too, when the share has none to show.
  void showNoticesOf(const DesktopRideSaver* saver) { saver_ = saver; }

  // Only the last game frame of a batch is drawn: the ones before it would
  // be overdrawn before they reach the screen.
  void drawNextFrame(bool draw) { drawNext_ = draw; }

  // The engine's draw hook.
  void draw(Engine& engine);

 private:
  SdlWindow& window_;
  GlRenderer& renderer_;
  AdOverlay& ad_;
  const DebugOverlay& overlay_;
  DesktopStats& stats_;
  const DesktopShare* share_;
  ReplayControls* replay_;
  const DesktopRideSaver* saver_ = nullptr;
  bool drawNext_ = true;
  RenderList list_;  // kept from draw to draw, with its capacity
  SpinForDraw spin_;
};

}  // namespace vt
