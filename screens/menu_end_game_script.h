#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/field_list.h"
#include "platform/render/sprite_atlas.h"
#include "platform/services/device_facts.h"

namespace vt {

class Button;
class Image;
class MotobicleScript;
class PopupOpener;
class Text;

// The ride's screen on "Menu": keeps the head-up texts current, holds the
// first rides behind a tutorial, and after the fatal crash plays the
// game-over sequence: the results, the coin count-up, a waiting overlay, the
// rate popup or a full-screen ad, then the panel. The rider hides `denBao`,
// writes the paid-out `coin` and schedules ShowButtonsEndGame 2.5 s after
// the crash.
class MenuEndGameScript final : public Component {
  VT_COMPONENT(MenuEndGameScript)
 public:
  Ref<Button> btSound;
  SpriteId spriteSoundOn = 0;
  SpriteId spriteSoundOff = 0;
  ObjectRef menuEnd;    // the game-over panel
  ObjectRef coinParty;  // a coin fountain, shown with the panel after a new best
  Ref<Button> btPlay;
  Ref<Button> btChooseCar;
  Ref<Button> btShare;       // shown or not is decided once a ride
  Ref<Button> btSaveReplay;  // saves the ride's recording beside the shared pictures
  Ref<Button> btRate;
  Ref<Button> btMore;
  Ref<Button> btGameCenter;  // hidden by every ShowMenuEndGame
  Ref<Button> btGoogleLeaderboard;
  Ref<Text> textCoin;   // the counted-up coins
  Ref<Text> textScore;  // the running distance
  Ref<Text> textLife;
  Ref<Text> textScoreEnd;     // "Score: "
  Ref<Text> textBest;         // "Best: "
  Ref<Image> imageBestScore;  // the new-best badge
  ObjectRef textGameOver;
  ObjectRef btCamera;
  ObjectRef sliderSpeed;
  Ref<Button> btPause;
  ObjectRef lifeObj;
  ObjectRef bg;
  ObjectRef denBao;  // the start indicator light
  ObjectRef tutorial;
  Ref<Text> textTutorial;
  Ref<Button> tutorialClose;  // its close button, where the keys start
  ObjectRef coinUI;
  int32_t coin = 0;     // to count up to: the ride's paid-out coins
  int32_t coinNow = 0;  // where the count-up is
  ObjectRef gameOverImage;
  ObjectRef gameoverLoadAds;  // the waiting overlay
  Ref<PopupOpener> popupRate;
  ObjectRef timeBossBlue;
  ObjectRef timeMagnet;
  Ref<Text> textTimeBossBlue;
  Ref<Text> textTimeMagnet;
  LocalDateTime time;  // when the screen started, on the device's calendar

  void Start() override;

  Routine UpdateTextScore(float time);
  void UpdateTimeBossBlue();
  void UpdateTimeMagnet();
  Routine checkInternetConnection();
  void ClickCloseTutorial();
  void ClickSound();
  void ClickSaveReplay();
  void ShowButtonsEndGame();
  Routine Wait(float time);
  void ShowGameOver();
  void ShowMenuEndGame();
  void ShowMenuEnd();
  bool CheckShowRate() const;
  void ShowAds();
  void OpenPopupRate();
  void BonusCoinShare();
  // The share button's routine: a picture of the panel with the game's
  // title and store link, or the permission request.
  Routine WaitToShare();
  void RePlay();
  void ChooseCar();
  void RateGame();
  void MoreGame();
  void ClickVideo();

  // The date rule of the full-screen ad: any date from 2019 on, and July to
  // December of an earlier year.
  static bool adsAllowedOn(int32_t year, int32_t month);
  bool fullAdRequested() const { return showFullAd; }

 private:
  void showCoinParty();

  Ref<MotobicleScript> motobicleScript;
  bool isconnect = false;
  bool isShare = false;
  bool ableShowAd = false;
  bool showFullAd = false;

 public:
  static constexpr Field kFields[] = {
      VT_FIELD(denBao),          VT_FIELD(coin),       VT_FIELD(coinNow),   VT_FIELD(menuEnd),
      VT_FIELD(gameoverLoadAds), VT_FIELD(tutorial),   VT_FIELD(coinParty), VT_FIELD(isconnect),
      VT_FIELD(isShare),         VT_FIELD(ableShowAd), VT_FIELD(showFullAd)};
};

}  // namespace vt
