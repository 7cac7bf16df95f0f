#include "engine_fixture.h"
#include "platform/engine/frame_pacer.h"

namespace vt::test {
namespace {

using ::testing::ElementsAre;

class Timers final : public Component {
  VT_COMPONENT(Timers)
 public:
  void Once() { onceAt.push_back(frame()); }
  void Tick() { tickAt.push_back(frame()); }
  void CancelSelf() {
    ++selfCancelCalls;
    cancelInvoke(&Timers::CancelSelf);
  }
  void Relay() { invoke(&Timers::Once, 0.5f); }  // schedules from inside a call
  long frame() const { return static_cast<long>(engine().time().frameCount); }
  std::vector<long> onceAt, tickAt;
  int selfCancelCalls = 0;
};

TEST(Scheduler, InvokeRepeatCancelAndTimeScaleZero) {
  Engine e;
  Timers& t = e.createObject("T").addComponent<Timers>();
  t.invoke(&Timers::Once, 0.5f);
  t.invokeRepeating(&Timers::Tick, 1.0f, 1.0f);
  EXPECT_TRUE(t.isInvoking(&Timers::Once));
  runFrames(e, 30);
  EXPECT_THAT(t.onceAt, ElementsAre(30));  // 0.5 s at 60 frames a second
  EXPECT_FALSE(t.isInvoking(&Timers::Once));
  runFrames(e, 90);
  EXPECT_THAT(t.tickAt, ElementsAre(60, 120));
  // Game time stands still at time scale 0, so do the timers.
  e.setTimeScale(0.0f);
  runFrames(e, 600);
  EXPECT_THAT(t.tickAt, ElementsAre(60, 120));
  e.setTimeScale(1.0f);
  runFrames(e, 60);
  EXPECT_THAT(t.tickAt, ElementsAre(60, 120, 780));
  t.cancelInvoke(&Timers::Tick);
  EXPECT_FALSE(t.isInvoking(&Timers::Tick));
  runFrames(e, 120);
  EXPECT_EQ(t.tickAt.size(), 3u);
}

TEST(Scheduler, AnOperationScheduledByACallFiresInItsTime) {
  Engine e;
  Timers& t = e.createObject("T").addComponent<Timers>();
  t.invoke(&Timers::Relay, 1.0f);
  t.invoke(&Timers::Tick, 2.0f);
  runFrames(e, 150);
  EXPECT_THAT(t.onceAt, ElementsAre(90));
  EXPECT_THAT(t.tickAt, ElementsAre(120));
}

TEST(Scheduler, CancellingFromInsideTheCallStopsTheRepeat) {
  Engine e;
  Timers& t = e.createObject("T").addComponent<Timers>();
  t.invokeRepeating(&Timers::CancelSelf, 0.1f, 0.1f);
  runFrames(e, 120);
  EXPECT_EQ(t.selfCancelCalls, 1);
}

TEST(Scheduler, InvokesDieWithTheirComponent) {
  Engine e;
  GameObject& o = e.createObject("T");
  o.addComponent<Timers>().invokeRepeating(&Timers::Tick, 0.1f, 0.1f);
  EXPECT_EQ(e.scheduledOperationCount(), 1u);
  e.destroy(o);
  runFrames(e, 60);  // would touch freed memory under the sanitizers if kept
  EXPECT_EQ(e.scheduledOperationCount(), 0u);
}

// Writes the frame phase in which each step of its routine ran.
class Sequencer final : public Component {
  VT_COMPONENT(Sequencer)
 public:
  void Update() override { phase = "update"; }
  void LateUpdate() override { phase = "late"; }
  Routine Waits() {
    steps.push_back("began@" + std::to_string(frame()));
    co_await seconds(0.5f);
    steps.push_back("0.5s@" + std::to_string(frame()) + ":" + phase);
    co_await nextFrame();
    steps.push_back("next@" + std::to_string(frame()) + ":" + phase);
    co_await endOfFrame();
    steps.push_back("end@" + std::to_string(frame()) + ":" + phase);
  }
  Routine Forever() {
    for (;;) {
      co_await seconds(0.1f);
      ++foreverTicks;
    }
  }
  long frame() const { return static_cast<long>(engine().time().frameCount); }
  std::string phase = "none";
  std::vector<std::string> steps;
  int foreverTicks = 0;
};

TEST(Routines, WaitsCountGameTimeAndTheEndOfFrameComesAfterLateUpdate) {
  Engine e;
  Sequencer& s = e.createObject("S").addComponent<Sequencer>();
  runFrames(e, 1);
  s.startRoutine(s.Waits());  // runs at once up to its first wait
  EXPECT_THAT(s.steps, ElementsAre("began@1"));
  e.setTimeScale(0.0f);
  runFrames(e, 100);
  EXPECT_EQ(s.steps.size(), 1u);
  e.setTimeScale(1.0f);
  runFrames(e, 40);
  EXPECT_THAT(s.steps, ElementsAre("began@1", "0.5s@131:update", "next@132:update", "end@132:late"));
  EXPECT_EQ(e.runningRoutineCount(), 0u);
}

// A wait ends on its frame while another routine's waits come and go.
TEST(Routines, EachWaitEndsOnItsFrameBesideOthers) {
  Engine e;
  Sequencer& s = e.createObject("S").addComponent<Sequencer>();
  runFrames(e, 1);
  s.startRoutine(s.Forever());  // resumes at frames 7, 13, ... 31, 37
  runFrames(e, 2);
  s.startRoutine(s.Waits());
  runFrames(e, 40);
  EXPECT_THAT(s.steps, ElementsAre("began@3", "0.5s@33:update", "next@34:update", "end@34:late"));
}

TEST(Routines, StopByHandleAndWhenHiddenOrDestroyed) {
  Engine e;
  GameObject& o = e.createObject("S");
  Sequencer& s = o.addComponent<Sequencer>();
  RoutineHandle h = s.startRoutine(s.Forever());
  runFrames(e, 60);
  EXPECT_EQ(s.foreverTicks, 10);
  s.stopRoutine(h);
  runFrames(e, 60);
  EXPECT_EQ(s.foreverTicks, 10);

  s.startRoutine(s.Forever());
  o.setActive(false);
  o.setActive(true);
  runFrames(e, 60);
  EXPECT_EQ(s.foreverTicks, 10);  // hiding stopped it for good
  EXPECT_FALSE(bool(([&] {
    o.setActive(false);
    return s.startRoutine(s.Forever());
  })()));
  o.setActive(true);

  // Also after another routine of the same component ended by itself.
  s.startRoutine(s.Waits());
  s.startRoutine(s.Forever());
  runFrames(e, 60);
  EXPECT_EQ(s.steps.back().substr(0, 4), "end@");
  const int ticks = s.foreverTicks;
  o.setActive(false);
  o.setActive(true);
  runFrames(e, 60);
  EXPECT_EQ(s.foreverTicks, ticks);

  s.startRoutine(s.Forever());
  EXPECT_EQ(e.runningRoutineCount(), 1u);
  e.destroy(o);
  runFrames(e, 1);
  EXPECT_EQ(e.runningRoutineCount(), 0u);
}

TEST(Time, DeltaTimeFollowsTheScaleAndTheClockSumsIt) {
  Engine e;
  e.runFrame(0.1f);
  e.setTimeScale(0.5f);
  e.runFrame(0.1f);
  EXPECT_FLOAT_EQ(e.time().deltaTime, 0.05f);
  EXPECT_FLOAT_EQ(e.time().unscaledDeltaTime, 0.1f);
  EXPECT_NEAR(e.time().time, 0.15, 1e-6);
  EXPECT_FLOAT_EQ(e.time().fixedDeltaTime, 0.02f);
}

// Wall time between draws in, game frames out: over a second of drawing, at
// any rate down to the catch-up cap, the game runs 60 frames; beyond the cap
// the time is let go instead of paid back later.
TEST(FramePacer, GameFramesFollowRealTimeUpToTheCatchUpCap) {
  struct Case {
    const char* what;
    std::vector<double> gaps;  // wall seconds before each draw after the first
    long frames;               // game frames run, the first draw's one included
    int lastBatch;
  };
  const double f = 1.0 / 60.0;
  const Case cases[] = {
      {"a draw per frame", std::vector<double>(60, f), 61, 1},
      {"11 draws a second", std::vector<double>(11, 1.0 / 11.0), 61, 6},
      {"a fast machine owes nothing in between", {f / 3, f / 3, f / 3}, 2, 1},
      {"a stall of 2 s runs 8 frames, not 120", {2.0, f}, 10, 1},
  };
  for (const Case& c : cases) {
    FramePacer pacer(f, 8);
    long frames = pacer.take(0.0);
    int batch = 0;
    for (double gap : c.gaps) {
      batch = pacer.take(gap);
      frames += batch;
    }
    EXPECT_EQ(frames, c.frames) << c.what;
    EXPECT_EQ(batch, c.lastBatch) << c.what;
  }
  FramePacer pacer(f, 8);
  pacer.take(0.0);
  pacer.take(f / 4);
  EXPECT_NEAR(pacer.untilNextFrame(), 0.75 * f, 1e-9);
}

}  // namespace
}  // namespace vt::test
