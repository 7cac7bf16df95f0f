/*
 * Draws the replay's control bar and turns keys, gamepad buttons, mouse and touch into pause,
 * speed, camera view and leave. draw() works out the layout in canvas units and keeps it with the
 * canvas; handle() tests pointers against that kept layout, so the bar answers none before its
 * first draw. The choices are held as state, which the window's loop reads back to set its pacing.
 */
#include "app/desktop_replay_controls.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/services/language_manager.h"
#include "platform/ui/ui.h"
#include "ride/camera_script.h"
#include "scenes/ui_builder.h"
#include "scenes/ui_sprites.h"

namespace vt {

namespace {

// The right and bottom edges are left out, so rectangles that share an edge never both hold a
// point.
bool inside(const UiRect& r, glm::vec2 p) { return p.x >= r.x && p.x < r.x + r.w && p.y >= r.y && p.y < r.y + r.h; }

std::string speedText(double speed) {
  if (speed == 0.25) return "0.25x";
  if (speed == 0.5) return "0.5x";
  // The cast drops any fraction, so a fractional speed needs its own line above, as 0.25 and 0.5
  // have.
  return std::to_string(static_cast<int>(speed)) + "x";
}

UiText label(const UiRect& rect, std::string text, float size, glm::vec4 colour = glm::vec4(1.0f)) {
  UiText t;
  t.rect = rect;
  t.text = std::move(text);
  t.size = size;
  t.colour = colour;
  t.alignment = TextAlign::MiddleCentre;
  t.shadowColour = {0, 0, 0, 0.6f};
  return t;
}

UiImage panel(const UiRect& rect, glm::vec4 colour, TextureId texture = 0) {
  UiImage i;
  i.rect = rect;
  i.colour = colour;
  i.texture = texture;
  return i;
}

// The play and pause pictures, white, for the button's colour to show through.
RgbaImage playPicture() {
  return paintPicture({48, 48}, [](glm::vec2 p) {
    // A triangle pointing right, its centre a little left of the middle.
    const float x = p.x - 0.3f, y = std::abs(p.y - 0.5f);
    // The half-height shrinks in a straight line from 0.34 at the left edge, through 0.17 at x =
    // 0.23, to nothing at the tip, x = 0.46.
    const bool in = x >= 0.0f && x <= 0.46f && y <= 0.34f * (1.0f - x / 0.46f);
    return glm::vec4(1.0f, 1.0f, 1.0f, in ? 1.0f : 0.0f);
  });
}

RgbaImage pausePicture() {
  return paintPicture({48, 48}, [](glm::vec2 p) {
    // Two bars 0.16 wide with a gap of 0.16 between them, even about the middle.
    const bool bar = (p.x >= 0.26f && p.x <= 0.42f) || (p.x >= 0.58f && p.x <= 0.74f);
    return glm::vec4(1.0f, 1.0f, 1.0f, bar && p.y >= 0.2f && p.y <= 0.8f ? 1.0f : 0.0f);
  });
}

}  // namespace

ReplayControls::ReplayControls(double speed) {
  // An exact match is needed: a speed that is not in the list leaves speedIndex_ at its default.
  const auto* found = std::find(kSpeeds.begin(), kSpeeds.end(), speed);
  if (found != kSpeeds.end()) speedIndex_ = static_cast<size_t>(found - kSpeeds.begin());
}

void ReplayControls::slower() {
  if (speedIndex_ > 0) --speedIndex_;
}

void ReplayControls::faster() {
  if (speedIndex_ + 1 < kSpeeds.size()) ++speedIndex_;
}

// Steps through the ride's views by number and, after the last, returns to the recorded one.
void ReplayControls::nextView() { view_ = view_ + 1 < CameraScript::kViewCount ? view_ + 1 : kRecordedView; }

// Returns true when the event belongs to the controls, even if it changed nothing, such as a
// faster press at the top speed.
bool ReplayControls::handle(const InputEvent& ev, glm::vec2 drawable) {
  switch (ev.type) {
    case InputEventType::KeyDown:
      switch (ev.key) {
        case Key::Space:
        case Key::P:
          // A held key must not flip the pause back and forth. The speed keys do take repeats,
          // since they stop at the ends of the list.
          if (!ev.repeat) togglePause();
          return true;
        case Key::Minus:
        case Key::LeftBracket: slower(); return true;
        case Key::Plus:
        case Key::RightBracket: faster(); return true;
        case Key::C:
          if (!ev.repeat) nextView();
          return true;
        case Key::Escape: leave(); return true;
        default: return false;
      }
    case InputEventType::KeyUp:
      // The release of each key taken above is taken as well, so press and release get the same
      // answer. A key added to one list belongs in the other.
      return ev.key == Key::Space || ev.key == Key::P || ev.key == Key::Minus || ev.key == Key::LeftBracket ||
             ev.key == Key::Plus || ev.key == Key::RightBracket || ev.key == Key::C || ev.key == Key::Escape;
    case InputEventType::GamepadButtonDown:
      switch (ev.button) {
        case GamepadButton::A:
        case GamepadButton::Start: togglePause(); return true;
        case GamepadButton::LeftShoulder: slower(); return true;
        case GamepadButton::RightShoulder: faster(); return true;
        case GamepadButton::Y: nextView(); return true;
        case GamepadButton::B:
        case GamepadButton::Back: leave(); return true;
        default: return false;
      }
    case InputEventType::MouseDown:
    case InputEventType::FingerDown:
    case InputEventType::MouseUp:
    case InputEventType::FingerUp: {
      if (!canvas_ || !drawn_) return false;
      // The position is a share of the window: 0.5 across a drawable 1440 wide is pixel 720, or
      // 360 canvas units at a scale of 2.
      const glm::vec2 point = ev.position * drawable / canvasScale(*canvas_, drawable);
      // Pointers off the bar are left to the caller.
      if (!inside(drawn_->bar, point)) return false;
      // A press acts as it is let go, as the game's own buttons do.
      if (ev.type == InputEventType::MouseUp || ev.type == InputEventType::FingerUp) press(*drawn_, point);
      return true;
    }
    default: return false;
  }
}

// Only the point of release counts, wherever the press began. The title, the speed's text and the
// gaps between parts do nothing.
void ReplayControls::press(const Layout& l, glm::vec2 p) {
  if (inside(l.pause, p)) togglePause();
  if (inside(l.slower, p)) slower();
  if (inside(l.faster, p)) faster();
  if (inside(l.view, p)) nextView();
  if (inside(l.leave, p)) leave();
}

namespace {
constexpr float kButtonHeight = 64.0f, kGap = 8.0f, kPad = 12.0f, kBottom = 18.0f;
constexpr float kBarHeight = kButtonHeight + kPad;
// Its parts' widths: the whole fits a canvas 720 units wide (a window held upright).
constexpr float kWidths[] = {120.0f, 64.0f, 52.0f, 76.0f, 52.0f, 170.0f, 104.0f};
}  // namespace

ReplayControls::Layout ReplayControls::layout(float canvasWidth, float top) {
  // The widths add up to 638, the six gaps to 48 and the padding to 24, so the bar is 710 wide; on
  // a canvas of 720 it starts at x = 5.
  float total = 2.0f * kPad + kGap * (std::size(kWidths) - 1);
  for (float w : kWidths) total += w;
  Layout l;
  l.bar = {(canvasWidth - total) * 0.5f, top, total, kBarHeight};
  // In the order of kWidths, which is read by the same index: a part added here needs its width
  // there, at the same place.
  UiRect* parts[] = {&l.title, &l.pause, &l.slower, &l.speed, &l.faster, &l.view, &l.leave};
  float x = l.bar.x + kPad;
  for (size_t i = 0; i < std::size(parts); ++i) {
    *parts[i] = {x, top + kPad * 0.5f, kWidths[i], kButtonHeight};
    x += kWidths[i] + kGap;
  }
  // The banner ends 18 units above the bar, as it starts 90 above and is 72 high.
  l.pausedBanner = {l.bar.x, top - 90.0f, l.bar.w, 72.0f};
  return l;
}

void ReplayControls::draw(RenderList& list, Engine& e, glm::vec2 drawable) {
  canvas_ = list.canvas;
  SpriteAtlas& atlas = SpriteAtlas::of(e);
  // The pictures are painted and added to the atlas on the first draw, then reused.
  if (!playIcon_) {
    playIcon_ = atlas.add(playPicture());
    pauseIcon_ = atlas.add(pausePicture());
  }
  const glm::vec2 canvas = canvasSize(list.canvas, drawable);
  const float scale = canvasScale(list.canvas, drawable);
  std::vector<UiRect> buttons;
  for (const ReachableButton& b : reachableButtons(e, drawable))
    buttons.push_back({b.rect.x / scale, b.rect.y / scale, b.rect.w / scale, b.rect.h / scale});
  std::vector<UiRect> bands;
  // Candidate places for the bar, from the bottom upwards in steps of 30. On a canvas 720 high the
  // tops run from 626 to 116.
  for (float top = canvas.y - kBottom - kBarHeight; top >= 100.0f; top -= 30.0f)
    bands.push_back(layout(canvas.x, top).bar);
  // A canvas less than 194 units high yields no candidate, and the bar then takes the bottom place
  // whatever lies under it.
  const Layout l = layout(canvas.x, bands.empty() ? canvas.y - kBottom - kBarHeight : firstClear(bands, buttons).y);
  // Kept for handle(), so that a pointer is tested against the bar as last drawn, even after it
  // has moved to clear a button.
  drawn_ = l;
  list.ui.push_back(panel(l.bar, ui_colour::kCard));
  list.ui.push_back(label(l.title, translate(e, "replay_title"), 28.0f, ui_colour::kGold));
  list.ui.push_back(panel(l.pause, paused_ ? ui_colour::kGo : ui_colour::kPlain));
  // The picture shows what a press will do: play while paused, pause while running.
  list.ui.push_back(panel(l.pause, glm::vec4(1.0f), atlas.texture(paused_ ? playIcon_ : pauseIcon_)));
  // At either end of the speeds the sign is dimmed, though the button still takes the press.
  const bool slowest = speedIndex_ == 0, fastest = speedIndex_ + 1 == kSpeeds.size();
  const glm::vec4 off(1.0f, 1.0f, 1.0f, 0.35f);
  list.ui.push_back(panel(l.slower, ui_colour::kPlain));
  list.ui.push_back(label(l.slower, "-", 34.0f, slowest ? off : glm::vec4(1.0f)));
  list.ui.push_back(label(l.speed, speedText(speed()), 28.0f));
  list.ui.push_back(panel(l.faster, ui_colour::kPlain));
  list.ui.push_back(label(l.faster, "+", 34.0f, fastest ? off : glm::vec4(1.0f)));
  list.ui.push_back(panel(l.view, ui_colour::kPlain));
  // Views count from 0 inside and from 1 on the button, so view 0 is shown as number 1.
  const std::string view = view_ == kRecordedView
                               ? translate(e, "replay_view_recorded")
                               : formatText(translate(e, "ride_view_number"), {std::to_string(view_ + 1)});
  list.ui.push_back(label(l.view, view, 22.0f));
  list.ui.push_back(panel(l.leave, ui_colour::kBuy));
  list.ui.push_back(label(l.leave, translate(e, "replay_leave"), 24.0f));
  if (paused_) {
    list.ui.push_back(panel(l.pausedBanner, ui_colour::kDim));
    list.ui.push_back(label(l.pausedBanner, translate(e, "replay_paused"), 44.0f, ui_colour::kGold));
  }
}

}  // namespace vt
