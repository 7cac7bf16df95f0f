// The main menu "Begin": its first settings, the sound button, the start
// sound, the tutorial at every visit, and the way to the garage.

#include <optional>

#include <gtest/gtest.h>

#include "platform/audio/audio_clips.h"
#include "platform/storage/preference_store.h"
#include "screens/menu_begin_script.h"
#include "screens_fixture.h"

namespace vt::test {
namespace {

// Each test loads the "Begin" scene on a fresh engine, lets a frame run so that the menu script
// starts, and then compares preferences, shown objects, texts and sounds with what is expected.
// The helper stores the sound setting, the device language and the connection state before the
// load, because the script acts on them once it runs. Tests that need other stored values or their
// own settings do the same steps by hand in the same order. The menu pointer belongs to one load
// of the scene and has to be looked up again after another.
struct Menu : Game {
  explicit Menu(std::optional<int32_t> sound = std::nullopt, int32_t typeGame = 1, const char* language = nullptr,
                bool online = false)
      : Game(typeGame) {
    // Without a value the key stays missing, which is how a first launch differs from a stored 0.
    if (sound) PreferenceStore::of(engine).setInt("Key_Sound", *sound);
    if (language) services.device->language = language;
    services.http->online = online;
    engine.loadSceneNow("Begin");
    // Loading only builds the scene; the checks rely on this frame for what the menu writes and
    // shows at its start.
    frames(1);
    menu = engine.findObjectOfType<MenuBeginScript>();
  }
  SpriteId soundFace() { return object("btSound").getComponent<Image>()->sprite; }
  size_t startSounds() const { return audio->playsOf(clips::start).size(); }
  MenuBeginScript* menu = nullptr;
};

TEST(MainMenu, FirstLaunchWritesTheFirstSettingsAndHidesTheOfferButtons) {
  Menu m;
  PreferenceStore& prefs = PreferenceStore::of(m.engine);
  EXPECT_EQ(prefs.getInt("solanchoi"), 0);
  // A value of 0 alone would not prove a write, so hasKey tells a stored 0 from a missing key.
  EXPECT_TRUE(prefs.hasKey("solanchoi"));
  EXPECT_TRUE(prefs.hasKey("bestScore"));
  EXPECT_EQ(prefs.getInt("Key_Sound"), 1);
  EXPECT_EQ(m.soundFace(), m.menu->spriteSoundOn);
  for (const char* hidden : {"btGetCoin", "btMore", "btGameCenter", "btRate", "btShare"}) {
    EXPECT_FALSE(m.shown(hidden)) << hidden;
  }
}

TEST(MainMenu, StoredValuesSurviveTheStart) {
  Game g;
  PreferenceStore::of(g.engine).setInt("Key_Sound", 0);
  PreferenceStore::of(g.engine).setInt("solanchoi", 7);
  PreferenceStore::of(g.engine).setInt("bestScore", 900);
  g.engine.loadSceneNow("Begin");
  g.frames(1);
  EXPECT_EQ(PreferenceStore::of(g.engine).getInt("Key_Sound"), 0);
  EXPECT_EQ(PreferenceStore::of(g.engine).getInt("solanchoi"), 7);
  EXPECT_EQ(PreferenceStore::of(g.engine).getInt("bestScore"), 900);
  EXPECT_EQ(g.object("btSound").getComponent<Image>()->sprite,
            g.engine.findObjectOfType<MenuBeginScript>()->spriteSoundOff);
}

TEST(MainMenu, TheSoundButtonSwitchesOnFromAnythingButOne) {
  struct Case {
    std::optional<int32_t> stored;
    int32_t after;
  };
  // The 5 shows that the button tests for exactly 1 and not for non-zero: 5 counts as off, so the
  // click writes 1, while 1 becomes 0.
  for (const Case c : {Case{std::nullopt, 0}, Case{0, 1}, Case{5, 1}, Case{1, 0}}) {
    SCOPED_TRACE(c.stored.value_or(-1));
    Game g;
    if (c.stored) PreferenceStore::of(g.engine).setInt("Key_Sound", *c.stored);
    g.engine.loadSceneNow("Begin");
    g.frames(1);
    // A missing key was written as 1 at start, so the first click turns it off.
    g.click("btSound");
    EXPECT_EQ(PreferenceStore::of(g.engine).getInt("Key_Sound"), c.after);
    const MenuBeginScript* menu = g.engine.findObjectOfType<MenuBeginScript>();
    EXPECT_EQ(g.object("btSound").getComponent<Image>()->sprite,
              c.after == 1 ? menu->spriteSoundOn : menu->spriteSoundOff);
  }
}

TEST(MainMenu, TheStartSoundPlaysTwoSecondsInOnlyWithSoundOn) {
  for (const int32_t sound : {1, 0}) {
    // The two waits bracket the two-second mark: 1.9 s falls short of it, and 0.2 s more makes 2.1
    // s.
    Menu m(sound);
    m.seconds(1.9f);
    EXPECT_EQ(m.startSounds(), 0u);
    m.seconds(0.2f);
    EXPECT_EQ(m.startSounds(), sound == 1 ? 1u : 0u) << sound;
  }
}

TEST(MainMenu, TheTutorialOpensAtEveryVisitWithItsTextAQuarterSecondIn) {
  Menu m;
  // The second pass would fail if the tutorial were remembered as seen, as closing it in the first
  // pass must not keep it from the next visit.
  for (int visit = 0; visit < 2; ++visit) {
    SCOPED_TRACE(visit);
    EXPECT_TRUE(m.shown("tutorial"));
    EXPECT_EQ(m.text("textTutorial"), "");
    m.seconds(0.25f);
    EXPECT_EQ(m.text("textTutorial"), m.english("textTutorialBegin"));
    m.click("CloseTutorial");
    EXPECT_FALSE(m.shown("tutorial"));
    m.click("Play");
    // The helper's default game type 1 leads to "ChooseMoto", hence this garage's back button. It
    // loads "Begin" anew, and the frame after it lets the new script open the tutorial for the
    // next pass.
    m.click("BackChooseMoto");
    m.frames(1);
    m.menu = m.engine.findObjectOfType<MenuBeginScript>();
  }
}

TEST(MainMenu, KeyLanguageFollowsTheDeviceAtEveryVisit) {
  struct Case {
    const char* locale;
    int32_t index;
  };
  // Swedish shares index 3 with English, and the three Chinese locales share 0. The last case has
  // no encoding suffix and is still recognised.
  for (const Case c : {Case{"en_US.UTF-8", 3}, Case{"sv_SE.UTF-8", 3}, Case{"zh_CN.UTF-8", 0}, Case{"zh_TW.UTF-8", 0},
                       Case{"zh_HK.UTF-8", 0}, Case{"fr_FR.UTF-8", 4}, Case{"vi_VN", 18}}) {
    SCOPED_TRACE(c.locale);
    Game g;
    // None of the cases expects 9, so a menu that kept the stored value would fail in all of them.
    PreferenceStore::of(g.engine).setInt("Key_Language", 9);
    g.services.device->language = c.locale;
    g.engine.loadSceneNow("Begin");
    g.frames(1);
    EXPECT_EQ(PreferenceStore::of(g.engine).getInt("Key_Language"), c.index);
  }
}

TEST(MainMenu, TheShareButtonShowsOnceTheDeviceIsOnline) {
  for (const bool online : {true, false}) {
    Menu m(std::nullopt, 1, nullptr, online);
    m.frames(2);  // the probe answers through the frame loop
    EXPECT_EQ(m.shown("btShare"), online);
  }
}

// The check waits as long as the build's settings say, at the address they give.
TEST(MainMenu, TheOnlineCheckUsesTheSettingsAddressAndTimeout) {
  // The shipped content is copied so it can be changed, and the changes must be made before
  // setUpGame receives it as const. That is why this test builds its own engine and does not use
  // the Menu helper.
  Content content = *shippedContent();
  content.settings.connectivityUrl = "http://[::1]:8089/";
  content.settings.connectivityTimeout = 1.5f;
  Engine engine;
  HeadlessServices services = installHeadlessServices(engine);
  setUpGame(engine, std::make_shared<const Content>(std::move(content)));
  engine.loadSceneNow("Begin");
  engine.runFrame(kFrame);
  // The test stops here unless there is exactly one request, since the lines below index into the
  // list.
  ASSERT_EQ(services.http->requests.size(), 1u);
  EXPECT_EQ(services.http->requests[0].url, "http://[::1]:8089/");
  EXPECT_FLOAT_EQ(services.http->requests[0].timeoutSeconds, 1.5f);
}

TEST(MainMenu, PlayAndTheGarageButtonOpenTheGarageOfTheGameType) {
  for (const auto& [type, garage] : {std::pair{1, "ChooseMoto"}, std::pair{0, "ChooseCar"}}) {
    for (const char* button : {"Play", "ChooseCar"}) {
      SCOPED_TRACE(std::string(garage) + " " + button);
      // A new menu for each button, as the click before it has left the "Begin" scene.
      Menu m(std::nullopt, type);
      m.click(button);
      EXPECT_EQ(m.engine.activeScene(), garage);
      EXPECT_EQ(m.manager().gameState, GameState::DEFAULT);
    }
  }
}

TEST(MainMenu, TheLongLivedObjectsAreKeptAcrossLoadsAndNotDoubled) {
  Menu m;
  GameManager* first = GameManager::instance(m.engine);
  m.click("Play");
  m.click("BackChooseMoto");
  m.frames(1);
  // The same pointer shows that the first manager survived two loads; the count of one shows that
  // the second visit to "Begin" did not add another beside it.
  EXPECT_EQ(GameManager::instance(m.engine), first);
  EXPECT_EQ(m.engine.findObjectsOfType<GameManager>().size(), 1u);
}

}  // namespace
}  // namespace vt::test
