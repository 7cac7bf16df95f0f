/*
 * Creates the services of a headless run, hands them to the engine's service hub and adds the dump
 * section that reports them as JSON. The hub is given the same objects that the returned struct
 * and the dump callback hold, so a script's change to one of them also shows in the dump. The
 * small functions above the installer each turn one value into JSON for that section.
 */
#include "platform/headless/headless_services.h"

#include <nlohmann/json.hpp>

#include "platform/engine/engine.h"
#include "platform/headless/headless_device_facts.h"
#include "platform/headless/recording_analytics.h"
#include "platform/headless/recording_link_opener.h"
#include "platform/headless/recording_share.h"
#include "platform/headless/scripted_http_probe.h"
#include "platform/services/daily_ride_seed.h"
#include "platform/services/services.h"
#include "platform/services/simulated_ad_networks.h"

namespace vt {

namespace {

// Zero-padded, so the text has a fixed shape: 5 July 2019, 9:03:00 gives "2019-07-05T09:03:00".
nlohmann::json dateTimeJson(const LocalDateTime& t) {
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
  return text;
}

const char* kindName(AdKind kind) {
  switch (kind) {
    case AdKind::Interstitial: return "interstitial";
    case AdKind::Video: return "video";
    case AdKind::Banner: return "banner";
  }
  return "";
}

nlohmann::json showJson(const AdShow& s) {
  return {{"placement", s.placement},
          {"kind", kindName(s.kind)},
          {"headline", s.creative.headline},
          {"detail", s.creative.detail},
          {"shownAt", s.shownAt}};
}

nlohmann::json adsJson(const SimulatedAdNetworks& ads) {
  nlohmann::json out;
  out["enabled"] = ads.settings.enabled;
  // Started as an object, since a default json value is null; the arrays below are made explicitly
  // so that an empty list dumps as [] and not null.
  nlohmann::json ready = nlohmann::json::object();
  for (std::string_view p : SimulatedAdNetworks::kPlacements) ready[std::string(p)] = ads.readyNow(p);
  out["ready"] = std::move(ready);
  // Null while no ad is on screen, so the key is there in either case.
  out["onScreen"] = ads.shown() ? showJson(*ads.shown()) : nlohmann::json();
  nlohmann::json shows = nlohmann::json::array();
  for (const AdShow& s : ads.shows()) shows.push_back(showJson(s));
  out["shown"] = std::move(shows);
  out["banner"] = ads.bannerShown();
  return out;
}

}  // namespace

HeadlessServices installHeadlessServices(Engine& engine) {
  HeadlessServices s;
  s.links = std::make_shared<RecordingLinkOpener>();
  // The callback keeps a reference to the engine, which must therefore outlive the probe's last
  // use of it.
  s.http = std::make_shared<ScriptedHttpProbe>(
      [&engine](std::function<void()> work) { engine.postToFrameLoop(std::move(work)); });
  s.device = std::make_shared<HeadlessDeviceFacts>();
  s.analytics = std::make_shared<RecordingAnalytics>();
  // Takes the device made above, so the two must be created in this order.
  s.share = std::make_shared<RecordingShare>(engine, s.device);
  s.ads = installSimulatedAds(engine, {});
  // The ride of the day is seeded from this device's UTC date.
  installDailyRideSeed(engine);

  ServiceHub& hub = ServiceHub::of(engine);
  hub.links = s.links;
  hub.http = s.http;
  hub.device = s.device;
  hub.analytics = s.analytics;
  hub.share = s.share;

  // The struct is captured by value: its shared pointers keep the services alive after this
  // function returns, and the callback reads their state when the dump is made, not as it is now.
  engine.addDumpSection([s](const Engine&, nlohmann::json& doc) {
    doc["analytics"] = s.analytics->events;
    doc["linksOpened"] = s.links->opened;
    nlohmann::json probes = nlohmann::json::array();
    for (const auto& r : s.http->requests) probes.push_back({{"url", r.url}, {"ok", r.ok}});
    doc["httpProbes"] = std::move(probes);
    nlohmann::json shares = nlohmann::json::array();
    for (const auto& sh : s.share->shares) {
      shares.push_back({{"frame", sh.frame},
                        {"subject", sh.subject},
                        {"body", sh.body},
                        {"unique", sh.unique},
                        {"allowDefault", sh.allowDefault}});
    }
    doc["shares"] = std::move(shares);
    doc["sharePermission"] = {
        {"granted", s.share->granted}, {"requests", s.share->requests}, {"requestOnScreen", s.share->requestOnScreen}};
    doc["device"] = {{"online", s.http->online},
                     {"dateTime", dateTimeJson(s.device->dateTime)},
                     {"language", s.device->language},
                     {"sdkLevel", s.device->sdk},
                     {"deviceId", s.device->id}};
    doc["ads"] = adsJson(*s.ads);
  });
  return s;
}

}  // namespace vt
