#include "screens/menu_pause_script.h"

#include "core/game_manager.h"
#include "platform/engine/inspector.h"
#include "platform/ui/animator.h"
#include "platform/ui/back_handler.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_focus.h"
#include "services/sound_effects_helper.h"

namespace vt {

namespace {

void buttonSound() {
  if (SoundEffectsHelper::Instance) SoundEffectsHelper::Instance->MakeButtonSound();
}

void setState(GameState state) {
  if (GameManager::instance) GameManager::instance->SetGameState(state);
}

}  // namespace

void MenuPauseScript::Start() {
  ispause = false;
  if (GameObject* panel = popupPause.get()) animator = panel->getComponent<Animator>();
  Ref<MenuPauseScript> self(this);
  auto bind = [&](const Ref<Button>& button, void (MenuPauseScript::*op)()) {
    if (button) button->addListener([self, op] {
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
  if (!GameManager::instance || GameManager::instance->gameState != GameState::PLAYING) return;
  engine().setTimeScale(0.0f);
  setState(GameState::PAUSE);
  if (animator) animator->setBool("show", true);
  buttonSound();
  if (SoundEffectsHelper::Instance) SoundEffectsHelper::Instance->PauseTangTocSound();
  // Enter or a gamepad's A then resumes.
  UiFocus::of(engine()).select(btResume.get());
}

void MenuPauseScript::ClickResume() {
  engine().setTimeScale(1.0f);
  setState(GameState::PLAYING);
  if (animator) animator->setBool("show", false);
  buttonSound();
  // The acceleration sound stays off: the rider starts it at the next touch.
}

void MenuPauseScript::ClickRePlay() {
  engine().setTimeScale(1.0f);
  setState(GameState::PLAYING);
  engine().loadScene("GamePlayOto");
  buttonSound();
}

void MenuPauseScript::ClickHome() {
  engine().setTimeScale(1.0f);
  setState(GameState::DEFAULT);
  engine().loadScene("Begin");
  buttonSound();
}

void MenuPauseScript::Back() {
  const bool panelOpen = animator && animator->getBool("show") && GameManager::instance &&
                         GameManager::instance->gameState == GameState::PAUSE;
  if (panelOpen) {
    ClickResume();
  } else {
    ClickBtPause();
  }
}

void MenuPauseScript::inspect(Inspector& in) {
  in.field("popupPause", popupPause);
  in.field("pauseBt", pauseBt);
  in.field("btResume", btResume);
  in.field("btReplay", btReplay);
  in.field("btHome", btHome);
  in.field("ispause", ispause);
}

}  // namespace vt
