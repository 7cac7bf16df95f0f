// The settings screen over the main menu, as a player drives it with the
// pointer and with the keys: each row's arrows keep a value in its range and
// in its own key, the language chosen stands in for the device's, the
// volumes reach the sound, reduced motion reaches the ride, and the
// controls page shows one input at a time.

#include <gtest/gtest.h>

#include "platform/audio/audio_clips.h"
#include "platform/audio/audio_source.h"
#include "platform/storage/preference_store.h"
#include "platform/ui/ui_focus.h"
#include "ride/speed_feel.h"
#include "scenes/game_scenes.h"
#include "screens/settings_screen.h"
#include "screens_fixture.h"
#include "services/device_language.h"
#include "services/multi_language_text.h"
#include "services/sound_effects_helper.h"

namespace vt::test {
namespace {

// The cases below build a new one each and count on the stored values starting from their
// defaults, so no step taken in one case carries over to the next.
struct Settings : Game {
  // A fresh menu opens its tutorial card, which holds the keys: a player
  // closes it first, unless the test reads the card.
  explicit Settings(bool closeTutorial = true) {
    engine.loadSceneNow("Begin");
    frames(30);
    if (closeTutorial) click("CloseTutorial");
    frames(1);
  }
  void open() { click("btSettings"); }
  // Hands the command straight to the focus and runs no frame, so a test that checks what a
  // closing screen leaves behind has to run one itself, as is done after Back.
  bool key(MenuCommand command) { return UiFocus::of(engine).command(engine, {1280.0f, 720.0f}, command); }
  // Gives an empty string when nothing holds the focus, so a comparison fails with a readable
  // message instead of reading through a null pointer.
  std::string focused() {
    const Button* b = UiFocus::of(engine).focused();
    return b ? b->gameObject().name() : "";
  }
  int32_t pref(const char* key) { return PreferenceStore::of(engine).getInt(key); }
};

TEST(SettingsScreen, TheKeysAloneOpenItStepAValueAndLeaveItWithTheFocusBack) {
  Settings s;
  s.open();
  ASSERT_TRUE(s.shown("SettingsCard"));
  // The focus starts on the first row's right arrow, so Left is needed to reach the arrow that
  // lowers the value; one press then takes 100 to 90.
  EXPECT_EQ(s.focused(), "settingsMusicMore");
  EXPECT_TRUE(s.key(MenuCommand::Left));
  EXPECT_TRUE(s.key(MenuCommand::Press));
  EXPECT_EQ(s.pref("MusicVolumePercent"), 90);
  EXPECT_TRUE(s.key(MenuCommand::Down));
  EXPECT_EQ(s.focused(), "settingsEffectsLess");
  EXPECT_TRUE(s.key(MenuCommand::Press));
  EXPECT_EQ(s.pref("EffectsVolumePercent"), 90);
  EXPECT_EQ(s.text("settingsEffectsValue"), "90%");
  // The menu's buttons lie under the screen's dimming layer: no key reaches them.
  for (int i = 0; i < 12; ++i) s.key(MenuCommand::Down);
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // check: "btSettings" of the menu would give npos and fail.
  EXPECT_EQ(s.focused().rfind("settings", 0), 0u) << s.focused();
  EXPECT_TRUE(s.key(MenuCommand::Back));
  s.frames(1);
  EXPECT_FALSE(s.shown("SettingsCard"));
  // Closing returns the focus to the button that opened the screen, so the next Press opens it
  // again without any move.
  EXPECT_EQ(s.focused(), "btSettings");
  EXPECT_TRUE(s.key(MenuCommand::Press));
  EXPECT_TRUE(s.shown("SettingsCard"));
}

TEST(SettingsScreen, EachRowStepsWithinItsRangeIntoItsOwnKey) {
  struct Case {
    const char* button;
    int presses;
    const char* key;
    int32_t stored;
    const char* shows;
  };
  // Several cases press once more than the range needs, to show that the end holds: effects go
  // from 100 to 0 in ten steps of 10, and the eleventh stays at 0. The render scale and the
  // language go round instead: one press on from Automatic stores 50, one press back 100, six on 0
  // again, and the language steps back from -1 to 18. ReducedMotion is stored the opposite way to
  // what its row shows, so 1 reads "Off".
  for (const Case c : {
           Case{"settingsMusicLess", 3, "MusicVolumePercent", 70, "70%"},
           Case{"settingsEffectsLess", 11, "EffectsVolumePercent", 0, "0%"},
           Case{"settingsEffectsMore", 1, "EffectsVolumePercent", 100, "100%"},
           Case{"settingsSteeringMore", 11, "SteeringSensitivityPercent", 200, "200%"},
           Case{"settingsSteeringLess", 6, "SteeringSensitivityPercent", 50, "50%"},
           Case{"settingsRenderScaleMore", 1, "RenderScalePercent", 50, "50%"},
           Case{"settingsRenderScaleLess", 1, "RenderScalePercent", 100, "100%"},
           Case{"settingsRenderScaleMore", 6, "RenderScalePercent", 0, "Automatic"},
           Case{"settingsSpeedEffectsMore", 1, "ReducedMotion", 1, "Off"},
           Case{"settingsSpeedEffectsLess", 2, "ReducedMotion", 0, "On"},
           Case{"settingsGhostMore", 1, "GhostRider", 0, "Off"},
           Case{"settingsGhostLess", 2, "GhostRider", 1, "On"},
           Case{"settingsLanguageLess", 1, "LanguageChoice", 18, "Tiếng Việt"},
       }) {
    SCOPED_TRACE(testing::Message() << c.button << " x" << c.presses);
    Settings s;
    s.open();
    for (int i = 0; i < c.presses; ++i) s.click(c.button);
    EXPECT_EQ(s.pref(c.key), c.stored);
    const std::string button = c.button;
    // Both endings have four letters, which the fixed 4 relies on: "settingsMusicLess" becomes
    // "settingsMusic", then "settingsMusicValue".
    EXPECT_EQ(s.text(button.substr(0, button.size() - 4) + "Value"), c.shows);  // less "Less" or "More"
  }
}

TEST(SettingsScreen, AChosenLanguageRelabelsAtOnceAndStandsInForTheDevicesAtTheNextLaunch) {
  Settings s(false);
  s.open();
  EXPECT_EQ(s.text("settingsLanguageValue"), "Device: English");
  for (int i = 0; i < 10; ++i) s.click("settingsLanguageMore");  // -1, then 0..9: Japanese
  // Two keys are involved: LanguageChoice keeps what the player picked, with -1 for the device's
  // language, while Key_Language keeps the index in effect. They agree here because a language was
  // picked.
  EXPECT_EQ(s.pref("LanguageChoice"), 9);
  EXPECT_EQ(s.pref("Key_Language"), 9);
  EXPECT_EQ(s.text("SettingsTitle"), "設定");
  EXPECT_EQ(s.text("PlayLabel"), "プレイ");
  EXPECT_EQ(s.text("settingsLanguageValue"), "日本語");
  EXPECT_EQ(MultiLanguageText::instance(s.engine)->textTutorialBegin, translate(s.engine, "textTutorialBegin"));
  // The comparison above would also pass if both sides were still English, so the Japanese opening
  // words are checked too.
  EXPECT_EQ(MultiLanguageText::instance(s.engine)->textTutorialBegin.rfind("長押し", 0), 0u);
  EXPECT_EQ(s.text("textTutorial"), MultiLanguageText::instance(s.engine)->textTutorialBegin);

  struct Case {
    int32_t choice;
    bool givenForRun;
    int32_t index;
  };
  // Only a stored choice inside the table, with no language given for the run, takes effect: 16
  // gives 16. A language given for the run sets the choice aside, and -1 and 99 name no language,
  // so these three end at the device's index, 3.
  for (const Case c : {Case{16, false, 16}, Case{16, true, 3}, Case{-1, false, 3}, Case{99, false, 3}}) {
    SCOPED_TRACE(testing::Message() << c.choice << (c.givenForRun ? " with --language" : ""));
    Game next;  // the device speaks British English
    // Stored before the scene loads, as an earlier launch would have left it.
    PreferenceStore::of(next.engine).setInt("LanguageChoice", c.choice);
    if (c.givenForRun) languageGivenForRun(next.engine);
    next.engine.loadSceneNow("Begin");
    next.frames(1);
    EXPECT_EQ(PreferenceStore::of(next.engine).getInt("Key_Language"), c.index);
    EXPECT_EQ(next.text("PlayLabel"), c.index == 16 ? std::string("เล่น") : std::string("PLAY"));
    // A language chosen during the run holds, whatever the run was given.
    next.click("btSettings");
    next.click("settingsLanguageLess");
    const int32_t chosen = PreferenceStore::of(next.engine).getInt("LanguageChoice");
    // A step can land on the device's own entry, stored as -1, and then the index in effect is 3;
    // any other choice is itself the index.
    EXPECT_EQ(PreferenceStore::of(next.engine).getInt("Key_Language"), chosen < 0 ? 3 : chosen);
  }
}

TEST(SettingsScreen, TheVolumesReachTheMusicAndTheEffectsUnderTheOneSoundSwitch) {
  Settings s;
  s.seconds(0.6f);  // the music has started
  const SoundEffectsHelper& sounds = *SoundEffectsHelper::Instance(s.engine);
  const uint32_t music = sounds.bgSound->sourceId();
  // Both volumes are read before any step, as the full level that the factors below multiply.
  const float musicVolume = sounds.bgSound->volume;
  const float buttonVolume = sounds.buttonSound->volume;
  s.open();
  for (int i = 0; i < 5; ++i) s.click("settingsMusicLess");
  const auto& events = s.audio->events();
  // Walks the events from the newest back, so it finds the volume now in force for that source.
  // The -1 for a source without a volume event cannot equal an expected level.
  auto lastVolumeOf = [&](uint32_t source) {
    for (auto it = events.rbegin(); it != events.rend(); ++it) {
      if (it->kind == RecordingAudio::Kind::Volume && it->source == source) return it->volume;
    }
    return -1.0f;
  };
  // Five steps of 10 take 100 to 50, hence half the starting volume.
  EXPECT_FLOAT_EQ(lastVolumeOf(music), musicVolume * 0.5f);
  for (int i = 0; i < 7; ++i) s.click("settingsEffectsLess");
  const auto clicks = s.audio->playsOf(clips::button);
  ASSERT_FALSE(clicks.empty());
  // Seven steps leave 30 percent. The last button sound is already at that level, so a press takes
  // its step before its own sound plays.
  EXPECT_FLOAT_EQ(clicks.back().volume, buttonVolume * 0.3f);
  EXPECT_FLOAT_EQ(lastVolumeOf(music), musicVolume * 0.5f);  // the effects leave the music alone

  // The sound switch still silences both, whatever the volumes.
  s.click("settingsDone");
  s.click("btSound");
  // Counted after the sound switch is clicked, so that a sound from that click cannot blur the
  // comparison.
  const size_t before = s.audio->playsOf(clips::button).size();
  s.click("btSettings");
  s.click("settingsEffectsMore");
  EXPECT_EQ(s.audio->playsOf(clips::button).size(), before);
  EXPECT_FALSE(sounds.bgSound->isPlaying());
}

TEST(SettingsScreen, ReducedMotionRidesWithoutTheSpeedEffects) {
  for (const int32_t reduced : {0, 1}) {
    SCOPED_TRACE(reduced);
    Game g;
    // Set before the ride starts, because the check is on how the ride is set up and not on a
    // change during it.
    PreferenceStore::of(g.engine).setInt("ReducedMotion", reduced);
    ASSERT_TRUE(startRide(g.engine, g.content, 0, 0));
    const SpeedFeel* feel = g.engine.findObjectOfType<SpeedFeel>();
    // The component is there in both cases; reduced motion turns its effects off and does not
    // remove it.
    ASSERT_NE(feel, nullptr);
    EXPECT_EQ(feel->speedLines, reduced == 0);
    EXPECT_EQ(feel->widening, reduced == 0 ? g.content->ride.widenAtTopSpeed : 0.0f);
  }
}

TEST(SettingsScreen, TheControlsPageShowsOneInputAtATimeAndBackLeavesItFirst) {
  Settings s;
  s.open();
  s.click("settingsControls");
  EXPECT_FALSE(s.shown("SettingsPage"));
  // The order matters, since only() takes a position in this list: 0 keys, 1 mouse, 2 pad, 3
  // touch.
  const char* lists[] = {"controlsKeysList", "controlsMouseList", "controlsPadList", "controlsTouchList"};
  auto only = [&](int shown) {
    for (int i = 0; i < 4; ++i) EXPECT_EQ(s.shown(lists[i]), i == shown) << lists[i];
  };
  only(0);
  s.click("controlsPad");
  only(2);
  EXPECT_EQ(s.text("controlsPad1How"), s.english("bind_pad_steer"));
  // From the pad's button one step right reaches touch, so the keys can change the list after a
  // pointer click.
  EXPECT_TRUE(s.key(MenuCommand::Right));
  EXPECT_TRUE(s.key(MenuCommand::Press));
  only(3);
  // The first Back returns from the controls to the settings page, and only the second closes the
  // card.
  EXPECT_TRUE(s.key(MenuCommand::Back));
  EXPECT_TRUE(s.shown("SettingsPage"));
  EXPECT_TRUE(s.key(MenuCommand::Back));
  s.frames(1);
  EXPECT_FALSE(s.shown("SettingsCard"));
}

}  // namespace
}  // namespace vt::test
