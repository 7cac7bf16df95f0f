// Every field a component declares in its field list reaches the dump under
// that component: in every scene the game registers, in a ride with traffic
// and coins, and for the components no scene makes, made on their own. The
// components covered are checked against every component class the game and
// the platform declare, so a new one cannot slip past.

#include <deque>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/engine/dump.h"
#include "platform/engine/engine.h"
#include "platform/storage/preference_store.h"
#include "platform/ui/ui.h"
#include "ride/ghost_rider.h"
#include "ride/rider_path_recorder.h"
#include "ride/setting_game.h"
#include "scenes/begin_scene.h"
#include "scenes/game_scenes.h"
#include "scenes/scene_list.h"
#include "screens/popup.h"
#include "services/test_share.h"

namespace vt {
namespace {

namespace fs = std::filesystem;

std::shared_ptr<const Content> shippedContent() {
  static const std::shared_ptr<const Content> content = std::make_shared<const Content>(loadContent(VT_CONTENT_DIR));
  return content;
}

void runFrames(Engine& engine, int frames, TouchTracker* touches = nullptr) {
  for (int i = 0; i < frames; ++i) {
    if (touches) touches->beginFrame(engine.input().touches);
    engine.runFrame(1.0f / 60.0f);
  }
}

// Checks the engine's dump against the field lists of its components and
// adds their class names to `checked`. A field missing from thousands of
// coins is told once. The objects frozen in place (coins left behind) show
// the fields they had, among the live ones in creation order.
void expectDeclaredFieldsDumped(const Engine& engine, std::set<std::string>& checked) {
  const nlohmann::json dump = dumpEngine(engine);
  // Objects left out of the dump on purpose (a ghost, which takes no part in
  // the ride) are not looked for in it.
  std::vector<GameObject*> objects = engine.allObjects();
  std::erase_if(objects, [](const GameObject* o) { return !o->inDump(); });
  const std::deque<FrozenObject>& frozen = engine.frozenObjects().inCreationOrder();
  ASSERT_EQ(dump["objects"].size(), objects.size() + frozen.size());
  std::set<std::string> missing;
  size_t live = 0;
  size_t still = 0;
  for (const nlohmann::json& entry : dump["objects"]) {
    if (still < frozen.size() &&
        (live == objects.size() || frozen[still].sequence < objects[live]->creationSequence())) {
      const FrozenObject& o = frozen[still++];
      ASSERT_EQ(entry["name"], *o.name);
      for (const FrozenComponent& c : *o.components) {
        if (!entry["components"].contains(c.typeName())) missing.insert(std::string("frozen ") + c.typeName());
      }
      continue;
    }
    const GameObject& o = *objects[live++];
    ASSERT_EQ(entry["name"], o.name());
    for (const auto& c : o.components()) {
      checked.insert(c->typeName());
      const nlohmann::json& shown = entry["components"][c->typeName()];
      for (const Field& f : c->fields()) {
        if (f.name == nullptr) continue;  // its keys are content's, declared nowhere
        if (!shown.contains(f.name)) missing.insert(std::string(c->typeName()) + "." + f.name);
      }
    }
  }
  for (const std::string& field : missing) ADD_FAILURE() << field << " is declared but not in the dump";
}

// The class names of every VT_COMPONENT in the game's and the platform's sources.
std::set<std::string> declaredComponentClasses() {
  const fs::path root = fs::path(VT_CONTENT_DIR).parent_path();
  const std::string marker = "VT_COMPONENT(";
  std::set<std::string> names;
  for (const char* folder : {"app", "core", "platform", "ride", "scenes", "screens", "services", "world"}) {
    for (const auto& file : fs::recursive_directory_iterator(root / folder)) {
      if (file.path().extension() != ".h" && file.path().extension() != ".cpp") continue;
      std::ifstream in(file.path());
      for (std::string line; std::getline(in, line);) {
        const size_t at = line.find_first_not_of(' ');
        if (at == std::string::npos || line.compare(at, marker.size(), marker) != 0) continue;
        const size_t from = at + marker.size();
        names.insert(line.substr(from, line.find(')', from) - from));
      }
    }
  }
  return names;
}

TEST(DumpFields, EveryDeclaredFieldOfEveryComponentReachesTheDump) {
  const auto content = shippedContent();
  std::set<std::string> checked;

  Engine probe;
  setUpGame(probe, content);
  for (const std::string& scene : probe.sceneNames()) {
    SCOPED_TRACE("scene " + scene);
    Engine engine(EngineConfig{{}, 1});
    setUpGame(engine, content);
    ASSERT_TRUE(engine.loadSceneNow(scene));
    runFrames(engine, 120);
    expectDeclaredFieldsDumped(engine, checked);
  }

  {
    // A ride started as the garage starts it, the finger held until traffic,
    // coins and items are on the road.
    SCOPED_TRACE("a ride");
    Engine engine(EngineConfig{{}, 3});
    setUpGame(engine, content);
    PreferenceStore::of(engine).setInt("solanchoi", 3);  // past the first rides' tutorial, which holds the ride
    ASSERT_TRUE(startRide(engine, content, 0, 0));
    TouchTracker touches;
    touches.fingerDown(0, {0.5f, 0.5f});
    runFrames(engine, 600, &touches);
    expectDeclaredFieldsDumped(engine, checked);
  }

  {
    // No scene makes these at its start: a popup is made when one opens, a
    // canvas group when an animator first plays a panel, two are kept for
    // content that has none, and a ride's ghost and path recorder stay out
    // of its dump.
    SCOPED_TRACE("made on their own");
    Engine engine(EngineConfig{{}, 1});
    setUpGame(engine, content);
    ASSERT_TRUE(engine.loadSceneNow(kSceneBegin));
    engine.createObject("popup").addComponent<Popup>();
    engine.createObject("group").addComponent<CanvasGroup>();
    engine.createObject("setting").addComponent<SettingGame>();
    engine.createObject("share").addComponent<TestShare>();
    engine.createObject("ghost").addComponent<GhostRider>();
    engine.createObject("recorder").addComponent<RiderPathRecorder>();
    runFrames(engine, 1);
    expectDeclaredFieldsDumped(engine, checked);
  }

  for (const std::string& name : declaredComponentClasses()) {
    EXPECT_TRUE(checked.count(name)) << name << " is in no scene here: make it on its own above";
  }
}

}  // namespace
}  // namespace vt
