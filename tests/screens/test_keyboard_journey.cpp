// The whole game driven by menu commands alone (arrows, Enter, Escape or the
// pad's D-pad, A and B): every screen starts the focus on its main button
// and says what "back" does.

#include <gtest/gtest.h>

#include "platform/storage/preference_store.h"
#include "platform/ui/ui_focus.h"
#include "ride/motobicle_script.h"
#include "scenes/game_scenes.h"
#include "screens/button_keys.h"
#include "screens/menu_end_game_script.h"
#include "screens_fixture.h"

namespace vt::test {
namespace {

struct Keys : Game {
  bool key(MenuCommand c) {
    const bool acted = UiFocus::of(engine).command(engine, {1280.0f, 720.0f}, c);
    frames(1);
    return acted;
  }
  std::string focused() {
    const Button* b = UiFocus::of(engine).focused();
    return b ? b->gameObject().name() : "";
  }
};

TEST(KeyboardJourney, MenuGarageRideAndBackWithTheKeysAlone) {
  Keys k;
  k.engine.loadSceneNow("Begin");
  k.frames(1);
  EXPECT_EQ(k.focused(), "Play");
  k.key(MenuCommand::Back);  // closes the menu's tutorial
  EXPECT_FALSE(k.shown("tutorial"));
  k.key(MenuCommand::Press);
  ASSERT_EQ(k.engine.activeScene(), "ChooseMoto");
  k.frames(1);
  EXPECT_EQ(k.focused(), "btPlay");
  k.key(MenuCommand::Press);  // on to the roads
  EXPECT_TRUE(k.shown("chooseBg"));
  EXPECT_EQ(k.focused(), "btPlayBg");
  k.key(MenuCommand::Back);
  EXPECT_TRUE(k.shown("chooseMoto"));
  EXPECT_FALSE(k.shown("chooseBg"));
  k.key(MenuCommand::Press);
  k.key(MenuCommand::Press);
  ASSERT_EQ(k.engine.activeScene(), "GamePlayOto");
  k.frames(1);
  // The first ride's tutorial takes the keys until it is closed.
  EXPECT_EQ(k.focused(), "ClickCloseTutorial");
  k.key(MenuCommand::Press);
  EXPECT_EQ(k.manager().gameState, GameState::PLAYING);
  k.object("Moto").getComponent<MotobicleScript>()->DieContact();
  k.seconds(5.0f);
  ASSERT_TRUE(k.shown("menuEnd"));
  EXPECT_EQ(k.focused(), "btPlay");
  k.key(MenuCommand::Back);  // the panel's back is the garage
  EXPECT_EQ(k.engine.activeScene(), "ChooseMoto");
  k.frames(1);
  k.key(MenuCommand::Back);
  EXPECT_EQ(k.engine.activeScene(), "Begin");
}

TEST(KeyboardJourney, TheBuyCoinPanelAnswersBackBeforeThePageUnderIt) {
  Keys k;
  PreferenceStore::of(k.engine).setInt("coinNow", 0);
  k.engine.loadSceneNow("ChooseMoto");
  k.frames(1);
  k.click("showNextCar");
  k.click("btUnlock");
  ASSERT_TRUE(k.shown("buyCoinPopup"));
  k.key(MenuCommand::Back);
  EXPECT_FALSE(k.shown("buyCoinPopup"));
  EXPECT_EQ(k.engine.activeScene(), "ChooseMoto");
}

// A card or popup on top holds the keys: Enter presses its own button, never
// one behind it, and once it goes the focus is back where the screen had it.
TEST(KeyboardJourney, TheMenusTutorialTakesEnterAndGivesTheFocusBackToPlay) {
  Keys k;
  k.engine.loadSceneNow("Begin");
  k.frames(1);
  ASSERT_TRUE(k.shown("tutorial"));
  k.key(MenuCommand::Down);  // the keys stay on the card
  EXPECT_EQ(k.focused(), "CloseTutorial");
  k.key(MenuCommand::Press);
  EXPECT_FALSE(k.shown("tutorial"));
  EXPECT_EQ(k.engine.activeScene(), "Begin") << "Enter pressed PLAY behind the card";
  UiFocus::of(k.engine).settle(k.engine);
  EXPECT_EQ(k.focused(), "Play");
  k.key(MenuCommand::Down);
  EXPECT_EQ(k.focused(), "ChooseCar");
}

TEST(KeyboardJourney, APopupOverTheGameOverPanelHoldsEnterAndR) {
  const struct {
    const char* popup;
    void (*open)(Keys&);
  } cases[] = {
      {"PopupCoinRate", [](Keys& k) { k.manager().OpenPopupCoinRate(); }},
      // Enter on the rate popup is LATER: a key pressed in a hurry rates nothing.
      {"PopupRate", [](Keys& k) { k.engine.findObjectOfType<MenuEndGameScript>()->OpenPopupRate(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.popup);
    Keys k;
    PreferenceStore::of(k.engine).setInt("solanchoi", 3);  // past the tutorial rides
    ASSERT_TRUE(startRide(k.engine, k.content, 0, 0));
    k.frames(1);
    ObjectRef rider = &k.object("Moto");
    rider->getComponent<MotobicleScript>()->DieContact();
    for (int i = 0; i < 20 * 60 && !k.shown("menuEnd"); ++i) k.frames(1);
    ASSERT_TRUE(k.shown("menuEnd"));
    ASSERT_EQ(k.focused(), "btPlay");
    c.open(k);
    k.frames(1);
    ASSERT_TRUE(k.shown(c.popup));
    pressButtonKey(k.engine, ButtonKey::RideAgain);  // R
    k.frames(1);
    EXPECT_TRUE(rider) << "R rode again through the popup";
    k.key(MenuCommand::Press);  // Enter: the popup's own button
    EXPECT_TRUE(rider) << "Enter rode again through the popup";
    EXPECT_FALSE(k.shown(c.popup));
    EXPECT_TRUE(k.services.links->opened.empty());
    k.frames(1);
    k.key(MenuCommand::Press);  // the focus is back on RIDE AGAIN
    k.frames(1);
    EXPECT_FALSE(rider);
    EXPECT_EQ(k.engine.activeScene(), "GamePlayOto");
  }
}

}  // namespace
}  // namespace vt::test
