/*
 * Runs the main menu: Start fills in missing preferences, wires the buttons, sets which ones show
 * and starts the timed routines. Two of those routines later bring back a button that Start hid:
 * share after a good connection probe, get-coin once a video is ready. The other methods are
 * mostly thin button actions that hand over to shared helpers.
 */
#include "screens/menu_begin_script.h"

#include "core/constant.h"
#include "core/daily_ride.h"
#include "core/game_manager.h"
#include "platform/engine/set_shown.h"
#include "platform/storage/preference_store.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_button.h"
#include "screens/connectivity.h"
#include "screens/rewarded_video_offer.h"
#include "screens/sound_switch.h"
#include "screens/store_links.h"
#include "services/device_language.h"
#include "services/language_index.h"
#include "services/multi_language_text.h"
#include "services/share_flow.h"
#include "services/show_ads_manager.h"
#include "services/sound_effects_helper.h"

namespace vt {

namespace {

// A stored value is kept, so the default counts only until something has been saved.
void writeIfMissing(PreferenceStore& prefs, std::string_view key, int32_t value) {
  if (!prefs.hasKey(key)) prefs.setInt(key, value);
}

}  // namespace

void MenuBeginScript::Start() {
  PreferenceStore& prefs = PreferenceStore::of(engine());
  // The callbacks hold this handle and test it, so one that fires after the menu is gone does
  // nothing.
  Ref<MenuBeginScript> self(this);
  if (btGetCoin)
    btGetCoin->addListener([self] {
      if (self) self->ShowVideoGetCoin();
    });
  writeIfMissing(prefs, Constant::key_Solanchoi, 0);
  writeIfMissing(prefs, Constant::keyBestScore, 0);
  if (btSound)
    btSound->addListener([self] {
      if (self) self->ClickSound();
    });
  // Must come before the sound face is drawn below, which reads this key: a first start then shows
  // sound on.
  writeIfMissing(prefs, Constant::Key_Sound, 1);
  // Back on the menu, the next ride is an ordinary one until the player picks the day's.
  leaveDailyRide(engine());
  showSoundFace(btSound, spriteSoundOn, spriteSoundOff, prefs.getInt(Constant::Key_Sound) == 1);
  myLanguage = systemLanguageOf(deviceLanguage(engine()));
  // Needs myLanguage from the line above. It overwrites the stored index, so each visit to the
  // menu goes back to the device's language.
  SetDefaultLanguage();
  // Hidden before the routines start, because they may show btShare and btGetCoin again.
  setShown(btMore, false);
  setShown(btGameCenter, false);
  setShown(btGetCoin, false);
  setShown(btShare, false);
  setShown(btRate, false);
  startRoutine(PlaySoundStart());
  startRoutine(checkInternetConnection());
  startRoutine(WaitShowGetCoin());
  if (isShowTutorial) {
    isShowTutorial = false;
    setShown(tutorial, true);
    invoke(&MenuBeginScript::SetTextTutorial, 0.25f);
  } else {
    setShown(tutorial, false);
  }
}

void MenuBeginScript::SetDefaultLanguage() {
  PreferenceStore::of(engine()).setInt(Constant::Key_Language, languageIndexOf(myLanguage));
}

void MenuBeginScript::SetTextTutorial() {
  if (textTutorial) textTutorial->text = tutorialText(engine());
}

void MenuBeginScript::CloseTutorial() {
  setShown(tutorial, false);
  isShowTutorial = false;
}

Routine MenuBeginScript::PlaySoundStart() {
  co_await seconds(2.0f);
  if (SoundEffectsHelper* sounds = SoundEffectsHelper::Instance(engine())) sounds->MakeStartSound();
}

void MenuBeginScript::ClickSound() { flipSound(engine(), btSound, spriteSoundOn, spriteSoundOff); }

void MenuBeginScript::Play() {
  const GameManager* gm = GameManager::instance(engine());
  // Without a game manager the vehicle type is unknown, and the menu stays where it is.
  if (!gm) return;
  engine().loadScene(gm->typeGame == TypeGame::CAR ? "ChooseCar" : "ChooseMoto");
}

void MenuBeginScript::ChooseCar() { Play(); }

void MenuBeginScript::PlayDailyRide() { loadDailyRide(engine()); }

void MenuBeginScript::RateGame() { openRatePage(engine()); }

void MenuBeginScript::MoreGame() { openMorePage(engine()); }

Routine MenuBeginScript::checkInternetConnection() {
  Ref<MenuBeginScript> self(this);
  probeConnection(engine(), [self](bool ok) {
    // The answer may arrive after the menu has been destroyed, hence the test.
    if (self) setShown(self->btShare, ok);
  });
  co_return;
}

void MenuBeginScript::ShowVideoGetCoin() { offerRewardedVideo(engine(), 1.0f); }

Routine MenuBeginScript::WaitShowGetCoin() {
  for (;;) {
    // Two waits of a second per round put the looks at about 1, 3 and 5 seconds; the routine ends
    // at the first success.
    co_await seconds(1.0f);
    const ShowAdsManager* ads = ShowAdsManager::instance(engine());
    if (ads && ads->isRealyShowVideoAd) {
      setShown(btGetCoin, true);
      co_return;
    }
    co_await seconds(1.0f);
  }
}

void MenuBeginScript::AddScoreTest() {
  if (GameManager* gm = GameManager::instance(engine())) gm->UpdateCoin(10000000);
}

void MenuBeginScript::ClearAll() { PreferenceStore::of(engine()).deleteAll(); }

void MenuBeginScript::Share() { startRoutine(WaitToShare()); }

// After a grant the player presses share again: the answer is not waited for.
Routine MenuBeginScript::WaitToShare() { return shareTheGame(engine(), 0.5f); }

}  // namespace vt
