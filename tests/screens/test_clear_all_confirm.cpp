// The developer's "delete every stored setting" asks first, and Enter alone
// never answers yes.

#include <gtest/gtest.h>

#include "platform/storage/preference_store.h"
#include "platform/ui/ui_focus.h"
#include "scenes/clear_all_confirm.h"
#include "screens_fixture.h"

namespace vt::test {
namespace {

// Each key sequence runs in a fresh game on the main menu, and the stored "coinNow" shows
// afterwards whether the wipe happened. The second test asks from the garage scene, where no card
// may appear.
TEST(ClearAllConfirm, OnlyDeleteDeletesAndTheQuestionHoldsTheKeys) {
  const struct {
    const char* name;
    std::vector<MenuCommand> keys;
    bool deleted;
  } cases[] = {
      {"Enter", {MenuCommand::Press}, false},
      {"Escape", {MenuCommand::Back}, false},
      {"Left, Enter", {MenuCommand::Left, MenuCommand::Press}, true},
      {"Left, Right, Enter", {MenuCommand::Left, MenuCommand::Right, MenuCommand::Press}, false},
      {"Down, Up, Enter (the keys stay on the card)", {MenuCommand::Down, MenuCommand::Up, MenuCommand::Press}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Game g;
    g.engine.loadSceneNow("Begin");
    g.frames(1);
    // The menu's tutorial card would otherwise hold the keys meant for the question.
    g.click("CloseTutorial");
    PreferenceStore& prefs = PreferenceStore::of(g.engine);
    // Without this key beforehand, the check after the keys would pass for a deletion that never
    // ran.
    ASSERT_TRUE(prefs.hasKey("coinNow"));
    askClearAll(g.engine);
    askClearAll(g.engine);  // one question at a time
    g.frames(1);
    ASSERT_TRUE(g.shown("ClearAllConfirm"));
    int cards = 0;
    for (GameObject* o : g.engine.allObjects()) cards += o->name() == "ClearAllConfirm";
    EXPECT_EQ(cards, 1);
    for (MenuCommand k : c.keys) {
      // Every command must count as handled, even Down and Up, which have nowhere to go on the
      // card.
      EXPECT_TRUE(UiFocus::of(g.engine).command(g.engine, {1280.0f, 720.0f}, k));
      g.frames(1);
    }
    EXPECT_FALSE(g.shown("ClearAllConfirm"));
    EXPECT_EQ(!prefs.hasKey("coinNow"), c.deleted);
    // Still on the menu, so Enter did not reach Play behind the card.
    EXPECT_EQ(g.engine.activeScene(), "Begin");
  }
}

TEST(ClearAllConfirm, NothingIsAskedOffTheMainMenu) {
  Game g;
  g.engine.loadSceneNow("ChooseMoto");
  g.frames(1);
  askClearAll(g.engine);
  g.frames(1);
  EXPECT_FALSE(g.shown("ClearAllConfirm"));
}

}  // namespace
}  // namespace vt::test
