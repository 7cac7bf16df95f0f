#pragma once

#include <array>
#include <optional>

#include <glm/vec2.hpp>

#include "platform/render/render_list.h"
#include "platform/render/sprite_atlas.h"
#include "platform/sdl/input_event.h"

namespace vt {

class Engine;

// What the watcher of a replay in the window may do: pause and resume, play
// slower or faster, see the ride from another camera view, leave. None of it
// reaches the game: the ride's frames stay the recording's, only how fast
// they come and how they are drawn change. Keys: Space or P pauses, - and +
// (or [ and ]) change the speed, C the view, Escape leaves; a gamepad's A or
// Start pauses, its shoulders change the speed, Y the view, B or Back leaves;
// the mouse and touch press the bar along the bottom.
class ReplayControls {
 public:
  static constexpr std::array<double, 5> kSpeeds = {0.25, 0.5, 1.0, 2.0, 4.0};
  static constexpr int kRecordedView = -1;  // the ride's own camera, as it was recorded

  // `speed` one of kSpeeds; another starts at 1x.
  explicit ReplayControls(double speed = 1.0);

  bool paused() const { return paused_; }
  double speed() const { return kSpeeds[speedIndex_]; }
  // kRecordedView, or one of the ride's start views 0..CameraScript::kViewCount-1.
  int view() const { return view_; }
  bool leaveAsked() const { return leave_; }

  void togglePause() { paused_ = !paused_; }
  void slower();
  void faster();
  void nextView();
  void leave() { leave_ = true; }

  // Takes the event when it is the controls': their keys and gamepad
  // buttons, and a pointer pressed or let go on the bar.
  bool handle(const InputEvent& event, glm::vec2 drawablePixels);
  // Appends the bar to the list's UI, in the list's canvas: along the
  // bottom, or the first band up from there that covers none of the
  // buttons the game's screen shows (the game-over panel's).
  void draw(RenderList& list, Engine& engine, glm::vec2 drawablePixels);

  // The bar's parts in canvas units, the bar's top at `top` in a canvas of
  // this width.
  struct Layout {
    UiRect bar, title, pause, slower, speed, faster, view, leave, pausedBanner;
  };
  static Layout layout(float canvasWidth, float top);
  // Where the last draw put it; nothing before the first.
  const std::optional<Layout>& drawn() const { return drawn_; }

 private:
  void press(const Layout& layout, glm::vec2 canvasPoint);

  size_t speedIndex_ = 2;
  int view_ = kRecordedView;
  bool paused_ = false;
  bool leave_ = false;
  std::optional<UiCanvas> canvas_;  // of the last frame drawn, for pointer positions
  std::optional<Layout> drawn_;
  SpriteId pauseIcon_ = 0, playIcon_ = 0;
};

}  // namespace vt
