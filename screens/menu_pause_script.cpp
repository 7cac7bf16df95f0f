/*
 * Turns the pause menu's buttons and the back key into changes of time scale, game state and the
 * panel's animation. Start wires the handlers; from then on ClickBtPause freezes a ride that is
 * being played, and the other three clicks each set the time scale back to 1 before they move the
 * game state on. Back picks between pausing and resuming.
 */
#include "screens/menu_pause_script.h"

#include "core/daily_ride.h"
#include "core/game_manager.h"
#include "platform/ui/animator.h"
#include "platform/ui/back_handler.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_focus.h"
#include "services/sound_effects_helper.h"

namespace vt {

namespace {

void buttonSound(const Engine& engine) {
  if (SoundEffectsHelper* sounds = SoundEffectsHelper::Instance(engine)) sounds->MakeButtonSound();
}

void setState(Engine& engine, GameState state) {
  if (GameManager* gm = GameManager::instance(engine)) gm->SetGameState(state);
}

}  // namespace

void MenuPauseScript::Start() {
  ispause = false;
  if (GameObject* panel = popupPause.get()) animator = panel->getComponent<Animator>();
  Ref<MenuPauseScript> self(this);
  // Each listener holds a Ref and tests it, so a click that arrives with the component gone does
  // nothing. A button left unset is skipped.
  auto bind = [&](const Ref<Button>& button, void (MenuPauseScript::*op)()) {
    if (button)
      button->addListener([self, op] {
        if (self) (self.get()->*op)();
      });
  };
  bind(pauseBt, &MenuPauseScript::ClickBtPause);
  bind(btResume, &MenuPauseScript::ClickResume);
  bind(btReplay, &MenuPauseScript::ClickRePlay);
  bind(btHome, &MenuPauseScript::ClickHome);
  gameObject().addComponent<BackHandler>().onBack = [self] {
    if (self) self->Back();
  };
}

void MenuPauseScript::ClickBtPause() {
  const GameManager* gm = GameManager::instance(engine());
  // A ride can be paused only from PLAYING: in any other state the click has no effect, not even a
  // sound.
  if (!gm || gm->gameState != GameState::PLAYING) return;
  engine().setTimeScale(0.0f);
  setState(engine(), GameState::PAUSE);
  if (animator) animator->setBool("show", true);
  buttonSound(engine());
  if (SoundEffectsHelper* sounds = SoundEffectsHelper::Instance(engine())) sounds->PauseTangTocSound();
  // Enter or a gamepad's A then resumes.
  UiFocus::of(engine()).select(btResume.get());
}

void MenuPauseScript::ClickResume() {
  engine().setTimeScale(1.0f);
  setState(engine(), GameState::PLAYING);
  if (animator) animator->setBool("show", false);
  buttonSound(engine());
  // The acceleration sound stays off: the rider starts it at the next touch.
}

void MenuPauseScript::ClickRePlay() {
  engine().setTimeScale(1.0f);
  setState(engine(), GameState::PLAYING);
  loadRideAgain(engine());
  buttonSound(engine());
}

void MenuPauseScript::ClickHome() {
  engine().setTimeScale(1.0f);
  setState(engine(), GameState::DEFAULT);
  engine().loadScene("Begin");
  buttonSound(engine());
}

void MenuPauseScript::Back() {
  const GameManager* gm = GameManager::instance(engine());
  // The animator and the game state must agree before Back resumes. With the state at PAUSE but
  // "show" false, Back goes to ClickBtPause, which returns at its PLAYING check.
  const bool panelOpen = animator && animator->getBool("show") && gm && gm->gameState == GameState::PAUSE;
  if (panelOpen) {
    ClickResume();
  } else {
    ClickBtPause();
  }
}

}  // namespace vt
