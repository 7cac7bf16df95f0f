#include "screens/menu_end_game_script.h"

#include <string>

#include "core/constant.h"
#include "core/game_manager.h"
#include "platform/engine/inspector.h"
#include "platform/services/language_manager.h"
#include "platform/ui/ui.h"
#include "ride/motobicle_script.h"
#include "services/sound_effects_helper.h"

namespace vt {

void MenuEndGameScript::ShowButtonsEndGame() {
  if (textResult) {
    GameObject* moto = engine().find("Moto");
    const MotobicleScript* rider = moto ? moto->getComponent<MotobicleScript>() : nullptr;
    const int32_t meter = rider ? rider->meter : 0;
    const std::string metre = " " + translate(engine(), "ride_metre");
    std::string text = std::to_string(meter) + metre;
    if (rider && rider->newBestScore) text += "   " + translate(engine(), "end_new_best");
    text += "\n" + translate(engine(), "end_best") + std::to_string(engine().prefs().getInt(Constant::keyBestScore)) + metre;
    text += "\n" + translate(engine(), "end_coins") + "+" + std::to_string(coin);
    if (GameManager::instance) text += "   (" + std::to_string(GameManager::instance->coin) + ")";
    textResult->text = std::move(text);
  }
  if (GameObject* panel = panelEnd.get()) panel->setActive(true);
}

void MenuEndGameScript::RePlay() {
  if (SoundEffectsHelper::Instance) SoundEffectsHelper::Instance->MakeButtonSound();
  if (GameManager::instance) GameManager::instance->SetGameState(GameState::PLAYING);
  engine().loadScene("GamePlayOto");
}

void MenuEndGameScript::inspect(Inspector& in) {
  in.field("denBao", denBao);
  in.field("coin", coin);
  in.field("panelEnd", panelEnd);
}

}  // namespace vt
