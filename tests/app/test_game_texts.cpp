// Loading the content checks lang/en.toml against the game's list of text
// keys; this keeps the list whole: every label every scene builds shows a
// key on it.

#include <algorithm>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/services/translated_label.h"
#include "scenes/game_scenes.h"
#include "scenes/game_texts.h"
#include "scenes/scene_list.h"

namespace vt {
namespace {

TEST(GameTexts, EveryLabelOfEverySceneShowsAListedKey) {
  const auto content = std::make_shared<const Content>(loadContent(VT_CONTENT_DIR));
  const auto keys = gameTextKeys();
  Engine probe;
  setUpGame(probe, content);
  std::set<std::string> seen;
  for (const std::string& scene : probe.sceneNames()) {
    SCOPED_TRACE("scene " + scene);
    Engine engine(EngineConfig{{}, 1});
    setUpGame(engine, content);
    ASSERT_TRUE(engine.loadSceneNow(scene));
    engine.runFrame(1.0f / 60.0f);
    for (GameObject* object : engine.allObjects()) {
      const TranslatedLabel* label = object->getComponent<TranslatedLabel>();
      if (!label) continue;
      seen.insert(label->key);
      EXPECT_NE(std::find(keys.begin(), keys.end(), label->key), keys.end())
          << object->name() << " shows \"" << label->key << "\", which gameTextKeys() lacks";
    }
  }
  EXPECT_GT(seen.size(), 40u) << "the scenes' labels were not found";
}

}  // namespace
}  // namespace vt
