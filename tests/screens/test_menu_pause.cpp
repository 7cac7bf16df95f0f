// The pause menu in a ride: when the pause button acts, what resume, replay
// and home restore, and the panel playing in while game time stands still.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/animator.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_focus.h"
#include "ride/ride_fixture.h"
#include "scenes/pause_menu_ui.h"
#include "scenes/ui_builder.h"

namespace vt {
namespace {

using test::RideScene;

// The ride fixture gets a canvas, a pause button and the pause menu built over it, and the tests
// press buttons by name or send the Back command. A press changes the time scale and the game
// state at once, while the panel plays in or out over the following frames, even at time scale 0.
// The tests therefore check state right after the press and the panel after twenty frames. The
// constructor's order matters: the pause button must exist before the menu is built around it, and
// the first frame comes last.
struct PauseRide : RideScene {
  // The base class is constructed before this member, so its engine is ready for use here.
  GameObject& canvas = engine.createObject("Canvas");
  GameObject* panel = nullptr;
  int buttonSounds = 0;

  PauseRide() {
    canvas.addComponent<Canvas>();
    // The head-up display's pause button, as the ride scene has it.
    Button& pauseButton = uiButton(engine, "pauseBt", canvas, {0.0f, 0.0f}, {20.0f, 20.0f}, {96.0f, 96.0f},
                                   ui_colour::kPlain, "", 0.0f, nullptr);
    pauseButton.focusable = false;
    buildPauseMenu(engine, canvas, *pause, pauseButton);
    // The builder has set popupPause by now, so this line has to stay below it.
    panel = pause->popupPause.get();
    GameObject& sfx = *engine.find("SoundEffects");
    AudioSource& button = engine.createObject("Button", &sfx).addComponent<AudioSource>();
    button.clip = clips::button;
    SoundEffectsHelper::Instance(engine)->buttonSound = &button;
    // Kept so that buttonPlays can tell this source's plays from those of the ride's other sounds.
    buttonSource = &button;
    // Nothing but the names: the menu loads these.
    engine.registerScene("GamePlayOto", [](Engine&) {});
    engine.registerScene("Begin", [](Engine&) {});
    frame();
  }
  // Finds the button by name and not by a point on the screen, so the panel lying over it makes no
  // difference.
  void click(const char* name) { engine.find(name)->getComponent<Button>()->click(); }
  bool back() { return UiFocus::of(engine).command(engine, {1280, 720}, MenuCommand::Back); }
  Animator& animator() { return *panel->getComponent<Animator>(); }
  // Each event adds 1 if it is a Play from the button's own source and 0 otherwise, so the ride's
  // engine and start sounds do not count.
  int buttonPlays() const {
    int n = 0;
    for (const auto& ev : audio->events())
      n += ev.source == buttonSource->sourceId() && ev.kind == RecordingAudio::Kind::Play;
    return n;
  }
  AudioSource* buttonSource = nullptr;
};

TEST(PauseMenu, PausingStopsTimeAndPlaysThePanelInThenEscapeResumes) {
  PauseRide r;
  EXPECT_FALSE(r.panel->activeSelf());
  r.click("pauseBt");
  EXPECT_EQ(r.engine.time().timeScale, 0.0f);
  EXPECT_EQ(r.manager->gameState, GameState::PAUSE);
  EXPECT_EQ(r.buttonPlays(), 1);
  const double clock = r.now();
  r.frames(20);
  EXPECT_EQ(r.now(), clock);  // game time stands still, the panel plays in all the same
  EXPECT_FLOAT_EQ(r.panel->getComponent<CanvasGroup>()->alpha, 1.0f);
  // The flag is false with the panel fully open and again once it is hidden, so it does not tell
  // whether the panel is open; activeSelf does.
  EXPECT_FALSE(r.pause->ispause);
  EXPECT_EQ(buttonAt(r.engine, {1280, 720}, {40, 40}), nullptr);  // the panel covers the pause button

  EXPECT_TRUE(r.back());
  EXPECT_EQ(r.engine.time().timeScale, 1.0f);
  EXPECT_EQ(r.manager->gameState, GameState::PLAYING);
  // Time and game state are back at once, but the panel is still playing out; it turns inactive
  // only by the end of the frames below.
  EXPECT_EQ(r.animator().currentState(), "Hide");
  r.frames(20);
  EXPECT_FALSE(r.panel->activeSelf());
  EXPECT_FALSE(r.pause->ispause);
  EXPECT_TRUE(r.back());  // Escape in the ride pauses
  EXPECT_EQ(r.manager->gameState, GameState::PAUSE);
}

TEST(PauseMenu, ThePauseButtonDoesNothingOutsideARunningRide) {
  const struct {
    const char* when;
    GameState state;
    bool panelOpen;
  } cases[] = {
      {"first-rides tutorial", GameState::PAUSE, false},
      {"after the crash", GameState::GAMEOVER, false},
      {"panel already open", GameState::PLAYING, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.when);
    PauseRide r;
    r.manager->SetGameState(c.state);
    // The time scale is set to match the state, 0 for a pause and 1 otherwise, as SetGameState is
    // not relied on for it.
    r.engine.setTimeScale(c.state == GameState::PAUSE ? 0.0f : 1.0f);
    if (c.panelOpen) {
      r.click("pauseBt");
      // Lets the play-in finish, so that an animator found playing further down can only have been
      // started by the second call.
      r.frames(20);
    }
    // Taken after the set-up, because opening the panel changes all three: that case starts from
    // PAUSE, scale 0 and one button sound, not from the values in the table.
    const GameState state = r.manager->gameState;
    const float scale = r.engine.time().timeScale;
    const int sounds = r.buttonPlays();
    r.pause->ClickBtPause();  // the button itself may lie under the panel: its operation
    EXPECT_EQ(r.manager->gameState, state);
    EXPECT_EQ(r.engine.time().timeScale, scale);
    EXPECT_EQ(r.buttonPlays(), sounds);
    EXPECT_FALSE(r.animator().isPlaying());  // not played in again
    EXPECT_EQ(r.panel->activeSelf(), c.panelOpen);
  }
}

TEST(PauseMenu, ResumeLeavesTheAccelerationSoundSilentUntilTheNextTouch) {
  PauseRide r;
  r.waitOutStartDelay();
  r.frame({TouchPhase::Began});
  r.frames(5, {TouchPhase::Stationary});
  // The silence checked below would prove nothing if the sound had not been running before the
  // pause.
  ASSERT_TRUE(r.tangToc->isPlaying());
  r.click("pauseBt");
  EXPECT_FALSE(r.tangToc->isPlaying());
  r.frames(5, {TouchPhase::Stationary});
  r.click("btResume");
  r.frames(30, {TouchPhase::Stationary});  // the finger never left the screen
  EXPECT_FALSE(r.tangToc->isPlaying());
  // A held finger sends Stationary, which does not restart the sound; it takes a lift and a new
  // Began.
  r.frame({TouchPhase::Ended});
  r.frame({TouchPhase::Began});
  EXPECT_TRUE(r.tangToc->isPlaying());
}

TEST(PauseMenu, ReplayAndHomeLeaveThePauseAtTimeScaleOne) {
  const struct {
    const char* button;
    const char* scene;
    GameState state;
  } cases[] = {
      {"btReplay", "GamePlayOto", GameState::PLAYING},
      {"btHome", "Begin", GameState::DEFAULT},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    PauseRide r;
    r.click("pauseBt");
    r.frames(20);
    r.click(c.button);
    EXPECT_EQ(r.engine.time().timeScale, 1.0f);
    EXPECT_EQ(r.manager->gameState, c.state);
    // One sound for the pause button and one for the button in the panel.
    EXPECT_EQ(r.buttonPlays(), 2);
    // Time scale and game state change within the click, but the new scene is looked for only
    // after a frame.
    r.frame();
    EXPECT_EQ(r.engine.activeScene(), c.scene);
  }
}

}  // namespace
}  // namespace vt
