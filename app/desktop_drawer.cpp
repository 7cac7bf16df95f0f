/*
 * Draws one game frame: it collects the scene into a render list kept between draws, appends the
 * UI layers back to front, and hands the list to the renderer. The order of calls is the order of
 * layers, so a new layer's place in draw() decides what covers it.
 */
#include "app/desktop_drawer.h"

#include "app/desktop_ride_saver.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/desktop_debug_overlay.h"
#include "app/desktop_replay_camera.h"
#include "app/desktop_replay_controls.h"
#include "app/desktop_stats.h"
#include "platform/desktop/desktop_share.h"
#include "platform/engine/engine.h"
#include "platform/render/blinker.h"
#include "platform/render/render_scene.h"
#include "platform/render/sprite_atlas.h"
#include "platform/sdl/ad_overlay.h"
#include "platform/sdl/gl_renderer.h"
#include "platform/sdl/sdl_window.h"
#include "platform/services/services.h"
#include "platform/ui/ui.h"
#include "ride/speed_feel.h"

namespace vt {

namespace {

// The share's notice: along the bottom of the canvas, or the first band up
// from there that covers no button the player could press.
UiText noticeText(std::string text, Engine& e, glm::vec2 drawable, const UiCanvas& canvas) {
  const float scale = canvasScale(canvas, drawable);
  const glm::vec2 size = canvasSize(canvas, drawable);
  std::vector<UiRect> buttons;
  // Button rectangles come in drawable pixels, so they are divided by the scale to compare with
  // bands in canvas units.
  for (const ReachableButton& b : reachableButtons(e, drawable))
    buttons.push_back({b.rect.x / scale, b.rect.y / scale, b.rect.w / scale, b.rect.h / scale});
  const float width = std::min(1100.0f, size.x - 40.0f);
  constexpr float kHeight = 50.0f;
  std::vector<UiRect> bands;
  // Candidates run from the bottom up: a canvas 720 high gives y = 650, 620 and so on to 20.
  for (float y = size.y - 70.0f; y >= 10.0f; y -= 30.0f) bands.push_back({(size.x - width) * 0.5f, y, width, kHeight});
  UiText t;
  t.rect = firstClear(bands, buttons);
  t.text = std::move(text);
  t.size = 22.0f;
  t.alignment = TextAlign::MiddleCentre;
  t.shadowColour = {0, 0, 0, 0.85f};
  return t;
}

}  // namespace

DesktopDrawer::DesktopDrawer(SdlWindow& window, GlRenderer& renderer, AdOverlay& ad, const DebugOverlay& overlay,
                             DesktopStats& stats, const DesktopShare* share, ReplayControls* replay)
    : window_(window), renderer_(renderer), ad_(ad), overlay_(overlay), stats_(stats), share_(share), replay_(replay) {}

void DesktopDrawer::draw(Engine& e) {
  // A skipped frame returns before anything is touched, so it isn't counted in the statistics
  // either.
  if (!drawNext_) return;
  const glm::ivec2 drawable = window_.drawableSize();
  blinkAll(e, e.time().unscaledTime);
  spin_.turn(e, e.time().time);
  collectScene(e, list_);
  if (replay_) placeReplayCamera(e, replay_->view(), list_.camera);
  // Undoes turn() once the scene is collected, so the turn made for drawing doesn't stay in the
  // game's objects.
  spin_.restore();
  e.forEachActive<SpeedFeel>([&](const SpeedFeel& feel) { feel.appendStreaks(list_); });
  buildUi(e, glm::vec2(drawable), list_);
  if (replay_) replay_->draw(list_, e, glm::vec2(drawable));
  overlay_.draw(list_, e, stats_, renderer_);
  // The share's notice wins; the saver's shows only when that is empty or there is no share.
  std::string notice = share_ ? share_->notice() : std::string();
  if (notice.empty() && saver_) notice = saver_->notice();
  if (!notice.empty()) list_.ui.push_back(noticeText(std::move(notice), e, glm::vec2(drawable), list_.canvas));
  ad_.draw(list_, glm::vec2(drawable));
  // The atlas is uploaded after the last layer is added and before render() draws the list.
  SpriteAtlas::of(e).upload(renderer_);
  renderer_.render(list_, drawable);
  stats_.drawn(renderer_.stats());
}

}  // namespace vt
