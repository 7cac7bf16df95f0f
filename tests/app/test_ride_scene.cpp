// The ride scene as the game builds it from the shipped content: a minute
// of riding with the finger held lays the road without a gap and keeps
// traffic around the rider.

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "core/game_manager.h"
#include "platform/engine/engine.h"
#include "platform/storage/preference_store.h"
#include "ride/motobicle_script.h"
#include "scenes/game_scenes.h"
#include "scenes/scene_list.h"
#include "world/car_script.h"
#include "world/path_script.h"

namespace vt {
namespace {

std::shared_ptr<const Content> shippedContent() {
  static const std::shared_ptr<const Content> content = std::make_shared<const Content>(loadContent(VT_CONTENT_DIR));
  return content;
}

TEST(RideScene, AMinuteWithTheFingerHeldLaysTheRoadWithoutAGapAndKeepsTrafficNear) {
  const auto content = shippedContent();
  Engine engine(EngineConfig{{}, 3});
  setUpGame(engine, content);
  PreferenceStore::of(engine).setInt("solanchoi", 3);  // past the first rides' tutorial, which holds the ride
  ASSERT_TRUE(startRide(engine, content, 0, 0));
  ASSERT_EQ(GameManager::instance(engine)->gameState, GameState::PLAYING);
  GameObject* moto = engine.find("Moto");
  ASSERT_NE(moto, nullptr);
  MotobicleScript* rider = moto->getComponent<MotobicleScript>();
  rider->numberLife = 1000000;  // the test rides blind: traffic may not end it
  rider->isBonus = true;        // nor may anything else that counts lives
  TouchTracker touches;
  touches.fingerDown(0, {0.5f, 0.5f});
  const float half = content->ride.lenghtPath / 2;
  int framesWithTrafficNear = 0;
  float lastZ = moto->transform().position().z;
  for (int frame = 0; frame < 3600; ++frame) {
    touches.beginFrame(engine.input().touches);
    engine.runFrame(1.0f / 60.0f);
    ASSERT_FALSE(rider->die) << "frame " << frame;
    const float z = moto->transform().position().z;
    ASSERT_GE(z, lastZ);
    lastZ = z;
    // Some laid segment lies under the rider, and the road goes on about a
    // segment's length ahead of it (the streamer may lay a frame after the
    // rider asks).
    bool under = false, ahead = false;
    engine.forEachActive<PathScript>([&](PathScript& p) {
      const float pz = p.transform().position().z;
      under |= pz - half <= z && z <= pz + half;
      ahead |= pz + half >= z + 0.9f * content->ride.lenghtPath;
    });
    ASSERT_TRUE(under) << "no road under the rider at z " << z << ", frame " << frame;
    ASSERT_TRUE(ahead || frame < 2) << "the road ends less than a segment ahead at z " << z << ", frame " << frame;
    int near = 0;
    engine.forEachActive<CarScript>([&](CarScript& c) {
      const float dz = c.transform().position().z - z;
      if (dz > -10.0f && dz < 300.0f) ++near;
    });
    if (near >= 3) ++framesWithTrafficNear;
  }
  EXPECT_GT(lastZ, 3000.0f);  // a minute at full throttle
  EXPECT_GT(rider->speed, 200.0f);
  EXPECT_GT(framesWithTrafficNear, 3000) << "traffic around the rider most of the time";
}

TEST(RideScene, StartingTheRideChecksTheGaragesIndices) {
  const auto content = shippedContent();
  Engine engine(EngineConfig{{}, 1});
  setUpGame(engine, content);
  EXPECT_FALSE(startRide(engine, content, 25, 0));
  EXPECT_FALSE(startRide(engine, content, 0, 10));
  EXPECT_FALSE(startRide(engine, content, -1, 0));
  ASSERT_TRUE(startRide(engine, content, 24, 9));
  EXPECT_EQ(GameManager::instance(engine)->carIndexNow, 24);
  EXPECT_EQ(GameManager::instance(engine)->bgIndexNow, 9);
  EXPECT_EQ(engine.find("Moto")->getComponent<MotobicleScript>()->speedMax, content->motorbikes[24].speedMax);
}

// However hard the phone is tilted, the rider meets the barrier at the road's
// edge and the run ends there; it never comes out on the far side.
TEST(RideScene, NoTiltCarriesTheRiderThroughABarrier) {
  const auto content = shippedContent();
  const struct {
    int vehicle;
    float tilt;  // g; the sensor's range is 8
  } cases[] = {{0, 6.0f}, {0, -6.0f}, {24, 8.0f}, {24, -1000.0f}, {12, 3.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE("vehicle " + std::to_string(c.vehicle) + ", tilt " + std::to_string(c.tilt));
    Engine engine(EngineConfig{{}, 5});
    setUpGame(engine, content);
    PreferenceStore::of(engine).setInt("solanchoi", 3);  // past the first rides' tutorial, which holds the ride
    ASSERT_TRUE(startRide(engine, content, c.vehicle, 0));
    GameObject* moto = engine.find("Moto");
    ASSERT_NE(moto, nullptr);
    MotobicleScript* rider = moto->getComponent<MotobicleScript>();
    rider->isBonus = true;  // traffic cannot end it; only the barrier can
    // The move is swept at the next physics step (50 a second against 60
    // frames), so the rider stands at the barrier from then on.
    int frame = 0;
    for (; frame < 600 && !rider->die; ++frame) {
      engine.input().acceleration = {c.tilt, 0.0f, -1.0f};
      engine.runFrame(1.0f / 60.0f);
    }
    EXPECT_TRUE(rider->die) << "the barrier ends the run";
    EXPECT_EQ(GameManager::instance(engine)->gameState, GameState::GAMEOVER);
    for (int after = 0; after < 30; ++after, ++frame) {
      const float x = moto->transform().position().x;
      ASSERT_TRUE(x > -7.6f && x < 6.8f) << "the rider is beyond the barrier at x " << x << ", frame " << frame;
      engine.runFrame(1.0f / 60.0f);
    }
  }
}

// A hard tilt taken once riding has begun, with the finger held, from each
// frame of a whole cycle of physics steps against frames (six frames, five
// steps): every vehicle meets the barrier on either side, whatever the
// frame, and stays on the road's side of it.
TEST(RideScene, NoStartFrameLetsAHardTiltThroughABarrier) {
  struct Roster {
    TypeGame type;
    std::vector<int> vehicles;
  };
  const Roster rosters[] = {{TypeGame::MOTO, {0, 9, 16, 24}}, {TypeGame::CAR, {0, 24}}};
  constexpr int kFirstTiltFrame = 149;  // riding begins at frame 100
  constexpr int kCycle = 6;
  // The outer faces of the first background's barriers: the frame that
  // meets one may leave the rider in it, never out past it.
  struct {
    float left = -1e9f, right = 1e9f;
  } faces;
  for (const LookPart& b : shippedContent()->backgrounds[0].barriers) {
    if (b.pos.x < 0.0f) faces.left = std::max(faces.left, b.pos.x - 0.5f * b.size.x);
    if (b.pos.x > 0.0f) faces.right = std::min(faces.right, b.pos.x + 0.5f * b.size.x);
  }
  for (const Roster& roster : rosters) {
    auto content = std::make_shared<Content>(*shippedContent());
    content->settings.typeGame = static_cast<int32_t>(roster.type);
    for (int vehicle : roster.vehicles) {
      for (float tilt : {6.0f, -6.0f}) {
        for (int tiltFrame = kFirstTiltFrame; tiltFrame < kFirstTiltFrame + kCycle; ++tiltFrame) {
          SCOPED_TRACE((roster.type == TypeGame::MOTO ? "motorbike " : "car ") + std::to_string(vehicle) + ", tilt " +
                       std::to_string(tilt) + " from frame " + std::to_string(tiltFrame));
          Engine engine(EngineConfig{{}, 1});
          setUpGame(engine, content);
          PreferenceStore::of(engine).setInt("solanchoi", 9);
          ASSERT_TRUE(startRide(engine, content, vehicle, 0));
          MotobicleScript* rider = engine.find("Moto")->getComponent<MotobicleScript>();
          rider->isBonus = true;  // traffic cannot end it; only the barrier can
          TouchTracker touches;
          touches.fingerDown(0, {0.5f, 0.5f});
          int frame = 0;
          for (; frame < tiltFrame + 120 && !rider->die; ++frame) {
            engine.input().acceleration = {frame >= tiltFrame ? tilt : 0.0f, 0.0f, -1.0f};
            touches.beginFrame(engine.input().touches);
            engine.runFrame(1.0f / 60.0f);
          }
          EXPECT_TRUE(rider->die) << "still riding at frame " << frame;
          // Where the run ended: no part of the collider out past the barrier.
          const Transform& at = engine.find("Moto")->transform();
          const ColliderBox& box = vehicleRoster(*content)[static_cast<size_t>(vehicle)].collider;
          const glm::mat3 axes = glm::mat3_cast(at.rotation());
          const float centre = at.position().x + (axes * box.centre).x;
          float half = 0.0f;
          for (int i = 0; i < 3; ++i) half += std::abs(axes[i].x) * 0.5f * box.size[i];
          EXPECT_GT(centre - half, faces.left) << "out past the left barrier, frame " << frame;
          EXPECT_LT(centre + half, faces.right) << "out past the right barrier, frame " << frame;
        }
      }
    }
  }
}

}  // namespace
}  // namespace vt
