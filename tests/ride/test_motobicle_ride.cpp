#include <cmath>

#include <gmock/gmock.h>

#include "ride_fixture.h"

namespace vt::test {
namespace {

using ::testing::DoubleNear;
using ::testing::ElementsAre;
using Phase = TouchPhase;
using Kind = RecordingAudio::Kind;

TEST(RiderThrottle, StepsOfThreeUpToTheTopAndDownToTheFloor) {
  struct Case {
    const char* name;
    float speedMax, speed;
    bool held;
    int frames;
    float after;
  };
  const Case cases[] = {
      {"held below the top", 200, 199, true, 1, 202},
      {"held past the top", 200, 199, true, 2, 202},
      {"released at 300", 300, 300, false, 50, 150},
      {"released past the floor", 300, 300, false, 80, 150},
      {"released below the floor", 300, 100, false, 30, 100},
      {"released just above the floor", 300, 151, false, 5, 148},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RideScene s;
    s.rider->speedMax = c.speedMax;
    s.rider->speed = c.speed;
    s.frames(c.frames, c.held ? std::vector{Phase::Stationary} : std::vector<Phase>{});
    EXPECT_FLOAT_EQ(s.rider->speed, c.after);
  }
}

TEST(RiderThrottle, ExhaustShowsWhileAcceleratingAndGoesWhenSlowing) {
  RideScene s;
  s.rider->speed = 200;
  GameObject* smoke = s.child("khoiOngXa");
  s.frame({Phase::Began});
  EXPECT_TRUE(smoke->activeSelf());
  s.frame();
  EXPECT_FALSE(smoke->activeSelf());
}

// The flag runs through the touches in order: the last one that says anything wins.
TEST(RiderThrottle, TouchListDecidesByItsLastTouch) {
  struct Case {
    const char* name;
    std::vector<Phase> fingers;
    float after;  // from 200
  };
  const Case cases[] = {
      {"one begins, another ends", {Phase::Began, Phase::Ended}, 197},
      {"held, second lifted", {Phase::Stationary, Phase::Ended}, 197},
      {"lifted, second held", {Phase::Ended, Phase::Moved}, 203},
      {"held, second cancelled", {Phase::Stationary, Phase::Canceled}, 203},
      {"only a cancelled touch", {Phase::Canceled}, 197},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RideScene s;
    s.rider->speed = 200;
    s.frame(c.fingers);
    EXPECT_FLOAT_EQ(s.rider->speed, c.after);
  }
}

TEST(RiderThrottle, BeganAndEndedInOneFrameStartsAndPausesTheAccelerateSound) {
  RideScene s;
  s.frame();
  s.frame({Phase::Began, Phase::Ended});
  EXPECT_THAT(s.soundsThisFrame(*s.tangToc), ElementsAre(Kind::Play, Kind::Pause));
  EXPECT_THAT(s.soundsThisFrame(*s.startSound), ElementsAre(Kind::Play));  // a new touch while alive
}

TEST(RiderStartDelay, NoMoveOrLeanUntilTwoButDistanceAndThrottleRun) {
  RideScene s;
  s.engine.input().acceleration.x = 1.0f;  // full tilt
  s.moto->transform().setPosition({0.0f, 0.0f, 2.5f});
  const glm::quat standing = s.moto->transform().rotation();
  s.frame({Phase::Stationary});
  EXPECT_EQ(s.rider->meter, 2);  // halves go to the even neighbour
  s.moto->transform().setPosition({0.0f, 0.0f, 3.5f});

  int frames = 1;
  while (s.rider->timeDelay < 2.0f) {
    EXPECT_TRUE(s.denBao->activeSelf());
    s.frame({Phase::Stationary});
    ++frames;
    if (s.rider->timeDelay >= 2.0f) break;
    EXPECT_EQ(s.moto->transform().position(), glm::vec3(0.0f, 0.0f, 3.5f));
    EXPECT_LT(glm::angle(s.moto->transform().rotation() * glm::inverse(standing)), 1e-5f);
    EXPECT_EQ(s.rider->meter, 4);
  }
  // One physics step of delay a frame, whatever the frame's length.
  EXPECT_NEAR(frames, 100, 1);
  EXPECT_FLOAT_EQ(s.rider->speed, 300);  // the throttle ran all along
  EXPECT_FALSE(s.denBao->activeSelf());
  // This frame already rode: forward along +z, sideways toward +x for a right tilt.
  EXPECT_GT(s.moto->transform().position().z, 3.5f);
  EXPECT_GT(s.moto->transform().position().x, 0.0f);
}

TEST(RiderStartDelay, StartSoundRepeatsAboutOnceASecondUntilThree) {
  RideScene s;
  std::vector<double> plays;
  for (int i = 0; i < 300; ++i) {  // 5 s; no touch, so no sound of a new touch
    s.frame();
    if (!s.soundsThisFrame(*s.startSound).empty()) plays.push_back(s.now());
  }
  // At start, then each time the clock is more than 1 s past the last, while
  // the delay is below 3 (150 frames).
  EXPECT_THAT(plays, ElementsAre(DoubleNear(kFrame, 1e-6), DoubleNear(1.0, kFrame), DoubleNear(2.0, 2 * kFrame)));
}

// Every riding frame ends at the ride height; only a two-wheeler leans.
TEST(RiderRiding, HeightAndLeanByVehicleType) {
  for (int32_t type : {0, 1}) {
    SCOPED_TRACE(type);
    RideScene s;
    s.rider->typeMoto = type;
    s.waitOutStartDelay();
    s.engine.input().acceleration.x = 0.5f;
    const glm::quat before = s.moto->transform().rotation();
    for (int i = 0; i < 60; ++i) {
      s.moto->transform().setPosition(s.moto->transform().position() + glm::vec3(0.0f, 0.3f, 0.0f));
      s.frame({Phase::Stationary});
      EXPECT_FLOAT_EQ(s.moto->transform().position().y, -0.7f);
    }
    const glm::quat after = s.moto->transform().rotation();
    if (type == 0) {
      // A roll about the line of travel (world +z) toward the lean target.
      const glm::quat target = eulerToQuat({2.0f * 0.5f * s.rider->tiltAngle, 90.0f, 0.0f});
      EXPECT_LT(glm::angle(after * glm::inverse(target)), glm::angle(before * glm::inverse(target)));
      EXPECT_NEAR(std::abs(glm::dot(after * glm::vec3(-1, 0, 0), glm::vec3(0, 0, 1))), 1.0f, 1e-4f);
    } else {
      EXPECT_EQ(after, before);
    }
  }
}

TEST(RiderRiding, PauseMenuHoldsTheVehicle) {
  RideScene s;
  s.waitOutStartDelay();
  s.pause->ispause = true;
  const glm::vec3 at = s.moto->transform().position();
  s.frames(10, {Phase::Stationary});
  EXPECT_EQ(s.moto->transform().position(), at);
}

TEST(RiderRiding, NothingRunsOutsidePlaying) {
  RideScene s;
  s.frame();
  s.manager->gameState = GameState::PAUSE;
  s.rider->speed = 200;
  s.moto->transform().setPosition({0.0f, 0.0f, 7.0f});
  s.frames(200, {Phase::Stationary});
  EXPECT_FLOAT_EQ(s.rider->speed, 200);
  EXPECT_EQ(s.rider->meter, 0);
  EXPECT_LT(s.rider->timeDelay, 0.1f);
}

// The threshold moves one segment on with each request, and a frame asks at
// most once however far past it the vehicle is.
TEST(RiderRoadRequest, OneRequestPerThresholdAndFrame) {
  RideScene s;
  s.rider->lenghtAddPath = 60.0f;  // first threshold at z > 10
  struct Step {
    float z;
    bool asks;
    float lenghtAddPath;
  };
  const Step steps[] = {
      {10.0f, false, 60.0f},   {10.5f, true, 160.0f},  {10.5f, false, 160.0f},
      {109.0f, false, 160.0f}, {500.0f, true, 260.0f}, {500.0f, true, 360.0f},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.z);
    s.moto->transform().setPosition({0.0f, 0.0f, step.z});  // held still by the start delay
    s.road->addAble = false;
    s.frame();
    EXPECT_EQ(s.road->addAble, step.asks);
    EXPECT_FLOAT_EQ(s.rider->lenghtAddPath, step.lenghtAddPath);
  }
}

}  // namespace
}  // namespace vt::test
