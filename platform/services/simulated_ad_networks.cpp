/*
 * Plays two ad networks from one list of loads. startLoad() draws a load's due time and outcome up
 * front, tick() calls finish() once that time has come, and finish() runs the hook by which the
 * rewarded video, the banner or network B reacts. An interstitial or a video needs a loaded ad and
 * a free screen: present() takes the screen and closeShown() frees it. The rewarded video's
 * callbacks are queued, so the game hears them from tick() and not from inside its own call.
 */
#include "platform/services/simulated_ad_networks.h"

#include <algorithm>
#include <limits>

#include "platform/engine/engine.h"
#include "platform/engine/random.h"
#include "platform/services/services.h"

namespace vt {

namespace {

// As a dueAt it marks a load that no tick ends; as nextDue_ it says that no load is waiting, since
// a finite clock stays below it.
constexpr double kNever = std::numeric_limits<double>::infinity();
// The message of a failed simulated load, as a network says it has no ad.
constexpr const char* kNoFill = "No fill";

}  // namespace

// The ad object owns its Load, or the simulation does for network B, while loads_ refers to it
// weakly. Dropping the ad therefore ends its load too, and its finished hook, which captures the
// ad, is not run by a later tick.
struct SimulatedAdNetworks::Load {
  enum class State { Idle, Loading, Loaded, Failed, Used };
  std::string placement;
  State state = State::Idle;
  double dueAt = 0.0;
  // Decided when the load starts, applied when tick() ends it; a load ended early by setReady()
  // ignores it.
  bool drawnToFail = false;
  std::function<void(bool ok)> finished;  // what the ad does once its load has ended
};

// Sets no finished hook: the game learns the outcome by asking isLoaded(), and a failed load stays
// failed until loadAd() is called again.
class SimulatedAdNetworks::Interstitial final : public InterstitialAd {
 public:
  Interstitial(SimulatedAdNetworks& networks) : networks_(networks), load_(std::make_shared<Load>()) {
    load_->placement = "A.interstitial";
  }
  void loadAd(const AdRequest&) override { networks_.startLoad(load_); }
  bool isLoaded() const override { return networks_.loaded(*load_); }
  void show() override {
    // Spent only if present() took the screen: refused because another ad is up, it stays Loaded
    // and can be shown later.
    if (isLoaded() && networks_.present(load_->placement, AdKind::Interstitial)) load_->state = Load::State::Used;
  }

 private:
  SimulatedAdNetworks& networks_;
  std::shared_ptr<Load> load_;
};

class SimulatedAdNetworks::Banner final : public BannerView {
 public:
  Banner(SimulatedAdNetworks& networks) : networks_(networks), load_(std::make_shared<Load>()) {
    load_->placement = "A.banner";
    // A banner asked to show before it has loaded shows once it has.
    load_->finished = [this](bool ok) {
      if (ok && wantShown_) showNow();
    };
  }
  void loadAd(const AdRequest&) override { networks_.startLoad(load_); }
  void show() override {
    // Set before the test and not cleared, so a load that ends after this call still puts the
    // banner up.
    wantShown_ = true;
    if (networks_.loaded(*load_)) showNow();
  }

