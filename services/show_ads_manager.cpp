/*
 * Connects the game to two ad networks, each looked up through ServiceHub when needed and skipped
 * when absent. Start initialises them, loads the first full-screen ad, hooks network A's
 * rewarded-video events, requests a video and starts a repeating check on network B. A rewarded
 * video of network A runs from ShowVideoAdmob through its closed event to GetCoinSuccess, which
 * credits the coins.
 */
#include "services/show_ads_manager.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

#include <md5.h>

#include "core/constant.h"
#include "core/game_manager.h"
#include "platform/engine/single_instance.h"
#include "platform/services/device_facts.h"
#include "platform/services/services.h"

namespace vt {

namespace {

constexpr const char* kSimulator = "SIMULATOR";  // network A's marker for emulators
constexpr const char* kRewardedPlacement = "rewardedVideo";
constexpr float kVideoReloadDelay = 30.0f;
constexpr float kRewardDelay = 0.5f;

AdNetworkA* networkA(Engine& e) { return ServiceHub::of(e).adNetworkA.get(); }
AdNetworkB* networkB(Engine& e) { return ServiceHub::of(e).adNetworkB.get(); }

}  // namespace

void ShowAdsManager::Awake() { registerSingleInstance(*this); }

void ShowAdsManager::Start() {
  if (AdNetworkB* b = networkB(engine())) b->initialize(videoAdsID, false);
  AdNetworkA* a = networkA(engine());
  if (a) a->initialize(appID);
  LoadFullAdmob();
  if (a) {
    rewardBasedVideo = &a->rewardBasedVideo();
    // The handlers sit in an object that belongs to network A, so each one tests this reference
    // before it calls into the component.
    Ref<ShowAdsManager> self(this);
    rewardBasedVideo->onAdLoaded = [self] {
      if (self) self->HandleRewardBasedVideoLoaded();
    };
    rewardBasedVideo->onAdFailedToLoad = [self](const std::string& message) {
      if (self) self->HandleRewardBasedVideoFailedToLoad(message);
    };
    rewardBasedVideo->onAdOpening = [self] {
      if (self) self->HandleRewardBasedVideoOpened();
    };
    rewardBasedVideo->onAdStarted = [self] {
      if (self) self->HandleRewardBasedVideoStarted();
    };
    rewardBasedVideo->onAdRewarded = [self](const std::string&, double) {
      if (self) self->HandleRewardBasedVideoRewarded();
    };
    rewardBasedVideo->onAdClosed = [self] {
      if (self) self->HandleRewardBasedVideoClosed();
    };
    rewardBasedVideo->onAdLeavingApplication = [self] {
      if (self) self->HandleRewardBasedVideoLeftApplication();
    };
    // Requested only after the handlers are in place, so that no event of this first load goes
    // unheard.
    RequestRewardBasedVideo();
  }
  // Nothing else would ever start the poll, and the menus wait for its flag.
  startRoutine(Wait());
}

void ShowAdsManager::OnDestroy() {
  // An instance that was not the registered one stops here and leaves the handlers alone, since
  // they may belong to the one still in use.
  if (!unregisterSingleInstance(*this)) return;
  if (rewardBasedVideo) {
    rewardBasedVideo->onAdLoaded = {};
    rewardBasedVideo->onAdFailedToLoad = {};
    rewardBasedVideo->onAdOpening = {};
    rewardBasedVideo->onAdStarted = {};
    rewardBasedVideo->onAdRewarded = {};
    rewardBasedVideo->onAdClosed = {};
    rewardBasedVideo->onAdLeavingApplication = {};
  }
}

// --- Full-screen ads and the banner -------------------------------------------

void ShowAdsManager::LoadFullAdmob() {
  AdNetworkA* a = networkA(engine());
  if (!a) return;
  // The assignment destroys the previous ad object, so pointers to it must not be kept across a
  // call.
  interstitial = a->createInterstitial(idAdMobInterstitial);
  interstitial->loadAd({{kSimulator, Constant::testIdDeviceAsus(engine())}});
}

// Each call costs one new load, whatever it showed.
void ShowAdsManager::ShowFullAdmod() {
  // An ad that is still loading or has failed counts as not loaded, and network B's video gets the
  // turn; if that is not ready either, nothing is shown.
  if (interstitial && interstitial->isLoaded()) {
    interstitial->show();
  } else {
    ShowVideoAd();
  }
  LoadFullAdmob();
}

void ShowAdsManager::ShowVideoAd() {
  AdNetworkB* b = networkB(engine());
  if (b && b->isReady()) b->show();
}

void ShowAdsManager::ShowBannerAdmod() {
  AdNetworkA* a = networkA(engine());
  if (!a) return;
  // Each call builds a new banner and releases the one held before.
  bannerView = a->createBanner(idAdMobBanner, AdSize::Banner, AdPosition::Bottom);
  bannerView->loadAd({{kSimulator, Constant::testIdDeviceAsus(engine())}});
  bannerView->show();
}

int32_t ShowAdsManager::GetSDKLevel() const {
  const DeviceFacts* device = ServiceHub::of(engine()).device.get();
  return device ? device->sdkLevel() : 0;
}

std::string ShowAdsManager::Md5Sum(std::string_view strToEncrypt) {
  // libmd writes the digest as lowercase hex.
  char hex[MD5_DIGEST_STRING_LENGTH];
  // The length goes in with the pointer because a string_view need not end in a zero byte.
  if (!MD5Data(reinterpret_cast<const std::uint8_t*>(strToEncrypt.data()), strToEncrypt.size(), hex)) return {};
  return hex;
}

std::string ShowAdsManager::GetAndroidAdMobID(Engine& engine) {
  const DeviceFacts* device = ServiceHub::of(engine).device.get();
  std::string id = Md5Sum(device ? device->deviceId() : std::string());
  // The lambda takes unsigned char because toupper is undefined for negative values; digits pass
  // through unchanged, so "3fa" becomes "3FA".
  std::transform(id.begin(), id.end(), id.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return id;
}

// --- The readiness poll ------------------------------------------------------

Routine ShowAdsManager::Wait() {
  // With the one second in SetBegin, the checks fall about 2, 5, 8 seconds after the start, and
  // they go on after the flag has been set.
  co_await seconds(2.0f);
  if (AdNetworkB* b = networkB(engine()); b && b->isReady()) isRealyShowVideoAd = true;
  startRoutine(SetBegin());
}

Routine ShowAdsManager::SetBegin() {
  co_await seconds(1.0f);
  startRoutine(Wait());
}

// --- Rewarded videos ---------------------------------------------------------

bool ShowAdsManager::CheckVideoAdmob() const { return rewardBasedVideo && rewardBasedVideo->isLoaded(); }

void ShowAdsManager::ShowVideoAdmob() {
  if (!CheckVideoAdmob()) return;
  rewardBasedVideo->show();
  // The next request is timed from the showing and not from the closing, so it goes out 30 seconds
  // later even if the video is still open.
  invoke(&ShowAdsManager::RequestRewardBasedVideo, kVideoReloadDelay);
}

bool ShowAdsManager::CheckVideoAds() const {
  const AdNetworkB* b = networkB(engine());
  // Either placement is enough for a yes; ShowVideoReward then prefers the rewarded one and falls
  // back to the default.
  return b && (b->isReady() || b->isReady(kRewardedPlacement));
}

void ShowAdsManager::ShowVideoReward() {
  AdNetworkB* b = networkB(engine());
  if (!b) return;
  if (b->isReady(kRewardedPlacement)) {
    b->show(kRewardedPlacement);
  } else {
    b->show();  // unasked: the screens call this only once CheckVideoAds said yes
  }
}

void ShowAdsManager::ShowVideoAdGetLife() { ShowVideoAdsRandom(); }

void ShowAdsManager::ShowVideoAdsRandom() {
  AdNetworkB* b = networkB(engine());
  if (!b) return;
  // A draw of 1 takes the rewarded route; other draws show the default placement, and only if it
  // is ready.
  if (engine().random().range(0, 3) == 1) {
    ShowVideoReward();
  } else if (b->isReady()) {
    b->show();
  }
}

void ShowAdsManager::RequestRewardBasedVideo() {
  if (rewardBasedVideo) rewardBasedVideo->loadAd({{Constant::testIdDeviceAsus(engine())}}, idVideoAdmob);
}

// The coins come with the closing, so a video left early pays the same.
void ShowAdsManager::GetCoinSuccess() {
  // Without a game manager neither the coins nor the popup happen, and the reward is not kept for
  // later.
  GameManager* gm = GameManager::instance(engine());
  if (!gm) return;
  gm->UpdateCoin(Constant::coinVideo);
  gm->OpenPopupCoinVideo(engine().activeScene() == "ChooseMoto" ? 0.4f : 1.0f);
}

void ShowAdsManager::HandleRewardBasedVideoLoaded() {
  engine().log().write("HandleRewardBasedVideoLoaded event received");
}

void ShowAdsManager::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
  engine().log().write("HandleRewardBasedVideoFailedToLoad event received with message: " + message);
}

void ShowAdsManager::HandleRewardBasedVideoOpened() {
  engine().log().write("HandleRewardBasedVideoOpened event received");
}

void ShowAdsManager::HandleRewardBasedVideoStarted() {
  engine().log().write("HandleRewardBasedVideoStarted event received");
}

// Stays empty because the closed handler leads to the payment; paying here as well would credit
// one video twice.
void ShowAdsManager::HandleRewardBasedVideoRewarded() {}

void ShowAdsManager::HandleRewardBasedVideoClosed() {
  engine().log().write("HandleRewardBasedVideoClosed event received");
  invoke(&ShowAdsManager::GetCoinSuccess, kRewardDelay);
}

void ShowAdsManager::HandleRewardBasedVideoLeftApplication() {
  engine().log().write("HandleRewardBasedVideoLeftApplication event received");
}

}  // namespace vt
