#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/render/sprite_atlas.h"
#include "platform/services/ad_networks.h"
#include "platform/services/ad_settings.h"

namespace vt {

class Engine;
class Random;

// What a shown ad advertises; the game says (a vehicle or a road the player
// has not unlocked yet).
struct AdCreative {
  std::string headline;
  std::string detail;
  glm::vec3 colour{0.95f, 0.55f, 0.15f};
  SpriteId picture = 0;  // a picture of what it advertises, or 0 for none
};

enum class AdKind { Interstitial, Video, Banner };

struct AdShow {
  std::string placement;  // one of SimulatedAdNetworks::kPlacements
  AdKind kind = AdKind::Interstitial;
  AdCreative creative;
  double shownAt = 0.0;  // unscaled game time
};

// Both ad networks, simulated on this machine: every load takes a time drawn
// from the platform's one generator and may fail, as the settings say; a
// shown ad stays on screen until the player (the desktop's overlay) or the
// script closes it. Runs on the frame loop only: tick() at step 5 finishes
// the loads that are due and delivers the rewarded video's events.
//
// Placements: "A.interstitial", "A.banner", "A.rewardedVideo" (network A's
// ads), "B.default" and "B.rewardedVideo" (network B's placements).
class SimulatedAdNetworks final : public AdNetworkA, public AdNetworkB {
 public:
  static constexpr std::string_view kPlacements[] = {"A.interstitial", "A.banner", "A.rewardedVideo", "B.default",
                                                     "B.rewardedVideo"};
  static bool isPlacement(std::string_view name);

  explicit SimulatedAdNetworks(Random& random, AdSimulationSettings settings = {});
  ~SimulatedAdNetworks() override;

  // From now on the simulation draws from a generator of its own, seeded so,
  // as a real network's timing has nothing to do with the game's draws: a
  // ride of the day then draws its road alone, whatever the ads did before.
  void drawApart(uint64_t seed);

  // Network A.
  void initialize(const std::string& appId) override;
  std::unique_ptr<InterstitialAd> createInterstitial(const std::string& adUnitId) override;
  std::unique_ptr<BannerView> createBanner(const std::string& adUnitId, AdSize size, AdPosition position) override;
  RewardBasedVideoAd& rewardBasedVideo() override;
  // Network B.
  void initialize(const std::string& gameId, bool testMode) override;
  bool isReady() const override;
  bool isReady(const std::string& placementId) const override;
  void show() override;
  void show(const std::string& placementId) override;

  void tick(double now);

  // What the next ad shown advertises; empty: a notice of the game's own.
  std::function<AdCreative()> creative;
  AdSimulationSettings settings;

  // Steering, for scripts and tests. A placement made ready finishes its
  // load at once (failing only if told to); one made not ready answers no and
  // its loads wait; nothing returns it to the simulation's own timing.
  void setReady(std::string_view placement, std::optional<bool> ready);
  // The next load of the placement to finish fails.
  void failNextLoad(std::string_view placement);
  // The ad on screen, if any; a show asked for while one is up is not made.
  const std::optional<AdShow>& shown() const { return shown_; }
  // The player closes it: before its end, or after watching all of it.
  void closeShown(bool watchedToEnd);
  // The player taps it, which leaves the application.
  void clickShown();
  // Told each answer of the player to the ad on screen ("close", "watch" or
  // "click", a script's words), before it takes effect: a recording keeps them.
  std::function<void(std::string_view answer)> playerAnswered;

  const std::vector<AdShow>& shows() const { return shows_; }  // every ad shown, in order
  bool bannerShown() const { return bannerShown_; }
  // What each placement answers now.
  bool readyNow(std::string_view placement) const;

  // One load of one ad. Shared with the ad objects the game holds; an ad the
  // game dropped is forgotten.
  struct Load;

 private:
  class Interstitial;
  class Banner;
  class RewardedVideo;

  void startLoad(const std::shared_ptr<Load>& load);
  void finish(Load& load, bool fails);
  bool loaded(const Load& load) const;
  bool present(const std::string& placement, AdKind kind);
  std::shared_ptr<Load>& placementB(std::string_view placementId);
  void deliver(std::function<void()> event) { events_.push_back(std::move(event)); }

  Random* random_;
  std::unique_ptr<Random> ownRandom_;  // after drawApart
  double now_ = 0.0;
  double nextDue_;                          // no load ends before this: most frames have nothing to do
  std::vector<std::weak_ptr<Load>> loads_;  // every load started, in order
  std::unique_ptr<RewardedVideo> video_;
  std::shared_ptr<Load> bDefault_;
  std::shared_ptr<Load> bRewarded_;
  bool bInitialized_ = false;
  std::map<std::string, bool, std::less<>> readyOverride_;
  std::map<std::string, int, std::less<>> failNext_;
  std::vector<std::function<void()>> events_;
  std::optional<AdShow> shown_;
  std::vector<AdShow> shows_;
  bool bannerShown_ = false;
};

// Puts a simulation into the engine's hub as both networks, ticked at step 5
// of every frame on unscaled time (ads go on while the game is paused).
std::shared_ptr<SimulatedAdNetworks> installSimulatedAds(Engine& engine, const AdSimulationSettings& settings);

}  // namespace vt
