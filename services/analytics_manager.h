#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/engine.h"

namespace vt {

// Sends the game's named events to the analytics service. Lives for the whole
// process; callers reach it through `instance(engine)`. Each operation sends exactly
// one event, a fixed name, some followed by a value; a failed send changes
// nothing in the game.
class AnalyticsManager final : public Component {
  VT_COMPONENT(AnalyticsManager)
 public:
  // The engine's registered one; empty before the first registers.
  static AnalyticsManager* instance(const Engine& engine) { return engine.registry().instance<AnalyticsManager>(); }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void StartSection();
  void ClickRate();
  void ClickMore();
  void UnlockMoto(int32_t index);
  void UnlockBg(int32_t index);
  void ClickDownloadMyGame(const std::string& namegame);  // the name is the event
  void ClickShareFacebook();
  void ClickShareFacebookSuccess();
  void ClickLoginFacebook();
  void ClickBuyItems(const std::string& id);
  void ShowAdsFull();
  void ShowAdsVideo();
  void ShowAdsRewardVideo();
  void PlayLevel(int32_t level);

 private:
  void send(const std::string& name);
};

}  // namespace vt
