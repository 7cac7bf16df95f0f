/*
 * Gathers one render list for each drawn frame and hands it to the renderer; a frame that
 * drawNextFrame marked as not drawn returns before any of this work.
 */
#include "app/web_drawer.h"

#include "app/desktop_debug_overlay.h"
#include "app/desktop_stats.h"
#include "platform/engine/engine.h"
#include "platform/render/blinker.h"
#include "platform/render/render_scene.h"
#include "platform/render/sprite_atlas.h"
#include "platform/sdl/ad_overlay.h"
#include "platform/sdl/gl_renderer.h"
#include "platform/ui/ui.h"
#include "ride/speed_feel.h"

namespace vt {

WebDrawer::WebDrawer(GlRenderer& renderer, AdOverlay& ad, const DebugOverlay& overlay, DesktopStats& stats)
    : renderer_(renderer), ad_(ad), overlay_(overlay), stats_(stats) {}

void WebDrawer::draw(Engine& e) {
  if (!drawNext_) return;
  blinkAll(e, e.time().unscaledTime);
  spin_.turn(e, e.time().time);
  collectScene(e, list_);
  // The scene must be collected between turn and restore, or the list would miss the spin.
  spin_.restore();
  e.forEachActive<SpeedFeel>([&](const SpeedFeel& feel) { feel.appendStreaks(list_); });
  buildUi(e, glm::vec2(canvas_), list_);
  overlay_.draw(list_, e, stats_, renderer_);
  ad_.draw(list_, glm::vec2(canvas_));
  // Comes after the last step that fills the list and before render, which needs the atlas
  // uploaded.
  SpriteAtlas::of(e).upload(renderer_);
  renderer_.render(list_, canvas_);
  stats_.drawn(renderer_.stats());
}

}  // namespace vt
