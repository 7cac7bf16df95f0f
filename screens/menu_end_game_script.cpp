/*
 * Drives the ride's screen from the first tutorial to the game-over panel. During the ride a
 * self-restarting routine and two repeating calls copy the rider's figures into the labels. After
 * the crash ShowButtonsEndGame swaps the head-up display for the results and starts Wait, which
 * counts the coins up. That leads through ShowGameOver and ShowMenuEndGame, where the rate popup
 * or the ad is chosen, to ShowMenuEnd. The steps are chained by timers and share the coin figures
 * and the private flags, so their order matters.
 */
#include "screens/menu_end_game_script.h"

#include <algorithm>
#include <string>

#include "core/constant.h"
#include "core/daily_ride.h"
#include "core/game_manager.h"
#include "platform/engine/math.h"
#include "platform/engine/saturating.h"
#include "platform/engine/set_shown.h"
#include "platform/render/mesh_renderer.h"
#include "platform/services/daily_ride_seed.h"
#include "platform/services/device_facts.h"
#include "platform/services/language_manager.h"
#include "platform/services/services.h"
#include "platform/storage/preference_store.h"
#include "platform/ui/back_handler.h"
#include "platform/ui/focus_holder.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_focus.h"
#include "ride/motobicle_script.h"
#include "screens/connectivity.h"
#include "screens/popup_opener.h"
#include "screens/rewarded_video_offer.h"
#include "screens/sound_switch.h"
#include "screens/store_links.h"
#include "services/multi_language_text.h"
#include "services/share_flow.h"
#include "services/show_ads_manager.h"
#include "services/sound_effects_helper.h"

