// The ride's pause menu as a script drives it on the shipped scenes: Escape
// and Enter, clicks by button name, then the arrows down to home.

#include <map>
#include <string>

#include <gtest/gtest.h>

#include "core/constant.h"
#include "core/game_manager.h"
#include "platform/engine/engine.h"
#include "platform/headless/headless_runner.h"
#include "platform/headless/script.h"
#include "platform/storage/preference_store.h"
#include "scenes/game_scenes.h"
#include "scenes/scene_list.h"

namespace vt {
namespace {

struct Seen {
  std::string scene;
  GameState state;
  float timeScale;
  float riderZ;
};

TEST(PauseFlow, KeysAndClicksPauseResumeReplayAndGoHome) {
  const auto content = std::make_shared<const Content>(loadContent(VT_CONTENT_DIR));
  Engine engine(EngineConfig{{}, 5});
  setUpGame(engine, content);
  PreferenceStore::of(engine).setInt(Constant::key_Solanchoi, 10);  // past the first rides' tutorial
  ASSERT_TRUE(startRide(engine, content, 0, 0));
  HeadlessRunner runner(engine);
  HeadlessRunner::Options options;
  options.frames = 400;
  options.script = parseScriptText(R"({"frame": 5, "touch": "down"}
{"frame": 150, "key": "escape"}
{"frame": 180, "key": "enter"}
{"frame": 210, "click": "pauseBt"}
{"frame": 230, "click": "btReplay"}
{"frame": 300, "key": "escape"}
{"frame": 320, "key": "down"}
{"frame": 321, "key": "down"}
{"frame": 322, "key": "enter"}
)",
                                   "pause.jsonl");
  std::map<long, Seen> seen;
  runner.afterFrame = [&](Engine& e) {
    const long frame = static_cast<long>(e.time().frameCount) - 1;
    const GameObject* moto = e.find("Moto");
    seen[frame] = {e.activeScene(), GameManager::instance(e)->gameState, e.time().timeScale,
                   moto ? moto->transform().position().z : 0.0f};
    return true;
  };
  runner.run(options);

  EXPECT_EQ(seen[150].state, GameState::PAUSE);
  EXPECT_EQ(seen[150].timeScale, 0.0f);
  EXPECT_EQ(seen[175].riderZ, seen[155].riderZ);   // the ride stands still
  EXPECT_EQ(seen[180].state, GameState::PLAYING);  // Enter took the resume button
  EXPECT_GT(seen[200].riderZ, seen[180].riderZ);
  EXPECT_EQ(seen[210].state, GameState::PAUSE);
  EXPECT_EQ(seen[232].scene, "GamePlayOto");
  EXPECT_EQ(seen[232].timeScale, 1.0f);
  EXPECT_LT(seen[232].riderZ, seen[229].riderZ);  // a fresh ride from the start
  EXPECT_EQ(seen[300].state, GameState::PAUSE);
  EXPECT_EQ(seen[325].scene, "Begin");
  EXPECT_EQ(seen[325].state, GameState::DEFAULT);
  EXPECT_EQ(seen[325].timeScale, 1.0f);
}

}  // namespace
}  // namespace vt