 private:
  void showNow() {
    // A banner bypasses present() and leaves shown_ alone, so it can stand beside an interstitial
    // or a video. It enters shows_ once, however often it is loaded or asked for.
    if (networks_.bannerShown_) return;
    networks_.bannerShown_ = true;
    networks_.shows_.push_back({load_->placement, AdKind::Banner, {}, networks_.now_});
  }
  SimulatedAdNetworks& networks_;
  std::shared_ptr<Load> load_;
  bool wantShown_ = false;
};

class SimulatedAdNetworks::RewardedVideo final : public RewardBasedVideoAd {
 public:
  RewardedVideo(SimulatedAdNetworks& networks) : networks_(networks), load_(std::make_shared<Load>()) {
    load_->placement = "A.rewardedVideo";
    load_->finished = [this](bool ok) {
      if (ok) {
        // A load ended by tick() is heard in that same tick, because events go out after the
        // loads; one ended by setReady() waits for the next. The handler is looked up on delivery,
        // so it may be set after the request.
        networks_.deliver([this] {
          if (onAdLoaded) onAdLoaded();
        });
      } else {
        networks_.deliver([this] {
          if (onAdFailedToLoad) onAdFailedToLoad(kNoFill);
        });
      }
    };
  }
  void loadAd(const AdRequest&, const std::string&) override {
    // The shared object holds one video: a request while one loads changes nothing.
    if (load_->state == Load::State::Loading) return;
    networks_.startLoad(load_);
  }
  bool isLoaded() const override { return networks_.loaded(*load_); }
  void show() override {
    // isLoaded() is asked first because present() already takes the screen and records the show.
    if (!isLoaded() || !networks_.present(load_->placement, AdKind::Video)) return;
    load_->state = Load::State::Used;
    networks_.deliver([this] {
      if (onAdOpening) onAdOpening();
    });
    networks_.deliver([this] {
      if (onAdStarted) onAdStarted();
    });
  }
  // The queue keeps its order: watching to the end gives onAdRewarded, then onAdClosed; closing
  // early gives onAdClosed alone.
  void closed(bool watchedToEnd) {
    if (watchedToEnd) {
      networks_.deliver([this] {
        if (onAdRewarded) onAdRewarded("coins", 1.0);
      });
    }
    networks_.deliver([this] {
      if (onAdClosed) onAdClosed();
    });
  }
  void leftApplication() {
    networks_.deliver([this] {
      if (onAdLeavingApplication) onAdLeavingApplication();
    });
  }

