/*
 * Builds the browser's versions of the engine's services and puts them in its service hub. An
 * online check gets a number, waits in a shared map while fetch runs, and is matched by that
 * number when the page answers; the result then goes to the frame loop. The link opener and the
 * probe keep references to the log and the engine, which must outlive them.
 */
#include "platform/web/web_services.h"

#include <emscripten.h>

#include <algorithm>
#include <ctime>
#include <map>
#include <memory>
#include <utility>

#include "platform/engine/debug_log.h"
#include "platform/engine/engine.h"
#include "platform/services/daily_ride_seed.h"
#include "platform/services/device_facts.h"
#include "platform/services/device_id.h"
#include "platform/services/http_probe.h"
#include "platform/services/jsonl_analytics.h"
#include "platform/services/link_opener.h"
#include "platform/services/services.h"
#include "platform/services/simulated_ad_networks.h"
#include "platform/services/web_link.h"
#include "platform/web/web_page.h"

namespace vt {

namespace {

// clang-format off
EM_JS(void, vt_fetch_probe, (int id, const char* url, double timeoutMs), {
  var done = false;
  var answer = function(ok) { if (!done) { done = true; _vt_web_probe_done(id, ok ? 1 : 0); } };
  var controller = typeof AbortController === "function" ? new AbortController() : null;
  var timer = setTimeout(function() { if (controller) controller.abort(); answer(false); }, timeoutMs);
  try {
    // The no-store setting keeps a cached copy from passing for a working connection, and r.ok is
    // true only for status 200 to 299. A timeout aborts the fetch, whose rejection then answers a
    // second time; done drops that.
    fetch(UTF8ToString(url), {cache: "no-store", credentials: "same-origin", signal: controller ? controller.signal : undefined})
      .then(function(r) { clearTimeout(timer); answer(r.ok); }, function() { clearTimeout(timer); answer(false); });
  } catch (e) {
    clearTimeout(timer);
    // Put off to a later turn, so no outcome is reported while probe() is still running.
    setTimeout(function() { answer(false); }, 0);
  }
});
// clang-format on

class WebLinkOpener final : public LinkOpener {
 public:
  WebLinkOpener(std::string storeWebAddress, DebugLog& log) : store_(std::move(storeWebAddress)), log_(log) {}
  void open(const std::string& url) override {
    const std::optional<std::string> link = webFormOfLink(url, store_);
    if (!link) {
      log_.write("link opener: cannot open \"" + url + "\" in a browser");
      return;
    }
    openInNewTab(*link);
  }

 private:
  std::string store_;
  DebugLog& log_;
};

// The answers come from the page between frames; each is handed to the frame
// loop, so `done` runs at step 5 as on the desktop.
class WebHttpProbe final : public HttpProbe {
 public:
  explicit WebHttpProbe(Engine& engine) : engine_(engine) {}
  void probe(const std::string& url, float timeoutSeconds, std::function<void(bool ok)> done) override {
    const int id = next_++;
    // Stored before the fetch starts, so that its answer finds the entry.
    waiting()[id] = {this, std::move(done)};
    // A timeout of 2.5 seconds becomes 2500 ms; a negative one becomes 0.
    vt_fetch_probe(id, url.c_str(), std::max(0.0f, timeoutSeconds) * 1000.0);
  }
  // Forgets this probe's open requests, whose done then never runs. A late answer finds no entry
  // and does not reach the destroyed probe.
  ~WebHttpProbe() override {
    auto& all = waiting();
    for (auto it = all.begin(); it != all.end();) it = it->second.probe == this ? all.erase(it) : std::next(it);
  }

  static void answered(int id, bool ok) {
    auto& all = waiting();
    const auto it = all.find(id);
    if (it == all.end()) return;
    Waiting w = std::move(it->second);
    all.erase(it);
    // Captures done and not the probe, which may be gone when the frame loop runs this.
    w.probe->engine_.postToFrameLoop([done = std::move(w.done), ok] { done(ok); });
  }

 private:
  struct Waiting {
    WebHttpProbe* probe = nullptr;
    std::function<void(bool)> done;
  };
  static std::map<int, Waiting>& waiting() {
    static std::map<int, Waiting> all;
    return all;
  }
  Engine& engine_;
  // Shared by all probes, as the map is, so ids do not collide.
  inline static int next_ = 1;
};

class WebDeviceFacts final : public DeviceFacts {
 public:
  // A chosen language wins; an empty one asks the page once, here, so a later change in the
  // browser is not seen.
  WebDeviceFacts(const std::filesystem::path& dataFolder, std::string language, DebugLog& log)
      : language_(language.empty() ? pageLanguage() : std::move(language)), id_(loadOrMakeDeviceId(dataFolder, log)) {}
  // A page is played by touch and tilt, on a phone.
  DeviceControls controls() const override { return DeviceControls::TouchAndTilt; }
  LocalDateTime localDateTime() const override {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The tm fields count years from 1900 and months from 0. A leap second, 60, is reported as 59.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour,        local.tm_min,     std::min(local.tm_sec, 59)};
  }
  std::string systemLanguage() const override { return language_; }
  int32_t sdkLevel() const override { return 0; }
  std::string deviceId() const override { return id_; }

 private:
  std::string language_;
  std::string id_;
};

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void vt_web_probe_done(int id, int ok) { WebHttpProbe::answered(id, ok != 0); }

void installWebServices(Engine& engine, const WebServiceSettings& settings) {
  ServiceHub& hub = ServiceHub::of(engine);
  hub.links = std::make_shared<WebLinkOpener>(settings.storeWebAddress, engine.log());
  hub.http = std::make_shared<WebHttpProbe>(engine);
  hub.device = std::make_shared<WebDeviceFacts>(engine.dataFolder(), settings.language, engine.log());
  installSimulatedAds(engine, settings.ads);
  // The ride of the day is seeded from this device's UTC date.
  installDailyRideSeed(engine);
  // With no data folder, hub.analytics is left as it was.
  if (!engine.dataFolder().empty()) {
    hub.analytics = std::make_shared<JsonlAnalytics>(engine.dataFolder() / "analytics.jsonl", engine.log());
  }
}

}  // namespace vt
