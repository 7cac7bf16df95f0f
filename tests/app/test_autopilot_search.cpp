// The bot's shortcuts (plans left once they cannot win, the lifted throttle
// worked out only when it is weighed, what is kept from frame to frame)
// must never change what it does: ridden side by side on one engine, the
// bot and its exhaustive reference give the same input on every frame.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/vec3.hpp>

#include "app/autopilot.h"
#include "platform/engine/engine.h"
#include "platform/engine/input.h"
#include "platform/storage/preference_store.h"
#include "ride/motobicle_script.h"
#include "scenes/game_scenes.h"
#include "scenes/scene_list.h"

namespace vt {
namespace {

std::shared_ptr<const Content> shippedContent() {
  static const std::shared_ptr<const Content> content = std::make_shared<const Content>(loadContent(VT_CONTENT_DIR));
  return content;
}

TEST(AutopilotSearch, ShortcutsChooseAsTheExhaustiveSearchOnEveryFrame) {
  // Two minutes of each ride: the traffic thickens after 20 s, power-ups and
  // lifted throttles come up; a vehicle that leans and one that does not.
  struct Case {
    uint64_t seed;
    int vehicle;
  };
  for (const Case c : {Case{1, 0}, Case{2, 0}, Case{5, 5}}) {
    SCOPED_TRACE("seed " + std::to_string(c.seed) + ", vehicle " + std::to_string(c.vehicle));
    Engine engine(EngineConfig{{}, c.seed});
    setUpGame(engine, shippedContent());
    PreferenceStore::of(engine).setInt("solanchoi", 3);  // past the first rides' tutorial
    ASSERT_TRUE(startRide(engine, shippedContent(), c.vehicle, 0));

    Autopilot bot;
    Autopilot reference(Autopilot::Search::kExhaustive);
    TouchTracker touches, referenceTouches;
    std::vector<Touch> referenceSeen;  // the reference's touches go nowhere
    glm::vec3 tilt{0.0f, 0.0f, -1.0f}, referenceTilt = tilt;
    int lifted = 0;
    for (int frame = 0; frame < 7200; ++frame) {
      bot.drive(engine, touches, tilt);
      reference.drive(engine, referenceTouches, referenceTilt);
      ASSERT_EQ(touches.isDown(0), referenceTouches.isDown(0)) << "frame " << frame;
      ASSERT_EQ(tilt.x, referenceTilt.x) << "frame " << frame;
      if (!touches.isDown(0)) ++lifted;
      touches.beginFrame(engine.input().touches);
      referenceTouches.beginFrame(referenceSeen);
      engine.input().acceleration = tilt;
      engine.runFrame(1.0f / 60.0f);
    }
    // The rides were ridden, not lost at the start, and lifted the finger at times.
    const GameObject* moto = engine.find("Moto");
    ASSERT_NE(moto, nullptr);
    EXPECT_FALSE(moto->getComponent<MotobicleScript>()->die);
    EXPECT_GT(lifted, 0);
  }
}

}  // namespace
}  // namespace vt
