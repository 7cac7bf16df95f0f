#pragma once
// The two ad networks as the game sees their client packages. Network A
// serves interstitials, a banner and one shared rewarded video; network B
// serves videos from its default placement and from named ones.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vt {

// A request to network A: its test devices are served test ads.
struct AdRequest {
  std::vector<std::string> testDevices;
};

enum class AdSize { Banner };  // the network's standard banner
enum class AdPosition { Bottom };

class InterstitialAd {
 public:
  virtual ~InterstitialAd() = default;
  virtual void loadAd(const AdRequest& request) = 0;
  virtual bool isLoaded() const = 0;
  virtual void show() = 0;
};

class BannerView {
 public:
  virtual ~BannerView() = default;
  virtual void loadAd(const AdRequest& request) = 0;
  virtual void show() = 0;
};

// Network A's one shared rewarded video. Its events come on the frame loop;
// each has one handler, empty until the game attaches one.
class RewardBasedVideoAd {
 public:
  virtual ~RewardBasedVideoAd() = default;
  virtual void loadAd(const AdRequest& request, const std::string& adUnitId) = 0;
  virtual bool isLoaded() const = 0;
  virtual void show() = 0;

  std::function<void()> onAdLoaded;
  std::function<void(const std::string& message)> onAdFailedToLoad;
  std::function<void()> onAdOpening;
  std::function<void()> onAdStarted;
  std::function<void(const std::string& type, double amount)> onAdRewarded;
  std::function<void()> onAdClosed;
  std::function<void()> onAdLeavingApplication;
};

class AdNetworkA {
 public:
  virtual ~AdNetworkA() = default;
  virtual void initialize(const std::string& appId) = 0;
  virtual std::unique_ptr<InterstitialAd> createInterstitial(const std::string& adUnitId) = 0;
  virtual std::unique_ptr<BannerView> createBanner(const std::string& adUnitId, AdSize size, AdPosition position) = 0;
  virtual RewardBasedVideoAd& rewardBasedVideo() = 0;
};

class AdNetworkB {
 public:
  virtual ~AdNetworkB() = default;
  virtual void initialize(const std::string& gameId, bool testMode) = 0;
  virtual bool isReady() const = 0;  // the default placement
  virtual bool isReady(const std::string& placementId) const = 0;
  virtual void show() = 0;  // the default placement, ready or not
  virtual void show(const std::string& placementId) = 0;
};

}  // namespace vt
