#include "platform/render/render_scale.h"

#include <gtest/gtest.h>

#include <vector>

namespace vt::test {
namespace {

TEST(RenderScale, SoftwareRenderersAreToldByTheirName) {
  struct Case {
    const char* name;
    bool software;
  };
  for (const Case& c :
       {Case{"llvmpipe (LLVM 15.0.6, 256 bits)", true}, Case{"softpipe", true}, Case{"Google SwiftShader", true},
        Case{"Mesa Software Rasterizer", true}, Case{"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        Case{"AMD Radeon RX 6600", false}, Case{"unknown", false}}) {
    EXPECT_EQ(isSoftwareRenderer(c.name), c.software) << c.name;
  }
}

// Feeds `seconds` whole seconds of 60 frames, each taking `ms`; the scale
// has looked at each of them when it returns.
void ride(RenderScale& scale, double& clock, int seconds, double ms) {
  for (int s = 0; s < seconds; ++s) {
    for (int i = 0; i < 60; ++i) scale.frameDrawn(ms, clock + i / 60.0);
    clock += 1.0;
    scale.frameDrawn(ms, clock);  // the next second's first frame closes this one
  }
}

TEST(RenderScale, StepsDownWhileFramesRunLongAndBackUpOnlyWithRoomToSpare) {
  RenderScale scale(true);
  double clock = 0.0;
  ride(scale, clock, 1, 10.0);
  EXPECT_EQ(scale.value(), 1.0f);
  ride(scale, clock, 2, 30.0);  // two long seconds: two steps down
  EXPECT_EQ(scale.value(), 0.75f);
  ride(scale, clock, 10, 30.0);
  EXPECT_EQ(scale.value(), RenderScale::kSmallest);  // and no further

  // 13 ms at 0.5 would be 20 ms at 0.625, over the budget; 10 ms would be
  // 15.6 ms, inside it but with too little to spare: it stays either way.
  ride(scale, clock, 5, 13.0);
  EXPECT_EQ(scale.value(), 0.5f);
  ride(scale, clock, 5, 10.0);
  EXPECT_EQ(scale.value(), 0.5f);
  // 8 ms would be 12.5 ms one step up: it grows, but only after two such seconds.
  ride(scale, clock, 1, 8.0);
  EXPECT_EQ(scale.value(), 0.5f);
  ride(scale, clock, 2, 8.0);
  EXPECT_EQ(scale.value(), 0.625f);
}

// Until five frames do not all run long, every five that do take it as far
// down as the fastest of them says (the step nearest the size that would
// just fit); after that it moves a step a second as above.
TEST(RenderScale, StartsOutByTheCostOfItsFirstFrames) {
  struct Case {
    std::vector<double> frames;
    float settled;
  };
  const std::vector<double> fit(5, 10.0);
  auto then = [](std::vector<double> a, const std::vector<double>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  for (const Case& c : {
           Case{fit, 1.0f},
           // A window's first frames make their texts: slow ones among fast say nothing.
           Case{{40.0, 40.0, 40.0, 12.0, 40.0}, 1.0f},
           Case{then({17.0, 17.0, 18.0, 17.0, 17.0}, fit), 0.875f},  // just over: one step
           // 30 ms at full size aims at 0.75; 18 there aims at 0.72: a step more.
           Case{then(then({30.0, 31.0, 30.0, 33.0, 35.0}, {18.0, 18.0, 18.0, 18.0, 18.0}), fit), 0.625f},
           Case{{60.0, 60.0, 60.0, 60.0, 60.0}, RenderScale::kSmallest},
       }) {
    RenderScale scale(true);
    double clock = 0.0;
    for (const double ms : c.frames) scale.frameDrawn(ms, clock += 1.0 / 60.0);
    EXPECT_EQ(scale.value(), c.settled) << c.frames.front();
    // Settled, it waits for a second that ran long before it steps down again.
    for (int i = 0; i < 5; ++i) scale.frameDrawn(40.0, clock += 1.0 / 60.0);
    EXPECT_EQ(scale.value(), c.settled) << c.frames.front();
  }
}

TEST(RenderScale, FixedByHandOrOnAGpuItStaysPut) {
  RenderScale gpu(false);
  double clock = 0.0;
  ride(gpu, clock, 5, 40.0);
  EXPECT_EQ(gpu.value(), 1.0f);

  RenderScale software(true);
  software.fix(0.8f);  // snapped to a step
  EXPECT_EQ(software.value(), 0.75f);
  ride(software, clock, 5, 40.0);
  EXPECT_EQ(software.value(), 0.75f);
  software.fix(0.1f);
  EXPECT_EQ(software.value(), 0.5f);
  software.fix(std::nullopt);  // automatic again, from full size
  EXPECT_EQ(software.value(), 1.0f);
  ride(software, clock, 2, 40.0);
  EXPECT_LT(software.value(), 1.0f);
}

// Applied before every drawn frame: an automatic scale must go on adapting,
// a setting fixes it and hands it back, and a scale given by hand outlasts both.
TEST(RenderScaleChoice, FollowsTheSettingOnlyWhenItChangesAndYieldsToAScaleByHand) {
  RenderScale scale(true);
  RenderScaleChoice choice;
  double clock = 0.0;
  auto rideFollowing = [&](int seconds, double ms, int32_t setting) {
    for (int s = 0; s < seconds; ++s) {
      for (int i = 0; i <= 60; ++i) {
        choice.apply(scale, setting);
        scale.frameDrawn(ms, clock + i / 60.0);
      }
      clock += 1.0;
    }
  };
  rideFollowing(3, 30.0, 0);
  EXPECT_LT(scale.value(), 1.0f);  // still adapting
  EXPECT_TRUE(scale.adaptive());
  rideFollowing(1, 30.0, 75);
  EXPECT_TRUE(scale.fixed());
  EXPECT_EQ(scale.value(), 0.75f);
  rideFollowing(1, 30.0, 30);  // not a share the window draws at: automatic again
  EXPECT_TRUE(scale.adaptive());

  RenderScale byHandScale(true);
  RenderScaleChoice byHand(0.5f);
  for (const int32_t setting : {0, 100, 75}) {
    byHand.apply(byHandScale, setting);
    EXPECT_TRUE(byHandScale.fixed());
    EXPECT_EQ(byHandScale.value(), 0.5f);
  }
}

}  // namespace
}  // namespace vt::test
