// The keys that press a screen's buttons: a key clicks the button its
// scene's builder gave it while that button shows, and nothing once it is
// hidden or destroyed; the sound key flips the sound by itself where no sound
// button shows.

#include <string_view>

#include <gtest/gtest.h>

#include "core/constant.h"
#include "platform/engine/engine.h"
#include "platform/storage/preference_store.h"
#include "platform/ui/ui_button.h"
#include "ride/motobicle_script.h"
#include "scenes/game_scenes.h"
#include "screens/button_keys.h"
#include "screens/menu_begin_script.h"
#include "screens/menu_end_game_script.h"
#include "screens_fixture.h"

namespace vt::test {
namespace {

// What became of the pressed key's button before the press.
enum class Fate { Shown, Hidden, PanelHidden, Destroying, Destroyed, NotGiven };

// Names the case in a failure message. A new Fate needs a line here, or it prints as "?".
const char* nameOf(Fate f) {
  switch (f) {
    case Fate::Shown: return "shown";
    case Fate::Hidden: return "hidden";
    case Fate::PanelHidden: return "its panel hidden";
    case Fate::Destroying: return "destroyed this frame";
    case Fate::Destroyed: return "destroyed";
    case Fate::NotGiven: return "not given";
  }
  return "?";
}

// Runs both keys through the same six fates. Without a showing button the ride-again key does
// nothing, while the sound key turns the stored setting itself. Two click counters and the stored
// key together tell a click, a direct flip and no action apart.
TEST(ButtonKeys, AKeyClicksItsOwnButtonOnlyWhileItShows) {
  struct Case {
    ButtonKey key;
    Fate fate;
    int clicks;         // of the pressed key's button
    bool soundFlipped;  // "Key_Sound" turned without a click
  };
  const Case cases[] = {
      {ButtonKey::RideAgain, Fate::Shown, 1, false},       {ButtonKey::RideAgain, Fate::Hidden, 0, false},
      {ButtonKey::RideAgain, Fate::PanelHidden, 0, false}, {ButtonKey::RideAgain, Fate::Destroying, 0, false},
      {ButtonKey::RideAgain, Fate::Destroyed, 0, false},   {ButtonKey::RideAgain, Fate::NotGiven, 0, false},
      {ButtonKey::Sound, Fate::Shown, 1, false},           {ButtonKey::Sound, Fate::Hidden, 0, true},
      {ButtonKey::Sound, Fate::PanelHidden, 0, true},      {ButtonKey::Sound, Fate::Destroying, 0, true},
      {ButtonKey::Sound, Fate::Destroyed, 0, true},        {ButtonKey::Sound, Fate::NotGiven, 0, true},
  };
  for (const Case& c : cases) {
    const bool rideAgain = c.key == ButtonKey::RideAgain;
    SCOPED_TRACE(testing::Message() << (rideAgain ? "ride again" : "sound") << ", its button " << nameOf(c.fate));
    Engine e;
    // Starts at 1, so a flip reads back as 0 and an untouched key as 1.
    PreferenceStore::of(e).setInt(Constant::Key_Sound, 1);
    GameObject& panel = e.createObject("Panel");
    int playClicks = 0, soundClicks = 0;
    GameObject& play = e.createObject("Play", &panel);
    play.addComponent<Button>().addListener([&] { ++playClicks; });
    GameObject& sound = e.createObject("Sound", &panel);
    // This listener only counts and leaves Key_Sound alone, so a change of the key can come only
    // from the key press flipping it directly.
    sound.addComponent<Button>().addListener([&] { ++soundClicks; });
    // Stands in for a scene's builder: the keys act on the buttons held here, one per key.
    ButtonKeys& keys = e.registry().get<ButtonKeys>();
    keys.btPlay = play.getComponent<Button>();
    keys.btSound = sound.getComponent<Button>();

    GameObject& pressed = rideAgain ? play : sound;
    switch (c.fate) {
      case Fate::Shown: break;
      case Fate::Hidden: pressed.setActive(false); break;
      // The button itself stays active; it is hidden through its parent, so checking its own flag
      // would not be enough.
      case Fate::PanelHidden: panel.setActive(false); break;
      // No frame follows, so the press comes in the same frame as the destroy call and must
      // already find the button gone.
      case Fate::Destroying: e.destroy(pressed); break;
      case Fate::Destroyed:
        e.destroy(pressed);
        // The frame lets the destruction finish, so the press meets a reference to an object that
        // no longer exists.
        e.runFrame(kFrame);
        break;
      case Fate::NotGiven: (rideAgain ? keys.btPlay : keys.btSound) = Ref<Button>(); break;
    }
    pressButtonKey(e, c.key);
    EXPECT_EQ(rideAgain ? playClicks : soundClicks, c.clicks);
    EXPECT_EQ(rideAgain ? soundClicks : playClicks, 0) << "the other key's button";
    EXPECT_EQ(PreferenceStore::of(e).getInt(Constant::Key_Sound), c.soundFlipped ? 0 : 1);
  }
}

TEST(ButtonKeys, WithoutThemInTheSceneOnlyTheSoundKeyActs) {
  Engine e;
  int clicks = 0;
  e.createObject("btPlay").addComponent<Button>().addListener([&] { ++clicks; });
  e.createObject("btSound").addComponent<Button>().addListener([&] { ++clicks; });
  pressButtonKey(e, ButtonKey::RideAgain);
  // Asks whether the key exists, because reading it could not tell a missing key from a stored 0.
  EXPECT_FALSE(PreferenceStore::of(e).hasKey(Constant::Key_Sound));
  pressButtonKey(e, ButtonKey::Sound);
  pressButtonKey(e, ButtonKey::Sound);
  EXPECT_EQ(clicks, 0) << "buttons are not found by their names";
  EXPECT_EQ(PreferenceStore::of(e).getInt(Constant::Key_Sound), 0) << "missing, then 1, then 0";
}

// The game's own scenes hand the keys their buttons.
TEST(ButtonKeys, TheRideAgainKeyWaitsForTheGameOverPanel) {
  Game g;
  PreferenceStore::of(g.engine).setInt(Constant::key_Solanchoi, 3);  // past the tutorial rides
  ASSERT_TRUE(startRide(g.engine, g.content, 0, 0));
  g.frames(1);
  // A reference that turns false once its object is destroyed, which is how the test sees that the
  // ride was rebuilt. A plain pointer would dangle.
  ObjectRef rider = &g.object("Moto");
  pressButtonKey(g.engine, ButtonKey::RideAgain);
  g.frames(1);
  EXPECT_TRUE(rider) << "no new ride while riding";

  MotobicleScript& script = *rider->getComponent<MotobicleScript>();
  // With one life left, this single contact ends the ride.
  script.numberLife = 1;
  script.DieContact();
  // Waits up to 20 s of game time (1200 frames) and stops as soon as the panel shows; the next
  // line fails if it never does.
  for (int i = 0; i < 20 * 60 && !g.shown("menuEnd"); ++i) g.frames(1);
  ASSERT_TRUE(g.shown("menuEnd"));
  pressButtonKey(g.engine, ButtonKey::RideAgain);
  g.frames(1);
  EXPECT_FALSE(rider) << "the ride was built again";
  // The scene has the same name before and after, so this shows where the game ended up, while the
  // lost rider shows that it was built anew.
  EXPECT_EQ(g.engine.activeScene(), "GamePlayOto");
  EXPECT_EQ(g.manager().gameState, GameState::PLAYING);
}

TEST(ButtonKeys, TheSoundKeyFlipsTheSoundOnEveryScreenAndTurnsTheFaceItShows) {
  struct Case {
    const char* scene;
    bool face;  // the screen shows a sound button
  };
  for (const Case c : {Case{"Begin", true}, Case{"GamePlayOto", true}, Case{"ChooseMoto", false}}) {
    SCOPED_TRACE(c.scene);
    Game g;
    PreferenceStore::of(g.engine).setInt(Constant::key_Solanchoi, 3);
    PreferenceStore::of(g.engine).setInt(Constant::Key_Sound, 1);
    if (std::string_view(c.scene) == "GamePlayOto") {
      // The ride goes through startRide, which also takes the content; the other two screens load
      // by name.
      ASSERT_TRUE(startRide(g.engine, g.content, 0, 0));
    } else {
      g.engine.loadSceneNow(c.scene);
    }
    g.frames(1);
    pressButtonKey(g.engine, ButtonKey::Sound);
    EXPECT_EQ(PreferenceStore::of(g.engine).getInt(Constant::Key_Sound), 0);
    // The garage shows no sound button, so the stored key is its whole check.
    if (!c.face) continue;
    const MenuBeginScript* menu = g.engine.findObjectOfType<MenuBeginScript>();
    const MenuEndGameScript* ride = g.engine.findObjectOfType<MenuEndGameScript>();
    // Begin has the first script and the ride the second, so the off face comes from whichever is
    // present. No frame runs after the press: the picture must have changed within the press
    // itself.
    const SpriteId off = menu ? menu->spriteSoundOff : ride->spriteSoundOff;
    EXPECT_EQ(g.object("btSound").getComponent<Image>()->sprite, off);
  }
}

}  // namespace
}  // namespace vt::test
