/*
 * Runs the garage's two pages: a vehicle is picked first, then a road, then the ride loads. The
 * two choices stay in index and indexBg until playChooseBG copies them to the game manager, which
 * also holds the balance and the unlock tables. A step or an unlock rereads those tables through
 * CheckCar or CheckBg, which swap the play and unlock buttons. focusMainButton looks at which page
 * and button are active, so it has to run after the code that changes them.
 */
#include "core/demo_manager.h"

#include <string>

#include "core/daily_ride.h"
#include "core/game_manager.h"
#include "platform/engine/set_shown.h"
#include "platform/render/mesh_renderer.h"
#include "platform/services/language_manager.h"
#include "platform/services/services.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_focus.h"
#include "screens/rewarded_video_offer.h"
#include "services/sound_effects_helper.h"

namespace vt {

namespace {

void buttonSound(const Engine& engine) {
  if (SoundEffectsHelper* sounds = SoundEffectsHelper::Instance(engine)) sounds->MakeButtonSound();
}

// An index outside the list gives 0, so a list shorter than the models or roads is never read past
// its end.
int32_t valueAt(const std::vector<int32_t>& values, int32_t i) {
  return i >= 0 && static_cast<size_t>(i) < values.size() ? values[static_cast<size_t>(i)] : 0;
}

// The first object named `name` below `root`, depth first.
GameObject* findBelow(GameObject& root, std::string_view name) {
  // A child is tested before its own descendants, and `root` itself is not tested.
  for (Transform* child : root.transform().children()) {
    if (child->gameObject().name() == name) return &child->gameObject();
    if (GameObject* found = findBelow(child->gameObject(), name)) return found;
  }
  return nullptr;
}

}  // namespace

std::string DemoManager::detailText(int32_t i) const {
  return formatText(
      translate(engine(), "garage_detail"),
      {std::to_string(valueAt(speeds, i)), std::to_string(valueAt(xtraCoins, i)), std::to_string(valueAt(lifes, i))});
}

void DemoManager::Start() {
  GameManager* gm = GameManager::instance(engine());
  index = gm ? gm->carIndexNow : 0;
  if (textDetail) textDetail->text = detailText(index);
  swatchChosen.assign(sportsCars.size(), -1);
  // Every model is hidden first, so just one shows whatever the scene had active.
  for (const ObjectRef& model : sportsCars) setShown(model, false);
  if (static_cast<size_t>(index) < sportsCars.size()) setShown(sportsCars[static_cast<size_t>(index)], true);
  CheckCar();
  // Before indexBg takes the last ride's background: the background buttons
  // answer for background 0 until the first step through the roads.
  CheckBg();
  // The road page shows background 0 until the first step: its name and price.
  showRoadFacts(0);
  showBalance();
  Ref<DemoManager> self(this);
  if (btGetCoin)
    btGetCoin->addListener([self] {
      if (self) self->ShowVideoGetCoin();
    });
  setShown(btGetCoin, true);
  indexBg = gm ? gm->bgIndexNow : 0;
  // Last, because it picks between the buttons that CheckCar and CheckBg have just shown or
  // hidden.
  focusMainButton();
}

void DemoManager::Update() {
  // A video's coins arrive after it closes, by the ad manager: the label
  // follows the balance whoever changed it.
  if (const GameManager* gm = GameManager::instance(engine()); gm && gm->coin != balanceShown) showBalance();
  // The cast turns a negative index into a huge value, so this one test covers it as well as an
  // empty list.
  if (static_cast<size_t>(index) >= sportsCars.size()) return;
  // Per frame, not per second: the turn was tuned to the frame rate.
  if (GameObject* model = sportsCars[static_cast<size_t>(index)].get()) {
    // The axis is this object's up direction, not the model's.
    model->transform().rotate(transform().up() * rotationSpeed);
  }
}

void DemoManager::stepCar(int32_t by) {
  const int32_t count = static_cast<int32_t>(sportsCars.size());
  if (count == 0) return;
  if (GameObject* shown = sportsCars[static_cast<size_t>(index)].get()) {
    // The angle passes to the next model, so the turn seems to go on unbroken. If an entry is
    // empty, the last angle kept is used for the model after it.
    lastCarRot = shown->transform().rotation();
    shown->setActive(false);
  }
  // Adding count keeps the remainder from going negative: with 25 models, a step of -1 from 0
  // gives 24, and a step of 1 from 24 gives 0.
  index = (index + by + count) % count;
  if (textDetail) textDetail->text = detailText(index);
  if (GameObject* next = sportsCars[static_cast<size_t>(index)].get()) {
    next->setActive(true);
    next->transform().setRotation(lastCarRot);
  }
  CheckCar();
}

void DemoManager::showNextCar() {
  buttonSound(engine());
  stepCar(1);
}

void DemoManager::showPreviousCar() {
  buttonSound(engine());
  stepCar(-1);
}

// Paints the part named "body" of the shown model in the swatch's colour and keeps the part's own
// alpha. A bad number, or a missing swatch, model or body, changes nothing.
void DemoManager::changeColor(int32_t no) {
  if (no < 0 || static_cast<size_t>(no) >= colorButtons.size() || static_cast<size_t>(index) >= sportsCars.size())
    return;
  const Image* swatch = colorButtons[static_cast<size_t>(no)].get();
  GameObject* model = sportsCars[static_cast<size_t>(index)].get();
  if (!swatch || !model) return;
  GameObject* body = findBelow(*model, "body");
  if (!body) return;
  // Only the shown model changes; the ride builds its vehicle from the template.
  if (auto* mesh = body->getComponent<MeshRenderer>())
    mesh->colour = glm::vec4(glm::vec3(swatch->colour), mesh->colour.a);
  // Kept per vehicle, so the mark comes back when the player steps away and returns.
  if (static_cast<size_t>(index) < swatchChosen.size()) swatchChosen[static_cast<size_t>(index)] = no;
  showVehicleFacts();
}

// Only tests the balance; the coins are taken by UnlockCar or UnlockBg. A balance equal to the
// price is enough. Without a game manager it returns false and opens no panel.
bool DemoManager::pay(int32_t price) {
  buttonSound(engine());
  const GameManager* gm = GameManager::instance(engine());
  if (!gm) return false;
  if (gm->coin < price) {
    setShown(buyCoinPopup, true);
    return false;
  }
  return true;
}

void DemoManager::unLockCar() {
  const int32_t price = valueAt(priceCars, index);
  if (!pay(price)) return;
  // The manager needs no test here, since pay() returns true only when there is one.
  GameManager::instance(engine())->UnlockCar(index, price);
  CheckCar();
  showBalance();
  if (onUnlock) onUnlock();
}

void DemoManager::CloseBuyCoinPopup() { setShown(buyCoinPopup, false); }

void DemoManager::playChooseMoto() {
  buttonSound(engine());
  setShown(chooseBg, true);
  setShown(chooseMoto, false);
  // The page is switched first, because the focus goes by whether chooseBg is active.
  focusMainButton();
}

void DemoManager::BackChooseBg() {
  buttonSound(engine());
  setShown(chooseBg, false);
  setShown(chooseMoto, true);
  focusMainButton();
}

void DemoManager::BackChooseMoto() {
  buttonSound(engine());
  engine().loadScene("Begin");
}

void DemoManager::stepBg(int32_t by) {
  const int32_t count = static_cast<int32_t>(spritesBg.size());
  if (count == 0) return;
  // Wraps at both ends as stepCar does: with 10 roads, a step of 1 from 9 gives 0.
  indexBg = (indexBg + by + count) % count;
  showRoadFacts(indexBg);
  if (bgImage) bgImage->sprite = spritesBg[static_cast<size_t>(indexBg)];
  CheckBg();
}

void DemoManager::NextBg() { stepBg(1); }

void DemoManager::PreBg() { stepBg(-1); }

void DemoManager::unLockBg() {
  const int32_t price = valueAt(priceBgs, indexBg);
  if (!pay(price)) return;
  GameManager::instance(engine())->UnlockBg(indexBg, price);
  CheckBg();
  // The road is owned now, so this replaces its price with the owned text and hides the coin.
  showRoadFacts(indexBg);
  showBalance();
  if (onUnlock) onUnlock();
}

void DemoManager::playChooseBG() {
  buttonSound(engine());
  GameManager* gm = GameManager::instance(engine());
  if (!gm) return;
  gm->carIndexNow = index;
  gm->bgIndexNow = indexBg;
  // RememberRide stores the manager's two indices, so they must be set before it.
  gm->RememberRide();
  gm->gameState = GameState::PLAYING;
  // Clears the mark of the ride of the day; otherwise riding again after this ride would load the
  // day's road.
  leaveDailyRide(engine());
  engine().loadScene("GamePlayOto");
}

void DemoManager::ShowVideoGetCoin() {
  // The garage's popup is smaller: it opens over the model.
  if (offerRewardedVideo(engine(), 0.4f)) showBalance();
}

void DemoManager::focusMainButton() {
  const bool bgPage = chooseBg && chooseBg->activeSelf();
  const Ref<Button>& play = bgPage ? btPlayBg : btPlay;
  const Ref<Button>& unlock = bgPage ? btUnlockBg : btUnlock;
  // An unlocked choice focuses its play button, a locked one its unlock button.
  Button* main = play && play->gameObject().activeSelf() ? play.get() : unlock.get();
  if (main) UiFocus::of(engine()).select(main);
}

void DemoManager::CheckCar() {
  const GameManager* gm = GameManager::instance(engine());
  // Only the value 1 under a key such as "car3" counts as unlocked; without a manager the vehicle
  // shows as locked.
  const bool unlocked = gm && gm->dicStateCar.value("car" + std::to_string(index)) == 1;
  setShown(btPlay, unlocked);
  setShown(btUnlock, !unlocked);
  setShown(priceUI, !unlocked);
  // The price is left as it was for an unlocked vehicle, whose price panel is hidden.
  if (!unlocked && priceText) priceText->text = std::to_string(valueAt(priceCars, index));
  showVehicleFacts();
}

void DemoManager::showVehicleFacts() {
  const GameManager* gm = GameManager::instance(engine());
  const bool unlocked = gm && gm->dicStateCar.value("car" + std::to_string(index)) == 1;
  setShown(ownedUI, unlocked);
  if (textNameCar && static_cast<size_t>(index) < carNames.size())
    textNameCar->text = carNames[static_cast<size_t>(index)];
  const int32_t chosen =
      static_cast<size_t>(index) < swatchChosen.size() ? swatchChosen[static_cast<size_t>(index)] : -1;
  // A vehicle not painted yet has -1, which equals no swatch number, so all its marks are hidden.
  for (size_t i = 0; i < swatchMarks.size(); ++i) setShown(swatchMarks[i], static_cast<int32_t>(i) == chosen);
}

bool DemoManager::roadUnlocked(int32_t bg) const {
  const GameManager* gm = GameManager::instance(engine());
  return gm && gm->dicStateBg.value("bg" + std::to_string(bg)) == 1;
}

void DemoManager::showRoadFacts(int32_t bg) {
  // An owned road shows that instead of a price it no longer asks.
  const bool owned = roadUnlocked(bg);
  if (textPriceBg) {
    textPriceBg->text = owned ? translate(engine(), "garage_owned") : std::to_string(valueAt(priceBgs, bg));
    textPriceBg->alignment = owned ? TextAlign::MiddleCentre : TextAlign::MiddleRight;
  }
  setShown(priceBgIcon, !owned);
  // The price above is already set by now, so a road without a name still shows it.
  if (!textNameBg || bg < 0 || static_cast<size_t>(bg) >= bgNames.size()) return;
  // The conditional yields a temporary string, which this const reference keeps alive to the end
  // of the function.
  const std::string& key = static_cast<size_t>(bg) < bgNameKeys.size() ? bgNameKeys[static_cast<size_t>(bg)] : "";
  const LanguageManager* languages = ServiceHub::of(engine()).localisation.get();
  textNameBg->text =
      !key.empty() && languages && languages->HasKey(key) ? translate(engine(), key) : bgNames[static_cast<size_t>(bg)];
}

void DemoManager::CheckBg() {
  const GameManager* gm = GameManager::instance(engine());
  const bool unlocked = gm && gm->dicStateBg.value("bg" + std::to_string(indexBg)) == 1;
  setShown(btPlayBg, unlocked);
  setShown(btUnlockBg, !unlocked);
}

void DemoManager::showBalance() {
  const GameManager* gm = GameManager::instance(engine());
  if (!gm) return;
  // Noted even when there is no label, so Update does not call this again on each frame.
  balanceShown = gm->coin;
  if (yourCoin) yourCoin->text = std::to_string(gm->coin);
}

std::string DemoManager::shownBackgroundName() const {
  const SpriteId s = bgImage ? bgImage->sprite : 0;
  // Stops at the shorter of the two lists. Where two previews share a sprite, the first one's name
  // is returned.
  for (size_t i = 0; i < spritesBg.size() && i < spritesBgNames.size(); ++i) {
    if (spritesBg[i] == s) return spritesBgNames[i];
  }
  return {};
}

}  // namespace vt