namespace vt {

namespace {

constexpr float kHeadUpPeriod = 0.1f;
constexpr int32_t kCountStep = 5;

void focus(const Ref<Button>& button) {
  if (button) UiFocus::of(button->engine()).select(button.get());
}

void setText(const Ref<Text>& label, const std::string& text) {
  if (label) label->text = text;
}

}  // namespace

bool MenuEndGameScript::adsAllowedOn(int32_t year, int32_t month) { return year >= 2019 || month >= 7; }

void MenuEndGameScript::Start() {
  Engine& e = engine();
  PreferenceStore& prefs = PreferenceStore::of(e);
  // Looked up once by object name; the methods that use the rider test the handle and cope without
  // one.
  if (GameObject* moto = e.find("Moto")) motobicleScript = moto->getComponent<MotobicleScript>();
  startRoutine(UpdateTextScore(kHeadUpPeriod));
  if (motobicleScript) setText(textLife, std::to_string(motobicleScript->numberLife));
  // Read before the count goes up below: stored counts of 0, 1 and 2 open the tutorial, so the
  // first three rides have it and the fourth, reading 3, does not.
  if (prefs.getInt(Constant::key_Solanchoi) > 2) {
    setShown(tutorial, false);
  } else {
    setShown(tutorial, true);
    focus(tutorialClose);
    setText(textTutorial, tutorialText(e));
    // The ride is held by both the zero time scale and the PAUSE state; ClickCloseTutorial undoes
    // the two together.
    e.setTimeScale(0.0f);
    if (GameManager* gm = GameManager::instance(engine())) gm->SetGameState(GameState::PAUSE);
  }
  // A count at the top of its range stays there: a wrapped one would bring back the first rides' tutorial.
  prefs.setInt(Constant::key_Solanchoi, saturateToInt32(int64_t{prefs.getInt(Constant::key_Solanchoi)} + 1));
  startRoutine(checkInternetConnection());
  if (const DeviceFacts* device = ServiceHub::of(e).device.get()) time = device->localDateTime();
  // Needs the date set just above; with no device service the rule runs on the default value of
  // `time`.
  ableShowAd = adsAllowedOn(time.year, time.month);
  Ref<MenuEndGameScript> self(this);
  if (btSound)
    btSound->addListener([self] {
      if (self) self->ClickSound();
    });
  showSoundFace(btSound, spriteSoundOn, spriteSoundOff, prefs.getInt(Constant::Key_Sound) == 1);
  // Added after the pause menu's own at its start, so these answer first
  // while they show: back closes the tutorial, and leaves the panel for the garage.
  auto onBack = [self](void (MenuEndGameScript::*op)()) {
    return [self, op] {
      if (self) (self.get()->*op)();
    };
  };
  if (GameObject* t = tutorial.get()) {
    t->addComponent<BackHandler>().onBack = onBack(&MenuEndGameScript::ClickCloseTutorial);
    t->addComponent<FocusHolder>().first = tutorialClose;
  }
  if (GameObject* m = menuEnd.get()) m->addComponent<BackHandler>().onBack = onBack(&MenuEndGameScript::ChooseCar);
  // Both displays are polled once a second, so a bonus may appear or vanish on screen up to a
  // second late.
  invokeRepeating(&MenuEndGameScript::UpdateTimeBossBlue, 1.0f, 1.0f);
  invokeRepeating(&MenuEndGameScript::UpdateTimeMagnet, 1.0f, 1.0f);
}

Routine MenuEndGameScript::UpdateTextScore(float wait) {
  co_await seconds(wait);
  if (const MotobicleScript* rider = motobicleScript.get()) {
    setText(textScore, std::to_string(rider->meter));
    const GameManager* gm = GameManager::instance(engine());
    const GameState state = gm ? gm->gameState : GameState::DEFAULT;
    // Lives follow the rider only while PLAYING; at GAMEOVER the label is fixed at 0, and in other
    // states it keeps its last text.
    if (state == GameState::PLAYING) setText(textLife, std::to_string(rider->numberLife));
    if (state == GameState::GAMEOVER) setText(textLife, "0");
  }
  // For the life of the scene: a fresh run every tenth of a second.
  startRoutine(UpdateTextScore(kHeadUpPeriod));
}

void MenuEndGameScript::UpdateTimeBossBlue() {
  const MotobicleScript* rider = motobicleScript.get();
  const bool on = rider && rider->isBossBlue;
  setShown(timeBossBlue, on);
  if (on) setText(textTimeBossBlue, std::to_string(rider->timeBossBlueNow));
}

void MenuEndGameScript::UpdateTimeMagnet() {
  const MotobicleScript* rider = motobicleScript.get();
  const bool on = rider && rider->isMagnet;
  setShown(timeMagnet, on);
  if (on) setText(textTimeMagnet, std::to_string(rider->timeMagnetNow));
}

Routine MenuEndGameScript::checkInternetConnection() {
  Ref<MenuEndGameScript> self(this);
  probeConnection(engine(), [self](bool ok) {
    // isconnect stays false until an answer comes. ShowMenuEndGame reads it once, so a later
    // answer no longer brings up the share button.
    if (self) self->isconnect = ok;
  });
  co_return;
}

void MenuEndGameScript::ClickCloseTutorial() {
  setShown(tutorial, false);
  engine().setTimeScale(1.0f);
  if (GameManager* gm = GameManager::instance(engine())) gm->SetGameState(GameState::PLAYING);
}

void MenuEndGameScript::ClickSound() { flipSound(engine(), btSound, spriteSoundOn, spriteSoundOff); }

void MenuEndGameScript::ShowButtonsEndGame() {
  setShown(timeBossBlue, false);
  setShown(timeMagnet, false);
  setShown(lifeObj, false);
  setShown(btPause, false);
  setShown(sliderSpeed, false);
  setShown(btCamera, false);
  setShown(coinUI, true);
  setShown(textScore, false);
  const MotobicleScript* rider = motobicleScript.get();
  if (rider && rider->newBestScore) setShown(imageBestScore, true);
  setShown(textScoreEnd, true);
  // A missing rider counts as a distance of 0.
  setText(textScoreEnd, translate(engine(), "end_score") + std::to_string(rider ? rider->meter : 0));
  setShown(textBest, true);
  const int32_t best = PreferenceStore::of(engine()).getInt(Constant::keyBestScore);
  std::string bestText = translate(engine(), "end_best") + std::to_string(best);
  // The ride of the day shows the day's own best beside the ordinary one.
  if (playingDailyRide(engine())) {
    const int32_t today = dailyRideBest(engine(), dailyRideDay(engine()));
    bestText += "   " + formatText(translate(engine(), "daily_best"), {std::to_string(today)});
  }
  setText(textBest, bestText);
  startRoutine(Wait(0.01f));
}

Routine MenuEndGameScript::Wait(float wait) {
  co_await seconds(wait);
  // With coin at 12 the label runs 5, 10, 12, and the pass after that moves on. With coin at 0 the
  // first pass moves on at once and textCoin is not written.
  if (coinNow < coin) {
    // The last step is the shorter one: the figure ends on the coins paid.
    coinNow = std::min(coinNow + kCountStep, coin);
    setText(textCoin, std::to_string(coinNow));
    // Shorter than a frame: one step of the count a frame.
    startRoutine(Wait(0.005f));
  } else if (!showFullAd) {
    // Skipped once an ad has been requested, so a count restarted by BonusCoinShare after that
    // does not replay the game-over sequence.
    ShowGameOver();
  }
}

void MenuEndGameScript::ShowGameOver() {
  setShown(gameoverLoadAds, true);
  invoke(&MenuEndGameScript::ShowMenuEndGame, 1.5f);
}

void MenuEndGameScript::ShowMenuEndGame() {
  const int32_t rides = PreferenceStore::of(engine()).getInt(Constant::key_Solanchoi);
  // The popup takes precedence, so a ride that asks for a rating requests no ad. Otherwise the ad
  // is due from the fourth ride on, or earlier when the date rule allows it; Start has already
  // counted the current ride.
  if (CheckShowRate()) {
    OpenPopupRate();
  } else if (rides >= 4 || ableShowAd) {
    ShowAds();
  }
  if (!isShare) {
    // Latched, so a second pass through here leaves the share button as it is.
    isShare = true;
    setShown(btShare, isconnect);
  }
  setShown(btGameCenter, false);
  setShown(btGoogleLeaderboard, false);
  invoke(&MenuEndGameScript::ShowMenuEnd, 0.2f);
}

void MenuEndGameScript::ShowMenuEnd() {
  setShown(gameoverLoadAds, false);
  setShown(menuEnd, true);
  focus(btPlay);
  if (motobicleScript && motobicleScript->newBestScore) showCoinParty();
}

// In front of the camera as it stands at the end, level with the road's
// direction, so the coins fly across the view.
void MenuEndGameScript::showCoinParty() {
  GameObject* party = coinParty.get();
  // A fountain already running is neither moved nor restarted.
  if (party == nullptr || party->activeSelf()) return;
  if (const Camera* camera = Camera::main(engine())) {
    const Transform& view = camera->transform();
    glm::vec3 ahead = view.forward();
    // Dropping the height and normalising again keeps the distance fixed whatever the camera's
    // tilt: a view of (0, -0.6, 0.8) becomes (0, 0, 1), which puts the party 22 units ahead and 5
    // below the camera.
    ahead.y = 0.0f;
    party->transform().setPosition(view.position() + normalizedOrZero(ahead) * 22.0f + glm::vec3(0.0f, -5.0f, 0.0f));
  }
  party->setActive(true);
}

// After a grant the player presses share again: the answer is not waited for.
void MenuEndGameScript::ClickSaveReplay() {
  // The saver is an optional function; when it is unset the button does nothing.
  if (const auto& save = ServiceHub::of(engine()).saveRideReplay) save();
}

Routine MenuEndGameScript::WaitToShare() { return shareTheGame(engine(), 0.5f); }

bool MenuEndGameScript::CheckShowRate() const {
  const PreferenceStore& prefs = PreferenceStore::of(engine());
  if (prefs.getInt(Constant::key_DontShowAgain) == 1) return false;
  const int32_t rides = prefs.getInt(Constant::key_Solanchoi);
  // Exact matches, and the count rises by one a ride, so each of these milestones asks on a single
  // ride.
  return rides == 5 || rides == 12 || rides == 20 || rides == 30;
}

void MenuEndGameScript::ShowAds() {
  if (showFullAd) return;
  // Set before the manager is looked up, so fullAdRequested also reports true when there is no
  // manager to show the ad.
  showFullAd = true;
  if (ShowAdsManager* ads = ShowAdsManager::instance(engine())) ads->ShowFullAdmod();
}

void MenuEndGameScript::OpenPopupRate() {
  if (popupRate) popupRate->OpenPopup();
}

void MenuEndGameScript::BonusCoinShare() {
  // Only the target moves; the count goes on from coinNow, so coins already shown are not counted
  // again.
  coin += Constant::coinLoginFace;
  startRoutine(Wait(0.01f));
}

void MenuEndGameScript::RePlay() {
  if (GameManager* gm = GameManager::instance(engine())) gm->SetGameState(GameState::PLAYING);
  if (SoundEffectsHelper* sounds = SoundEffectsHelper::Instance(engine())) sounds->MakeButtonSound();
  // The state is set to PLAYING before this load, so the GAMEOVER of the last ride is not carried
  // over.
  loadRideAgain(engine());
}

void MenuEndGameScript::ChooseCar() {
  GameManager* gm = GameManager::instance(engine());
  if (gm) gm->SetGameState(GameState::DEFAULT);
  // Unlike the main menu's Play, this leaves even without a game manager, and then goes to
  // ChooseMoto.
  engine().loadScene(gm && gm->typeGame == TypeGame::CAR ? "ChooseCar" : "ChooseMoto");
  if (SoundEffectsHelper* sounds = SoundEffectsHelper::Instance(engine())) sounds->PauseTangTocSound();
}

void MenuEndGameScript::RateGame() { openRatePage(engine()); }

void MenuEndGameScript::MoreGame() { openMorePage(engine()); }

void MenuEndGameScript::ClickVideo() { offerRewardedVideo(engine(), 1.0f); }

}  // namespace vt
