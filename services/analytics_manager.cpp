/*
 * Turns game events into event names and hands them to the analytics service. The event methods
 * all end in send, which looks the service up on each call, so an event raised while there is no
 * service is dropped rather than kept for later. Awake and OnDestroy tie the registration that
 * instance() reads to this component's life.
 */
#include "services/analytics_manager.h"

#include "platform/engine/single_instance.h"
#include "platform/services/analytics.h"
#include "platform/services/services.h"

namespace vt {

void AnalyticsManager::Awake() { registerSingleInstance(*this); }

// Once per launch: the first instance is the only one that starts.
void AnalyticsManager::Start() { StartSection(); }

void AnalyticsManager::OnDestroy() { unregisterSingleInstance(*this); }

void AnalyticsManager::send(const std::string& name) {
  if (Analytics* service = ServiceHub::of(engine()).analytics.get()) service->logEvent(name);
}

void AnalyticsManager::StartSection() { send("Start section"); }
void AnalyticsManager::ClickRate() { send("rate click"); }
void AnalyticsManager::ClickMore() { send("more click"); }
// The index is part of the name, so each one counts as an event of its own: 3 sends "Unlock Moto:
// 3".
void AnalyticsManager::UnlockMoto(int32_t index) { send("Unlock Moto: " + std::to_string(index)); }
void AnalyticsManager::UnlockBg(int32_t index) { send("Unlock Bg: " + std::to_string(index)); }
void AnalyticsManager::ClickDownloadMyGame(const std::string& namegame) { send(namegame); }
void AnalyticsManager::ClickShareFacebook() { send("shareFacebook click"); }
void AnalyticsManager::ClickShareFacebookSuccess() { send("shareFacebook success"); }
void AnalyticsManager::ClickLoginFacebook() { send("login facebook "); }
void AnalyticsManager::ClickBuyItems(const std::string& id) { send("buy items click: " + id); }
void AnalyticsManager::ShowAdsFull() { send("show ads full"); }
void AnalyticsManager::ShowAdsVideo() { send("show ads video"); }
void AnalyticsManager::ShowAdsRewardVideo() { send("show ads reward video"); }
// No space before the number: level 12 sends "Level12".
void AnalyticsManager::PlayLevel(int32_t level) { send("Level" + std::to_string(level)); }

}  // namespace vt
