// Figures for the services: what the ad manager costs a ride frame, and that
// an HTTP probe to a server that never answers holds up no frame. Prints
// figures and checks nothing.
//
//   build/release/bench/bench_services

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "loopback_server.h"
#include "platform/desktop/curl_http_probe.h"
#include "platform/engine/engine.h"
#include "platform/headless/headless_runner.h"
#include "platform/services/services.h"
#include "platform/services/simulated_ad_networks.h"
#include "platform/storage/preference_store.h"
#include "scenes/content.h"
#include "scenes/game_scenes.h"
#include "scenes/scene_list.h"
#include "services/show_ads_manager.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60.0f;

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Takes a copy, so sorting leaves the caller's frame order alone. An even count gives the upper of
// the two middle values: six rides give v[3], the fourth smallest. Empty input gives 0.
double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0.0 : v[v.size() / 2];
}

// A ride on the headless backend with the throttle held.
struct Ride {
  Ride(const std::shared_ptr<const vt::Content>& content, bool withAds) {
    runner.services().ads->settings = content->settings.ads;
    vt::setUpGame(engine, content);
    // Past the first rides, which wait behind the tutorial at time scale 0.
    vt::PreferenceStore::of(engine).setInt("solanchoi", 10);
    vt::startRide(engine, content, 0, 0);
    engine.runFrame(kFrame);  // the ride scene loads at the end of this frame
    // Both kinds of ride are set up and loaded alike first; only then does this one lose the
    // manager, the hub's frame tasks and the networks, so the set-up itself does not differ
    // between them.
    if (!withAds) {
      if (vt::ShowAdsManager* ads = vt::ShowAdsManager::instance(engine)) engine.destroy(ads->gameObject());
      vt::ServiceHub& hub = vt::ServiceHub::of(engine);
      hub.frameTasks.clear();
      hub.simulatedAds.reset();
      hub.adNetworkA.reset();
      hub.adNetworkB.reset();
    }
    // No code here lifts this finger, so the throttle stays held through every timed frame.
    runner.touches().fingerDown(0, {0.5f, 0.5f});
  }
  // Times `frames` frames, one by one.
  std::vector<double> time(int frames) {
    // Reserved up front so that storing a result never reallocates between frames.
    std::vector<double> out;
    out.reserve(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) {
      const auto start = Clock::now();
      engine.runFrame(kFrame);
      out.push_back(ms(Clock::now() - start));
    }
    return out;
  }
  // The same seed, 7, for every ride. The engine must stay declared before the runner, which is
  // built from it and so is destroyed first.
  vt::Engine engine{vt::EngineConfig{{}, 7}};
  vt::HeadlessRunner runner{engine};
};

void rideFrameCost(const std::shared_ptr<const vt::Content>& content) {
  // Alternating rides, so a machine shared with others slows both alike.
  std::vector<double> with, without;
  std::string scene;
  float timeScale = 0.0f, distance = 0.0f;
  for (int rep = 0; rep < 6; ++rep) {
    for (bool ads : {true, false}) {
      Ride ride(content, ads);
      ride.time(120);  // settle: the first segments and traffic
      // Milliseconds times 1000 give microseconds: a median of 0.05 is stored as 50. A median
      // keeps a few slow frames from shifting a ride's figure.
      const std::vector<double> t = ride.time(1200);
      (ads ? with : without).push_back(median(t) * 1000.0);
      // Overwritten by each ride, so the report shows the last one, which runs without ads. A time
      // scale of 0 or a small distance there would reveal that the ride was not really moving.
      scene = ride.engine.activeScene();
      timeScale = ride.engine.time().timeScale;
      if (const vt::GameObject* moto = ride.engine.find("Moto")) distance = moto->transform().position().z;
    }
  }
  const double a = median(with), b = median(without);
  std::printf(
      "ride frame (scene %s, time scale %.0f), median of 6 rides' medians (1200 frames each, throttle held):\n"
      "  with the ad manager and its simulated networks  %.2f us (rides %.2f..%.2f)\n"
      "  without them                                    %.2f us (rides %.2f..%.2f)\n"
      "  ratio                                           %.3f\n",
      scene.c_str(), timeScale, a, *std::min_element(with.begin(), with.end()),
      *std::max_element(with.begin(), with.end()), b, *std::min_element(without.begin(), without.end()),
      *std::max_element(without.begin(), without.end()), a / b);
  std::printf("  (the last ride reached z = %.0f)\n", distance);
}

// Paces real frames before, during and after one probe to a silent server, timing each, so a probe
// that blocked the loop would show up as a long frame.
void probeNeverBlocks(const std::shared_ptr<const vt::Content>& content) {
  // Declared before the ride, so the server outlives the engine and the probe that talks to it.
  vt::test::LoopbackServer blackHole(vt::test::LoopbackServer::Mode::Silent);
  Ride ride(content, true);
  vt::ServiceHub& hub = vt::ServiceHub::of(ride.engine);
  // The probe gets postToFrameLoop as its way to hand work back to the engine's frame loop.
  hub.http = std::make_shared<vt::CurlHttpProbe>(
      [&ride](std::function<void()> w) { ride.engine.postToFrameLoop(std::move(w)); });
  const float timeout = 2.0f;
  std::optional<bool> answer;
  std::vector<double> before, during, after;
  double probeFrame = 0.0;
  const auto paced = [&](std::vector<double>& into, int frames, bool probeFirst) {
    for (int i = 0; i < frames; ++i) {
      const auto start = Clock::now();
      if (probeFirst && i == 0) {
        hub.http->probe("http://127.0.0.1:" + std::to_string(blackHole.port()) + "/", timeout,
                        [&](bool ok) { answer = ok; });
      }
      ride.engine.runFrame(kFrame);
      // Read before the sleep, so the figure holds the frame's work, and the probe call when there
      // is one, but not the pacing wait.
      const double t = ms(Clock::now() - start);
      if (probeFirst && i == 0) probeFrame = t;
      into.push_back(t);
      std::this_thread::sleep_until(start + std::chrono::microseconds(16667));
      // Comparing addresses picks out the waiting run: only that one ends early, once the answer
      // is in. The check follows push_back, so `during` holds at least one frame when its maximum
      // is taken.
      if (&into == &during && answer) break;
    }
  };
  paced(before, 120, false);
  // At most 600 frames, about 10 seconds against a 2 second timeout; a probe that times out on
  // schedule ends this after roughly 120. If the cap is reached first, the report says "none".
  paced(during, 60 * 10, true);
  paced(after, 60, false);
  std::printf(
      "HTTP probe to a black-holed loopback port (timeout %.1f s), frames paced at 60 a second:\n"
      "  answer %s after %zu frames\n"
      "  frame that sent the probe        %.3f ms\n"
      "  longest frame while it waited    %.3f ms (median %.3f ms)\n"
      "  longest frame before the probe   %.3f ms (median %.3f ms)\n",
      timeout, answer ? (*answer ? "ok" : "failed") : "none", during.size(), probeFrame,
      *std::max_element(during.begin(), during.end()), median(during), *std::max_element(before.begin(), before.end()),
      median(before));
}

}  // namespace

int main() {
  const auto content = std::make_shared<const vt::Content>(vt::loadContent(VT_CONTENT_DIR));
  rideFrameCost(content);
  probeNeverBlocks(content);
  return 0;
}
