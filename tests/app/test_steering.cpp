// Steering with keys, as a player holds them, on the real rider in the ride
// scene built from the shipped content: how far a hold carries it across
// the lanes.

#include <cmath>

#include <gtest/gtest.h>

#include "core/player_settings.h"
#include "core/steering_sensitivity.h"
#include "platform/engine/engine.h"
#include "platform/engine/steering_tilt.h"
#include "platform/storage/preference_store.h"
#include "ride/motobicle_script.h"
#include "scenes/game_scenes.h"
#include "scenes/scene_list.h"

namespace vt {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kLane = 4.0f;  // the middle lane's centre to either neighbour's, about

std::shared_ptr<const Content> shippedContent() {
  static const std::shared_ptr<const Content> content = std::make_shared<const Content>(loadContent(VT_CONTENT_DIR));
  return content;
}

// Lanes crossed by holding one steering key for `hold` seconds and letting
// go, once the tilt has fallen back and the lean has settled.
float lanesMoved(int vehicle, float startX, float hold, int direction, int32_t sensitivityPercent) {
  const auto content = shippedContent();
  Engine engine(EngineConfig{{}, 11});
  setUpGame(engine, content);
  PreferenceStore& prefs = PreferenceStore::of(engine);
  prefs.setInt("solanchoi", 3);  // past the first rides' tutorial, which holds the ride
  // Written as it stands, as a hand-edited store might hold it.
  if (sensitivityPercent >= 0) prefs.setInt(player_settings::kSteeringSensitivity.key, sensitivityPercent);
  EXPECT_TRUE(startRide(engine, content, vehicle, 0));
  GameObject* moto = engine.find("Moto");
  MotobicleScript* rider = moto->getComponent<MotobicleScript>();
  rider->isBonus = true;  // traffic may not end or push the ride
  rider->numberLife = 1000;
  SteeringTilt steering;
  auto frame = [&](int keys) {
    steering.setKeys(keys);
    engine.input().acceleration = {steering.step(kFrame, 0.0f, steeringSensitivity(prefs)), 0.0f, -1.0f};
    engine.runFrame(kFrame);
  };
  glm::vec3 start = moto->transform().position();
  start.x = startX;
  moto->transform().setPosition(start);
  for (int i = 0; i < 130; ++i) frame(0);  // out of the start delay
  const float x0 = moto->transform().position().x;
  const int held = static_cast<int>(std::lround(hold / kFrame));
  for (int i = 0; i < held; ++i) frame(direction);
  for (int i = 0; i < 90; ++i) frame(0);
  EXPECT_FALSE(rider->die);
  return (moto->transform().position().x - x0) * static_cast<float>(direction) / kLane;
}

TEST(Steering, AHoldMovesTheRiderInProportionAndHalfASecondAboutOneLane) {
  const struct {
    int vehicle;
    float startX;  // the middle lane is at -0.5, the outer ones at -4.5 and 3.7
    float hold;    // s
    int direction;
    int32_t sensitivity;  // percent stored; -1: none
    float least, most;    // lanes
  } cases[] = {
      // A tap moves a little, and visibly.
      {0, -0.5f, 0.1f, 1, 100, 0.02f, 0.15f},
      {24, -0.5f, 0.1f, -1, 100, 0.02f, 0.15f},
      // Half a second is about one lane: from the middle, never the barrier.
      {0, -0.5f, 0.5f, 1, 100, 0.75f, 1.3f},
      {0, -0.5f, 0.5f, -1, -1, 0.75f, 1.3f},
      {12, -0.5f, 0.5f, 1, 100, 0.75f, 1.3f},
      {24, -0.5f, 0.5f, -1, 100, 0.75f, 1.3f},
      // The sensitivity scales it: half as far at 50; at 200, from an outer
      // lane, never past the other outer one.
      {0, -0.5f, 0.5f, 1, 50, 0.35f, 0.65f},
      {0, -4.5f, 0.5f, 1, 200, 1.4f, 2.0f},
      {24, 3.7f, 0.5f, -1, 200, 1.4f, 2.0f},
      // A stored value outside 50..200 reads as the default, as every setting's does.
      {0, -0.5f, 0.5f, 1, 1000, 0.75f, 1.3f},
      {0, -0.5f, 0.5f, 1, 10, 0.75f, 1.3f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("vehicle " + std::to_string(c.vehicle) + " from x " + std::to_string(c.startX) + ", " +
                 std::to_string(c.hold) + " s at " + std::to_string(c.sensitivity) + "%");
    const float lanes = lanesMoved(c.vehicle, c.startX, c.hold, c.direction, c.sensitivity);
    EXPECT_GE(lanes, c.least);
    EXPECT_LE(lanes, c.most);
  }
}

}  // namespace
}  // namespace vt
