/*
 * Drives the headless services with script lines and checks the answers, the recorded calls and
 * the engine dump. A script is parsed, then run for a number of frames by a runner that owns the
 * simulated device, network and ads; the tests also call the services directly through the hub.
 * State set by one run stays for the next, which several tests build on. The last test needs no
 * engine, because bad lines are refused while the text is parsed.
 */
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/engine/dump.h"
#include "platform/engine/engine.h"
#include "platform/headless/headless_device_facts.h"
#include "platform/headless/headless_runner.h"
#include "platform/services/analytics.h"
#include "platform/services/device_facts.h"
#include "platform/services/http_probe.h"
#include "platform/services/link_opener.h"
#include "platform/services/services.h"
#include "platform/services/simulated_ad_networks.h"

namespace vt::test {
namespace {

using ::testing::ElementsAre;

// Probes once at start, and again whenever `again` is set, noting each answer
// with the frame it came in.
class Prober final : public Component {
  VT_COMPONENT(Prober)
 public:
  void Start() override { send(); }
  void Update() override {
    if (again) send();
    again = false;
  }
  void send() {
    const uint64_t frame = engine().time().frameCount;
    // The answer comes after this call has returned, so the callback holds a Ref and checks it: a
    // component destroyed in the meantime is not touched. The frame is copied for the same reason,
    // as the frame of asking.
    Ref<Prober> self(this);
    ServiceHub::of(engine()).http->probe("http://127.0.0.1:9/", 1.0f, [self, frame](bool ok) {
      if (self) self->answers.push_back({frame, self->engine().time().frameCount, ok});
    });
  }
  struct Answer {
    uint64_t asked, answered;
    bool ok;
  };
  bool again = false;
  std::vector<Answer> answers;
};

class HeadlessServicesTest : public ::testing::Test {
 protected:
  // Can be called repeatedly on the same engine. Script frames count from the start of each run,
  // which is why a later run can use frame 0 again.
  void run(const std::string& script, long frames) {
    HeadlessRunner::Options options;
    options.frames = frames;
    options.script = parseScriptText(script, "test.jsonl");
    runner.run(options);
  }
  Engine engine;
  HeadlessRunner runner{engine};
};

TEST_F(HeadlessServicesTest, TheProbeIsOfflineUntilTheScriptSaysOtherwiseAndAnswersThroughTheFrameLoop) {
  Prober& prober = engine.createObject("Prober").addComponent<Prober>();
  // The first probe goes out in Start, before frame 3 brings the network up, so it fails. The
  // setting outlasts the run, so the second probe succeeds under an empty script. In the third run
  // the line for frame 0 acts before that frame's answer, so it fails again.
  run("{\"frame\": 3, \"online\": true}\n", 5);
  prober.again = true;
  run("", 1);
  prober.again = true;
  run("{\"frame\": 0, \"online\": false}\n", 1);

  ASSERT_EQ(prober.answers.size(), 3u);
  EXPECT_FALSE(prober.answers[0].ok);
  EXPECT_TRUE(prober.answers[1].ok);
  EXPECT_FALSE(prober.answers[2].ok);
  // Asked in Start or Update, answered at step 5 of the same frame, never inside the call.
  for (const auto& a : prober.answers) EXPECT_EQ(a.answered, a.asked);
}

TEST_F(HeadlessServicesTest, ScriptLinesSetTheDeviceAndTheDumpListsWhatWasRecorded) {
  run("{\"frame\": 1, \"date\": \"2018-06-30T10:20:30\"}\n"
      "{\"frame\": 1, \"sdkLevel\": 22}\n"
      "{\"frame\": 2, \"deviceId\": \"00000000deadbeef\"}\n",
      3);
  // Three frames are 0, 1 and 2, so the line for frame 2 has just been carried out.
  const DeviceFacts& device = *ServiceHub::of(engine).device;
  EXPECT_EQ(device.localDateTime(), (LocalDateTime{2018, 6, 30, 10, 20, 30}));
  EXPECT_EQ(device.sdkLevel(), 22);
  EXPECT_EQ(device.deviceId(), "00000000deadbeef");

  ServiceHub::of(engine).links->open("market://details?id=com.vroomtrail.game");
  ServiceHub::of(engine).analytics->logEvent("rate click");
  ServiceHub::of(engine).http->probe("http://127.0.0.1:9/", 1.0f, [](bool) {});
  const nlohmann::json dump = dumpEngine(engine);
  EXPECT_EQ(dump["linksOpened"], nlohmann::json::array({"market://details?id=com.vroomtrail.game"}));
  EXPECT_EQ(dump["analytics"], nlohmann::json::array({"rate click"}));
  // The probe is listed with its result although no frame has run since it was sent; no script
  // line put the network up, so it is false.
  EXPECT_EQ(dump["httpProbes"], nlohmann::json::parse(R"([{"url": "http://127.0.0.1:9/", "ok": false}])"));
  EXPECT_EQ(dump["device"]["dateTime"], "2018-06-30T10:20:30");
  EXPECT_EQ(dump["device"]["sdkLevel"], 22);
}

TEST_F(HeadlessServicesTest, AdLinesSteerTheSimulatedNetworks) {
  SimulatedAdNetworks& ads = *runner.services().ads;
  ads.settings.networkA = {30.0f, 30.0f, 0.0f};  // nothing arrives on its own during the run
  ads.settings.networkB = {30.0f, 30.0f, 0.0f};
  RewardBasedVideoAd& video = ads.rewardBasedVideo();
  std::vector<std::string> events;
  // The handlers are set before the first load, so the list holds each of these events in the
  // order it came.
  video.onAdLoaded = [&] { events.push_back("loaded"); };
  video.onAdFailedToLoad = [&](const std::string& m) { events.push_back("failed: " + m); };
  video.onAdRewarded = [&](const std::string&, double) { events.push_back("rewarded"); };
  video.onAdClosed = [&] { events.push_back("closed"); };
  video.onAdLeavingApplication = [&] { events.push_back("left"); };
  ads.initialize("1000000", false);
  video.loadAd({}, "unit");

  run("{\"frame\": 1, \"adFailNextLoad\": \"A.rewardedVideo\"}\n"
      "{\"frame\": 2, \"adReady\": \"A.rewardedVideo\"}\n"
      "{\"frame\": 3, \"adReady\": \"B.rewardedVideo\"}\n",
      5);
  // The line for frame 1 fails the load that was still waiting. When the ad becomes ready in frame
  // 2 no load is pending, so no "loaded" follows.
  EXPECT_THAT(events, ElementsAre("failed: No fill"));
  EXPECT_TRUE(ads.isReady("rewardedVideo"));
  // Readiness is kept for each placement: making the rewarded video ready leaves the default one
  // as it was.
  EXPECT_FALSE(ads.isReady());

  video.loadAd({}, "unit");  // ready: it loads at once
  video.show();
  // A click reports leaving the application but keeps the ad up, so it can still be watched;
  // watching then gives the reward first and the close after it.
  run("{\"frame\": 1, \"ad\": \"click\"}\n{\"frame\": 2, \"ad\": \"watch\"}\n", 3);
  EXPECT_THAT(events, ElementsAre("failed: No fill", "loaded", "left", "rewarded", "closed"));
  EXPECT_FALSE(ads.shown());
  EXPECT_THROW(run("{\"frame\": 0, \"ad\": \"close\"}\n", 1), ScriptError);  // nothing on screen

  const nlohmann::json dump = dumpEngine(engine);
  EXPECT_EQ(dump["ads"]["shown"].size(), 1u);
  EXPECT_EQ(dump["ads"]["shown"][0]["placement"], "A.rewardedVideo");
  EXPECT_EQ(dump["ads"]["ready"]["B.rewardedVideo"], true);
}

TEST(HeadlessScript, DeviceLinesAreCheckedWhenTheScriptIsRead) {
  // One fault to a line: a day February lacks, a number for a text, a text for a boolean, a
  // negative level, an empty id, an unknown network, a placement without its network, and an
  // unknown action.
  const char* bad[] = {
      "{\"frame\": 1, \"date\": \"2018-02-30\"}",
      "{\"frame\": 1, \"date\": 20180630}",
      "{\"frame\": 1, \"online\": \"yes\"}",
      "{\"frame\": 1, \"sdkLevel\": -1}",
      "{\"frame\": 1, \"deviceId\": \"\"}",
      "{\"frame\": 1, \"adReady\": \"C.default\"}",
      "{\"frame\": 1, \"adFailNextLoad\": \"rewardedVideo\"}",
      "{\"frame\": 1, \"ad\": \"skip\"}",
  };
  for (const char* line : bad) {
    EXPECT_THROW(parseScriptText(line, "s.jsonl"), ScriptError) << line;
  }
}

}  // namespace
}  // namespace vt::test
