// The window's replay playback: how many game frames its pacing hands out at
// each speed and while paused, and what the watcher's keys and taps on the
// bar change. The frames themselves (the same ride at any speed) are
// checked in a real window by test_window_replay.cpp.

#include <chrono>
#include <optional>

#include <gtest/gtest.h>

#include "app/desktop_pacing.h"
#include "app/desktop_replay_controls.h"
#include "platform/engine/engine.h"

namespace vt::desktop_test {
namespace {

using Clock = DesktopPacing::Clock;

// Game frames handed out over `seconds` of wall time drawn every `drawEvery` seconds.
long framesOver(DesktopPacing& pacing, Clock::time_point& now, double seconds, double drawEvery, long run = 0) {
  const auto step = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(drawEvery));
  const long draws = static_cast<long>(seconds / drawEvery + 0.5);
  long frames = 0;
  for (long i = 0; i < draws; ++i) {
    now += step;
    if (const auto batch = pacing.take(now, run + frames)) frames += batch->frames;
  }
  return frames;
}

TEST(ReplayPacing, EverySpeedKeepsItsPaceEvenWhenDrawsAreSlow) {
  struct Case {
    double speed;
    double drawEvery;  // seconds between draws
    long frames;       // game frames in 2 s
  };
  // 7.5 draws a second is where 1x just keeps real time (8 frames a draw);
  // at 4x that takes 32 a draw, and slower draws fall behind in proportion.
  const Case cases[] = {
      {1.0, 1.0 / 60.0, 120}, {4.0, 1.0 / 60.0, 480}, {0.25, 1.0 / 60.0, 30}, {0.5, 1.0 / 30.0, 60},
      {2.0, 1.0 / 10.0, 240}, {4.0, 1.0 / 7.5, 480},  {1.0, 1.0 / 4.0, 64},   {4.0, 1.0 / 4.0, 256},
  };
  for (const Case& c : cases) {
    const Clock::time_point start{};
    Clock::time_point now = start;
    DesktopPacing pacing(std::nullopt, start);
    pacing.setSpeed(c.speed);
    pacing.take(now, 0);  // the first take owes one frame
    EXPECT_NEAR(framesOver(pacing, now, 2.0, c.drawEvery), c.frames, 1) << c.speed << "x every " << c.drawEvery;
  }
}

TEST(ReplayPacing, PausedRunsNoFrameAndOwesNothingForTheTimePaused) {
  const Clock::time_point start{};
  Clock::time_point now = start;
  DesktopPacing pacing(std::nullopt, start);
  pacing.take(now, 0);
  EXPECT_NEAR(framesOver(pacing, now, 1.0, 1.0 / 60.0), 60, 1);
  pacing.setPaused(true);
  EXPECT_EQ(framesOver(pacing, now, 5.0, 1.0 / 60.0), 0);
  pacing.setPaused(false);
  // No burst of the five seconds paused: the first draw after owes one frame.
  EXPECT_LE(framesOver(pacing, now, 1.0 / 60.0, 1.0 / 60.0), 1);
  EXPECT_NEAR(framesOver(pacing, now, 1.0, 1.0 / 60.0), 60, 1);
}

TEST(ReplayPacing, AFrameLimitCapsEveryBatchAtAnySpeed) {
  const Clock::time_point start{};
  Clock::time_point now = start;
  DesktopPacing pacing(100L, start);
  pacing.setSpeed(4.0);
  long run = 0;
  for (int i = 0; i < 200; ++i) {
    now += std::chrono::milliseconds(100);
    if (const auto batch = pacing.take(now, run)) run += batch->frames;
  }
  EXPECT_EQ(run, 100);
}

InputEvent key(Key k) {
  InputEvent e;
  e.type = InputEventType::KeyDown;
  e.key = k;
  return e;
}

TEST(ReplayControlsKeys, PauseSpeedViewAndLeave) {
  ReplayControls c(1.0);
  const glm::vec2 drawable(1280, 720);
  EXPECT_TRUE(c.handle(key(Key::Space), drawable));
  EXPECT_TRUE(c.paused());
  InputEvent held = key(Key::P);
  held.repeat = true;  // a key held down pauses once
  c.handle(held, drawable);
  EXPECT_TRUE(c.paused());
  c.handle(key(Key::P), drawable);
  EXPECT_FALSE(c.paused());
  for (int i = 0; i < 6; ++i) c.handle(key(Key::Plus), drawable);
  EXPECT_EQ(c.speed(), 4.0);  // the fastest stays the fastest
  for (int i = 0; i < 6; ++i) c.handle(key(Key::LeftBracket), drawable);
  EXPECT_EQ(c.speed(), 0.25);
  c.handle(key(Key::RightBracket), drawable);
  EXPECT_EQ(c.speed(), 0.5);
  // The recorded view, the three start views, and round again.
  const int views[] = {0, 1, 2, ReplayControls::kRecordedView};
  for (const int v : views) {
    c.handle(key(Key::C), drawable);
    EXPECT_EQ(c.view(), v);
  }
  // The game's own keys are not the controls'.
  EXPECT_FALSE(c.handle(key(Key::W), drawable));
  EXPECT_FALSE(c.handle(key(Key::F3), drawable));
  EXPECT_FALSE(c.leaveAsked());
  c.handle(key(Key::Escape), drawable);
  EXPECT_TRUE(c.leaveAsked());
}

TEST(ReplayControlsBar, ATapOnTheBarPressesItsButtonInAnUprightWindowToo) {
  for (const glm::vec2 drawable : {glm::vec2(1280, 720), glm::vec2(720, 1280), glm::vec2(1920, 1080)}) {
    Engine engine;
    ReplayControls c(1.0);
    RenderList list;
    list.canvas.minimumSize = {720.0f, 720.0f};
    c.draw(list, engine, drawable);
    const glm::vec2 canvas = canvasSize(list.canvas, drawable);
    ASSERT_TRUE(c.drawn());
    const ReplayControls::Layout l = *c.drawn();
    EXPECT_GT(l.bar.y + l.bar.h, canvas.y - 40.0f);  // along the bottom: no button of the game's is there
    EXPECT_GE(l.bar.x, 0.0f) << drawable.x;
    EXPECT_LE(l.bar.x + l.bar.w, canvas.x) << drawable.x;
    auto tap = [&](const UiRect& r, InputEventType type = InputEventType::FingerUp) {
      InputEvent e;
      e.type = type;
      e.position = glm::vec2(r.x + r.w * 0.5f, r.y + r.h * 0.5f) / canvas;
      return c.handle(e, drawable);
    };
    EXPECT_TRUE(tap(l.faster, InputEventType::FingerDown));
    EXPECT_EQ(c.speed(), 1.0);  // a press acts as it is let go
    EXPECT_TRUE(tap(l.faster));
    EXPECT_EQ(c.speed(), 2.0);
    EXPECT_TRUE(tap(l.pause, InputEventType::MouseUp));
    EXPECT_TRUE(c.paused());
    EXPECT_TRUE(tap(l.view));
    EXPECT_EQ(c.view(), 0);
    // Above the bar the game's screen is left alone (and deaf: it is a replay).
    EXPECT_FALSE(tap({canvas.x * 0.5f, canvas.y * 0.3f, 1.0f, 1.0f}));
    EXPECT_TRUE(tap(l.leave));
    EXPECT_TRUE(c.leaveAsked());
  }
}

}  // namespace
}  // namespace vt::desktop_test
