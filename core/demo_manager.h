#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/engine.h"
#include "platform/engine/field_list.h"
#include "platform/render/sprite_atlas.h"

namespace vt {

class Button;
class Image;
class Text;

// The garage, "ChooseMoto" or "ChooseCar": the vehicle page turns one model
// at a time and unlocks, recolours or takes it; the background page steps
// through the roads, unlocks one or starts the ride. The arrays by vehicle
// index match sportsCars (and the game manager's players), those by
// background index match spritesBg.
class DemoManager final : public Component {
  VT_COMPONENT(DemoManager)
 public:
  Ref<Button> btPlay;      // vehicle page: go on, shown while the vehicle is unlocked
  Ref<Button> btUnlock;    // shown while it is locked
  Ref<Button> btPlayBg;    // background page: ride, shown while the background is unlocked
  Ref<Button> btUnlockBg;  // shown while it is locked
  Ref<Button> btGetCoin;   // a rewarded video for coins
  ObjectRef priceUI;       // the vehicle's price panel
  Ref<Text> priceText;
  Ref<Text> yourCoin;                 // the balance
  Ref<Text> textDetail;               // speed, coin multiplier and lives of the shown vehicle
  ObjectRef buyCoinPopup;             // "not enough coins"
  std::vector<ObjectRef> sportsCars;  // one display model per vehicle; one is shown
  std::vector<int32_t> priceCars;
  std::vector<int32_t> xtraCoins;
  std::vector<int32_t> speeds;
  std::vector<int32_t> lifes;
  std::vector<SpriteId> spritesBg;          // the background previews
  std::vector<std::string> spritesBgNames;  // what each preview is, for the dump
  Ref<Image> bgImage;
  std::vector<int32_t> priceBgs;
  Ref<Text> textPriceBg;
  ObjectRef chooseMoto;                  // the vehicle page
  ObjectRef chooseBg;                    // the background page
  std::vector<Ref<Image>> colorButtons;  // swatches; a swatch's colour paints "body"
  float rotationSpeed = 0.0f;            // degrees per frame

  // What the player reads at a glance: the shown vehicle's and road's names,
  // a mark on an owned vehicle, "OWNED" for an owned road's price, a mark on
  // the swatch that painted the shown model, and a burst at an unlock.
  std::vector<std::string> carNames;  // by vehicle index
  Ref<Text> textNameCar;
  std::vector<std::string> bgNameKeys;  // by background index: the translation's key...
  std::vector<std::string> bgNames;     // ...and the name where no translation has it
  Ref<Text> textNameBg;
  ObjectRef ownedUI;                   // vehicle page: shown while the vehicle is unlocked
  ObjectRef priceBgIcon;               // the coin beside the road's price, hidden for "OWNED"
  std::vector<ObjectRef> swatchMarks;  // by swatch, beside colorButtons
  std::function<void()> onUnlock;      // the celebration

  void Start() override;
  void Update() override;

  void showNextCar();
  void showPreviousCar();
  void changeColor(int32_t no);
  void unLockCar();
  void CloseBuyCoinPopup();
  void playChooseMoto();
  void BackChooseBg();
  void BackChooseMoto();
  void NextBg();
  void PreBg();
  void unLockBg();
  void playChooseBG();
  void ShowVideoGetCoin();

  void CheckCar();
  void CheckBg();

  // The detail text of vehicle i, blanks as the panel lines them up.
  std::string detailText(int32_t i) const;
  int32_t shownVehicle() const { return index; }
  int32_t shownBackground() const { return indexBg; }

 private:
  void stepCar(int32_t by);
  void stepBg(int32_t by);
  void showBalance();
  // The shown vehicle's name, owned mark and swatch mark.
  void showVehicleFacts();
  // The name and price (or "OWNED") of the road the preview shows.
  void showRoadFacts(int32_t bg);
  bool roadUnlocked(int32_t bg) const;
  // The keys and the pad start on the shown page's main button.
  void focusMainButton();
  // Plays the button sound; true when the balance covers `price`, else the
  // buy-coin panel opens.
  bool pay(int32_t price);

  int32_t indexBg = 0;
  int32_t index = 0;
  int32_t balanceShown = 0;           // what yourCoin says
  std::vector<int32_t> swatchChosen;  // by vehicle: the swatch that painted it last, or -1
  glm::quat lastCarRot{1.0f, 0.0f, 0.0f, 0.0f};

  // The name of the background preview bgImage shows; empty for none of them.
  std::string shownBackgroundName() const;

 public:
  static constexpr Field kFields[] = {VT_FIELD(index),         VT_FIELD(indexBg),
                                      VT_FIELD(rotationSpeed), VT_FIELD(priceCars),
                                      VT_FIELD(priceBgs),      VT_FIELD(sportsCars),
                                      VT_FIELD(chooseMoto),    VT_FIELD(chooseBg),
                                      VT_FIELD(buyCoinPopup),  VT_FIELD_NAMED("bgImage", shownBackgroundName)};
};

}  // namespace vt