 private:
  SimulatedAdNetworks& networks_;
  std::shared_ptr<Load> load_;
};

bool SimulatedAdNetworks::isPlacement(std::string_view name) {
  return std::find(std::begin(kPlacements), std::end(kPlacements), name) != std::end(kPlacements);
}

SimulatedAdNetworks::SimulatedAdNetworks(Random& random, AdSimulationSettings s)
    : settings(s),
      random_(&random),
      nextDue_(kNever),
      video_(std::make_unique<RewardedVideo>(*this)),
      bDefault_(std::make_shared<Load>()),
      bRewarded_(std::make_shared<Load>()) {
  bDefault_->placement = "B.default";
  bRewarded_->placement = "B.rewardedVideo";
  // Network B keeps a video loaded in each placement: after a show or a
  // failure it loads the next one.
  for (std::shared_ptr<Load>* b : {&bDefault_, &bRewarded_}) {
    (*b)->finished = [this, b](bool ok) {
      // Restarts the same Load from inside finish(). With the placement forced ready and
      // failNextLoad() called twice, the calls nest: two loads fail, each using up one count, and
      // the third is loaded.
      if (!ok) startLoad(*b);
    };
  }
}

SimulatedAdNetworks::~SimulatedAdNetworks() = default;

void SimulatedAdNetworks::initialize(const std::string&) {}

std::unique_ptr<InterstitialAd> SimulatedAdNetworks::createInterstitial(const std::string&) {
  return std::make_unique<Interstitial>(*this);
}

std::unique_ptr<BannerView> SimulatedAdNetworks::createBanner(const std::string&, AdSize, AdPosition) {
  return std::make_unique<Banner>(*this);
}

RewardBasedVideoAd& SimulatedAdNetworks::rewardBasedVideo() { return *video_; }

void SimulatedAdNetworks::initialize(const std::string&, bool) {
  // A second start would throw away a video that is already loaded.
  if (bInitialized_) return;
  bInitialized_ = true;
  startLoad(bDefault_);
  startLoad(bRewarded_);
}

std::shared_ptr<SimulatedAdNetworks::Load>& SimulatedAdNetworks::placementB(std::string_view placementId) {
  return placementId == "rewardedVideo" ? bRewarded_ : bDefault_;
}

bool SimulatedAdNetworks::isReady() const { return loaded(*bDefault_); }

bool SimulatedAdNetworks::isReady(const std::string& placementId) const {
  // Network B knows two placements; any other name is never ready.
  if (placementId == "rewardedVideo") return loaded(*bRewarded_);
  return false;
}

void SimulatedAdNetworks::show() { show(std::string()); }

void SimulatedAdNetworks::show(const std::string& placementId) {
  // Unknown names are turned away here because placementB() would map them to bDefault_.
  if (!placementId.empty() && placementId != "rewardedVideo") return;
  std::shared_ptr<Load>& load = placementB(placementId);
  // Asked to show what has not loaded, the network shows nothing.
  if (!loaded(*load) || !present(load->placement, AdKind::Video)) return;
  load->state = Load::State::Used;
  // The next load starts while this video is still on screen, so Used gives way to Loading at
  // once.
  startLoad(load);
}

void SimulatedAdNetworks::startLoad(const std::shared_ptr<Load>& load) {
  // The placement's first letter picks the timing, so the placement must be set before the first
  // load.
  const AdNetworkTiming& timing = load->placement[0] == 'A' ? settings.networkA : settings.networkB;
  load->state = Load::State::Loading;
  load->dueAt = kNever;
  load->drawnToFail = false;
  // An ad that loads again keeps its one entry and its place in loads_, on which readyNow() relies
  // for the order.
  if (std::find_if(loads_.begin(), loads_.end(), [&](const std::weak_ptr<Load>& w) { return w.lock() == load; }) ==
      loads_.end()) {
    loads_.push_back(load);
  }
  if (!settings.enabled) return;  // ads off: nothing ever arrives
  // With now_ at 10 and limits of 2 and 5, the load is due between 12 and 15. A maximum below the
  // minimum counts as the minimum.
  load->dueAt = now_ + random_->range(timing.loadSecondsMin, std::max(timing.loadSecondsMin, timing.loadSecondsMax));
  load->drawnToFail = random_->value() < timing.failureRate;
  // nextDue_ must not lie after any waiting load, or tick() would return early and miss it.
  nextDue_ = std::min(nextDue_, load->dueAt);
  if (auto it = readyOverride_.find(load->placement); it != readyOverride_.end() && it->second) finish(*load, false);
}

void SimulatedAdNetworks::finish(Load& load, bool fails) {
  // A count is used up when a load ends, not when it starts, and it beats a placement forced
  // ready.
  if (auto it = failNext_.find(load.placement); it != failNext_.end() && it->second > 0) {
    --it->second;
    fails = true;
  }
  // The state is set before the hook runs: network B's hook may start the load again, and setting
  // it afterwards would overwrite that.
  load.state = fails ? Load::State::Failed : Load::State::Loaded;
  if (load.finished) load.finished(!fails);
}

bool SimulatedAdNetworks::loaded(const Load& load) const {
  if (!settings.enabled || load.state != Load::State::Loaded) return false;
  // An override of false only hides a loaded ad, which is back once the override goes; true does
  // not make an ad loaded that never finished loading.
  auto it = readyOverride_.find(load.placement);
  return it == readyOverride_.end() || it->second;
}

bool SimulatedAdNetworks::present(const std::string& placement, AdKind kind) {
  // Both networks share one screen, so an ad of either blocks the other.
  if (shown_) return false;
  AdShow s;
  s.placement = placement;
  s.kind = kind;
  if (creative) s.creative = creative();
  s.shownAt = now_;
  shown_ = s;
  shows_.push_back(std::move(s));
  return true;
}

void SimulatedAdNetworks::tick(double now) {
  now_ = now;
  if (events_.empty() && now_ < nextDue_) return;
  std::erase_if(loads_, [](const std::weak_ptr<Load>& w) { return w.expired(); });
  // Index by index: a finished load may start another.
  for (size_t i = 0; i < loads_.size(); ++i) {
    // The lock keeps the Load alive through finish(), whatever its hook lets go.
    const std::shared_ptr<Load> load = loads_[i].lock();
    if (!load || load->state != Load::State::Loading || load->dueAt > now_) continue;
    if (auto it = readyOverride_.find(load->placement); it != readyOverride_.end() && !it->second) continue;
    finish(*load, load->drawnToFail);
  }
  // Worked out after the loop, since hooks may have restarted loads. One held back by setReady()
  // keeps its past dueAt, so later ticks look again and end it once it is released.
  nextDue_ = kNever;
  for (const std::weak_ptr<Load>& w : loads_) {
    if (const std::shared_ptr<Load> load = w.lock(); load && load->state == Load::State::Loading) {
      nextDue_ = std::min(nextDue_, load->dueAt);
    }
  }
  // Events raised while delivering wait for the next frame.
  std::vector<std::function<void()>> due;
  due.swap(events_);
  for (auto& event : due) event();
}

void SimulatedAdNetworks::setReady(std::string_view placement, std::optional<bool> ready) {
  if (!ready) {
    if (auto it = readyOverride_.find(placement); it != readyOverride_.end()) readyOverride_.erase(it);
    return;
  }
  // Stored before any load is ended, so a load restarted by a hook already sees it.
  readyOverride_[std::string(placement)] = *ready;
  if (!*ready || !settings.enabled) return;
  for (const std::weak_ptr<Load>& w : loads_) {
    const std::shared_ptr<Load> load = w.lock();
    if (load && load->placement == placement && load->state == Load::State::Loading) finish(*load, false);
  }
}

// Calls add up: two of them fail the next two loads to finish.
void SimulatedAdNetworks::failNextLoad(std::string_view placement) { ++failNext_[std::string(placement)]; }

bool SimulatedAdNetworks::readyNow(std::string_view placement) const {
  // The newest ad of the placement is the one the game holds.
  for (auto it = loads_.rbegin(); it != loads_.rend(); ++it) {
    const std::shared_ptr<Load> load = it->lock();
    if (load && load->placement == placement) return loaded(*load);
  }
  return false;
}

void SimulatedAdNetworks::closeShown(bool watchedToEnd) {
  if (!shown_) return;
  if (playerAnswered) playerAnswered(watchedToEnd ? "watch" : "close");
  // A copy, because reset() destroys the original.
  const AdShow closing = *shown_;
  shown_.reset();
  if (closing.placement == "A.rewardedVideo") video_->closed(watchedToEnd);
}

// A tap leaves the ad on screen; closeShown() still has to end it.
void SimulatedAdNetworks::clickShown() {
  if (shown_ && playerAnswered) playerAnswered("click");
  if (shown_ && shown_->placement == "A.rewardedVideo") video_->leftApplication();
}

void SimulatedAdNetworks::drawApart(uint64_t seed) {
  ownRandom_ = std::make_unique<Random>(seed);
  // Must follow at once: a second call has just destroyed the generator random_ pointed at. Loads
  // already started keep their drawn times.
  random_ = ownRandom_.get();
}

std::shared_ptr<SimulatedAdNetworks> installSimulatedAds(Engine& engine, const AdSimulationSettings& settings) {
  auto ads = std::make_shared<SimulatedAdNetworks>(engine.random(), settings);
  ServiceHub& hub = ServiceHub::of(engine);
  hub.simulatedAds = ads;
  hub.adNetworkA = ads;
  hub.adNetworkB = ads;
  // The task owns nothing; the hub's shared pointers keep the simulation alive for it.
  hub.frameTasks.push_back([&engine, raw = ads.get()] { raw->tick(engine.time().unscaledTime); });
  return ads;
}

}  // namespace vt
