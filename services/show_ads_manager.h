#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/engine.h"
#include "platform/engine/field_list.h"
#include "platform/services/ad_networks.h"

namespace vt {

// The game's one contact with advertising: full-screen ads from network A
// with network B's video in their place, the banner, and the rewarded videos
// of both networks with the coins they pay. Lives for the whole process;
// callers reach it through `instance(engine)`.
class ShowAdsManager final : public Component {
  VT_COMPONENT(ShowAdsManager)
 public:
  // The engine's registered one; empty before the first registers.
  static ShowAdsManager* instance(const Engine& engine) { return engine.registry().instance<ShowAdsManager>(); }

  // Set true once network B has had its default placement ready; never back.
  bool isRealyShowVideoAd = false;
  // The networks' identifiers, settings of the application.
  std::string videoAdsID;  // network B's game id
  std::string appID;
  std::string idVideoAdmob;
  std::string idAdMobInterstitial;
  std::string idAdMobBanner;
  static constexpr Field kFields[] = {
      VT_FIELD(isRealyShowVideoAd), VT_FIELD(videoAdsID),          VT_FIELD(appID),
      VT_FIELD(idVideoAdmob),       VT_FIELD(idAdMobInterstitial), VT_FIELD(idAdMobBanner)};
  std::unique_ptr<InterstitialAd> interstitial;    // the current one: loading, loaded or failed
  std::unique_ptr<BannerView> bannerView;          // once ShowBannerAdmod has run
  RewardBasedVideoAd* rewardBasedVideo = nullptr;  // network A's shared object, from start-up

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Full-screen ads and the banner.
  void LoadFullAdmob();
  void ShowFullAdmod();
  void ShowVideoAd();
  void ShowBannerAdmod();
  void ShowBanner() {}  // the banner stays as it is: no screen shows or hides it
  void HideBanner() {}
  int32_t GetSDKLevel() const;
  // MD5 of the text's UTF-8 bytes, 32 lower-case hexadecimal digits.
  static std::string Md5Sum(std::string_view strToEncrypt);
  // This device's test id for network A: its id through Md5Sum, upper-cased.
  static std::string GetAndroidAdMobID(Engine& engine);

  // Rewarded videos.
  bool CheckVideoAdmob() const;
  void ShowVideoAdmob();
  bool CheckVideoAds() const;
  void ShowVideoReward();
  void ShowVideoAdGetLife();
  void ShowVideoAdsRandom();

  // Network A's rewarded-video events.
  void HandleRewardBasedVideoLoaded();
  void HandleRewardBasedVideoFailedToLoad(const std::string& message);
  void HandleRewardBasedVideoOpened();
  void HandleRewardBasedVideoStarted();
  void HandleRewardBasedVideoRewarded();
  void HandleRewardBasedVideoClosed();
  void HandleRewardBasedVideoLeftApplication();

 private:
  void RequestRewardBasedVideo();
  void GetCoinSuccess();
  // The readiness poll: two routines that hand over to each other.
  Routine Wait();
  Routine SetBegin();
};

}  // namespace vt
