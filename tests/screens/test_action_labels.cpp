// A player learns a button by its word: the same action carries the same
// label on every screen that offers it.

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/services/translated_label.h"
#include "scenes/game_scenes.h"
#include "screens_fixture.h"

namespace vt::test {
namespace {

// Every button label of a scene, shown or not: object name to key.
std::map<std::string, std::string> labelKeys(const std::string& scene) {
  // A fresh game for each scene, so nothing carries over from the one loaded before.
  Game g;
  if (scene == kSceneRide) {
    // EXPECT rather than ASSERT, because ASSERT returns without a value and this function returns
    // a map.
    EXPECT_TRUE(startRide(g.engine, g.content, 0, 0));
  } else {
    EXPECT_TRUE(g.engine.loadSceneNow(scene));
  }
  g.frames(1);
  std::map<std::string, std::string> keys;
  for (GameObject* o : g.engine.allObjects()) {
    // Keeps the translation key, not the translated word, so the comparison does not depend on the
    // language. Objects sharing a name share an entry, and the last one found stays.
    if (const TranslatedLabel* label = o->getComponent<TranslatedLabel>()) keys[o->name()] = label->key;
  }
  return keys;
}

TEST(ActionLabels, OneActionHasOneLabelOnEveryScreen) {
  std::map<std::string, std::map<std::string, std::string>> scenes;
  // A scene named in the table below must be listed here too; otherwise its lookup meets an empty
  // map and the test fails.
  for (const char* scene : {"Begin", "ChooseMoto", kSceneRide}) scenes[scene] = labelKeys(scene);
  std::string rateInPopup;
  const std::shared_ptr<const Content> content = shippedContent();
  // The rate popup's label is read from the content, as the scenes' label maps are not searched
  // for it.
  for (const auto& button : content->popups.rate.buttons) {
    if (button.name == "Rate") rateInPopup = button.label.key;
  }
  struct Place {
    const char* scene;
    const char* button;
  };
  const struct {
    const char* action;
    std::vector<Place> places;
  } actions[] = {
      {"to the garage", {{"Begin", "ChooseCar"}, {kSceneRide, "btChooseCar"}}},
      {"a video for coins", {{"Begin", "btGetCoin"}, {kSceneRide, "ClickVideo"}, {"ChooseMoto", "btGetCoin"}}},
      {"rate the game", {{"Begin", "btRate"}, {kSceneRide, "btRate"}}},
      {"more games", {{"Begin", "btMore"}, {"Begin", "Show"}, {kSceneRide, "btMore"}}},
      {"share", {{"Begin", "btShare"}, {kSceneRide, "btShare"}}},
      {"ranks", {{"Begin", "btGameCenter"}, {kSceneRide, "btGameCenter"}}},
      {"ride again", {{kSceneRide, "btPlay"}, {kSceneRide, "btReplay"}}},
  };
  for (const auto& a : actions) {
    SCOPED_TRACE(a.action);
    std::string first;
    for (const Place& p : a.places) {
      const auto& keys = scenes[p.scene];
      // A button's word sits on an object named after it: "btRate" is looked up as "btRateLabel".
      const auto it = keys.find(std::string(p.button) + "Label");
      ASSERT_NE(it, keys.end()) << p.scene << " has no button " << p.button;
      // The first place sets the key that the later places of the same action must match.
      if (first.empty()) first = it->second;
      EXPECT_EQ(it->second, first) << p.scene << " " << p.button;
    }
    if (std::string(a.action) == "rate the game") {
      EXPECT_EQ(rateInPopup, first) << "the rate popup";
    }
  }
}

}  // namespace
}  // namespace vt::test
