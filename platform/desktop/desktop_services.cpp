#include "platform/desktop/desktop_services.h"

#include "platform/desktop/answering_http_probe.h"
#include "platform/desktop/curl_http_probe.h"
#include "platform/desktop/desktop_device_facts.h"
#include "platform/desktop/xdg_link_opener.h"
#include "platform/engine/engine.h"
#include "platform/services/daily_ride_seed.h"
#include "platform/services/jsonl_analytics.h"
#include "platform/services/services.h"
#include "platform/services/simulated_ad_networks.h"

namespace vt {

void installDesktopServices(Engine& engine, const DesktopServiceSettings& settings) {
  ServiceHub& hub = ServiceHub::of(engine);
  const auto post = [&engine](std::function<void()> work) { engine.postToFrameLoop(std::move(work)); };
  hub.links = std::make_shared<XdgLinkOpener>(settings.storeWebAddress, engine.log(), post);
  // Without a check address nothing is asked: the desktop's share writes a
  // local picture and needs no network, so the game counts as online.
  if (settings.connectivityUrl.empty()) {
    hub.http = std::make_shared<AnsweringHttpProbe>(post, true);
  } else {
    hub.http = std::make_shared<CurlHttpProbe>(post);
  }
  hub.device = std::make_shared<DesktopDeviceFacts>(engine.dataFolder(), settings.language, engine.log());
  installSimulatedAds(engine, settings.ads);
  // The ride of the day is seeded from this device's UTC date.
  installDailyRideSeed(engine);
  if (!engine.dataFolder().empty()) {
    hub.analytics = std::make_shared<JsonlAnalytics>(engine.dataFolder() / "analytics.jsonl", engine.log());
  }
}

}  // namespace vt
