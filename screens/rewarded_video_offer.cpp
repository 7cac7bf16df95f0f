/*
 * Asks the ads manager for its two videos in turn; the first that is ready ends the call. False
 * covers both a shown AdMob video and no video at all.
 */
#include "screens/rewarded_video_offer.h"

#include "core/constant.h"
#include "core/game_manager.h"
#include "services/show_ads_manager.h"

namespace vt {

bool offerRewardedVideo(Engine& engine, float popupScale) {
  ShowAdsManager* ads = ShowAdsManager::instance(engine);
  if (!ads) return false;
  if (ads->CheckVideoAdmob()) {
    ads->ShowVideoAdmob();
    return false;
  }
  if (!ads->CheckVideoAds()) return false;
  ads->ShowVideoReward();
  if (GameManager* gm = GameManager::instance(engine)) {
    gm->UpdateCoin(Constant::coinVideo);
    gm->OpenPopupCoinVideo(popupScale);
  }
  return true;
}

}  // namespace vt
