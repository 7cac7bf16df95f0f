/*
 * Builds three service objects, each a new engine object named after the one component it carries.
 * The ad object also copies its identifiers from the content's settings and, where simulated ads
 * exist, gives them a function that makes their pictures.
 */
#include "scenes/service_objects.h"

#include <memory>

#include "core/game_manager.h"
#include "platform/engine/engine.h"
#include "platform/services/services.h"
#include "scenes/ad_creative.h"
#include "scenes/content.h"
#include "services/analytics_manager.h"
#include "services/multi_language_text.h"
#include "services/show_ads_manager.h"

namespace vt {

GameObject& buildAnalyticsObject(Engine& e) {
  GameObject& o = e.createObject("AnalyticsManager");
  o.addComponent<AnalyticsManager>();
  return o;
}

GameObject& buildAdsObject(Engine& e, const Content& content) {
  GameObject& o = e.createObject("ShowAdsManager");
  ShowAdsManager& ads = o.addComponent<ShowAdsManager>();
  const BuildSettings& s = content.settings;
  ads.videoAdsID = s.adVideoGameId;
  ads.appID = s.adAppId;
  ads.idVideoAdmob = s.adRewardedVideoUnit;
  ads.idAdMobInterstitial = s.adInterstitialUnit;
  ads.idAdMobBanner = s.adBannerUnit;
  // The content outlives every ad: the scenes that build this hold it.
  if (SimulatedAdNetworks* sim = ServiceHub::of(e).simulatedAds.get(); sim && !sim->creative) {
    // Set only while empty, so building the object again keeps the first function and its picture
    // cache. The number of shows is read at each call, not when the function is made.
    sim->creative = [sim, c = &content, engine = &e, pictures = std::make_shared<AdPictures>()] {
      return adCreativeFor(*engine, *c, GameManager::instance(*engine), sim->shows().size(), pictures.get());
    };
  }
  return o;
}

GameObject& buildLocalisationObject(Engine& e) {
  GameObject& o = e.createObject("MultiLanguageText");
  o.addComponent<MultiLanguageText>();
  return o;
}

}  // namespace vt
