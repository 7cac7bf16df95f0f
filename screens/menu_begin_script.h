#pragma once

#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/field_list.h"
#include "platform/render/sprite_atlas.h"
#include "platform/services/system_language.h"

namespace vt {

class Button;
class Text;

// The main menu, "Begin": makes sure the settings later screens read have
// their first values, prepares the sound button, plays the start sound and
// opens the tutorial at every visit, and leads to the garage.
class MenuBeginScript final : public Component {
  VT_COMPONENT(MenuBeginScript)
 public:
  Ref<Button> btGetCoin;  // hidden at start
  Ref<Button> btSound;
  Ref<Button> btMore;        // hidden at start
  Ref<Button> btGameCenter;  // hidden at start
  Ref<Button> btRate;        // hidden at start
  Ref<Text> textTutorial;
  ObjectRef imageload;      // not touched by the menu
  ObjectRef coinTextShare;  // not touched by the menu
  ObjectRef btShare;        // hidden at start
  ObjectRef tutorial;
  SpriteId spriteSoundOn = 0;
  SpriteId spriteSoundOff = 0;
  // Social-share settings; nothing reads them.
  std::string AppID = "0";
  std::string Picture = "";
  std::string Name = "Vroomtrail";
  std::string Caption = "Ride the endless road";
  std::string Description = "Ride through traffic and collect coins.";

  void Start() override;

  void SetDefaultLanguage();
  void SetTextTutorial();
  void CloseTutorial();
  Routine PlaySoundStart();
  void ClickSound();
  void Play();
  // The ride of the day, on the chosen vehicle and road.
  void PlayDailyRide();
  void ChooseCar();
  // The share button: shares a picture of the menu, or asks for the permission.
  void Share();
  Routine WaitToShare();
  void RateGame();
  void MoreGame();
  void ShowVideoGetCoin();
  // Shows the get-coin button once the ad manager has had a video ready,
  // looking every 2 s. Nothing in the menu's own steps starts it; the menu
  // runs it at start, because a player expects the button when a video is
  // ready.
  Routine WaitShowGetCoin();
  // Shows the share button when one plain request answers. Nothing in the
  // menu's own steps starts it; the menu runs it at start, because a player
  // expects to share as soon as the device is online.
  Routine checkInternetConnection();
  // Debug only: never on the menu.
  void AddScoreTest();
  void ClearAll();

 private:
  bool isShowTutorial = true;  // a fresh menu opens the tutorial
  SystemLanguage myLanguage = SystemLanguage::Unknown;

 public:
  static constexpr Field kFields[] = {VT_FIELD(btGetCoin), VT_FIELD(btSound), VT_FIELD(btShare), VT_FIELD(tutorial),
                                      VT_FIELD(isShowTutorial)};
};

}  // namespace vt
