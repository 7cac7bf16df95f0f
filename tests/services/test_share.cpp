// Sharing the screen on the headless backend: the permission rule by SDK
// level, the request that pauses the application, and TestShare's one share.

#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/engine/dump.h"
#include "platform/engine/engine.h"
#include "platform/headless/headless_runner.h"
#include "platform/headless/recording_share.h"
#include "platform/services/services.h"
#include "services/test_share.h"

namespace vt::test {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

// Notes every pause (true) and resume (false) with its frame.
class PauseLog final : public Component {
  VT_COMPONENT(PauseLog)
 public:
  void OnApplicationPause(bool paused) override { seen.emplace_back(engine().time().frameCount, paused); }
  std::vector<std::pair<uint64_t, bool>> seen;
};

struct ShareRun {
  explicit ShareRun(const std::string& script, long frames = 120) {
    log = &engine.createObject("PauseLog").addComponent<PauseLog>();
    share = &engine.createObject("TestShare").addComponent<TestShare>();
    HeadlessRunner::Options options;
    options.frames = frames;
    options.script = parseScriptText(script, "share.jsonl");
    runner.run(options);
  }
  const RecordingShare& plugin() const { return *runner.services().share; }

  Engine engine;
  HeadlessRunner runner{engine};
  PauseLog* log = nullptr;
  TestShare* share = nullptr;
};

TEST(TestShare, SharesOnItsOwnASecondAfterStartWhereNoRequestIsNeeded) {
  for (const char* script : {"{\"frame\": 0, \"sdkLevel\": 22}",
                             "{\"frame\": 0, \"permission\": \"grant\"}"}) {  // granted before, at level 28
    SCOPED_TRACE(script);
    ShareRun run(script);
    ASSERT_EQ(run.plugin().shares.size(), 1u);
    const RecordingShare::Share& s = run.plugin().shares[0];
    EXPECT_EQ(s.subject, "Check this!");
    EXPECT_EQ(s.body, "Look at my score!");
    EXPECT_TRUE(s.unique);
    EXPECT_TRUE(s.allowDefault);
    EXPECT_NEAR(static_cast<double>(s.frame), 60.0, 1.0);  // at the end of the frame the second is up
    EXPECT_EQ(run.plugin().requests, 0);
    EXPECT_TRUE(run.log->seen.empty());
  }
}

TEST(TestShare, AGrantSharesOnceAtTheResumeThatFollowsIt) {
  ShareRun run(
      "{\"frame\": 0, \"sdkLevel\": 23}\n"
      "{\"frame\": 70, \"appPause\": true}\n"  // paused again with the request open: nothing
      "{\"frame\": 80, \"permission\": \"grant\"}\n"
      "{\"frame\": 90, \"appPause\": true}\n"
      "{\"frame\": 91, \"appPause\": false}\n");
  EXPECT_EQ(run.plugin().requests, 1);
  ASSERT_EQ(run.plugin().shares.size(), 1u);
  // In the frame the answer came before (script frame 80, the engine's 81st).
  EXPECT_EQ(run.plugin().shares[0].frame, 81u);
  EXPECT_EQ(run.plugin().shares[0].subject, "Check this!");
  EXPECT_FALSE(run.share->asking());
  // The request paused the game the frame after it came up.
  ASSERT_EQ(run.log->seen.size(), 5u);
  EXPECT_NEAR(static_cast<double>(run.log->seen[0].first), 61.0, 1.0);
  EXPECT_THAT(std::vector(run.log->seen.begin() + 1, run.log->seen.end()),
              ElementsAre(Pair(70u, true), Pair(80u, false), Pair(90u, true), Pair(91u, false)));
}

TEST(TestShare, PausingWithARequestOpenKeepsItAndARefusalIsNotAskedAgain) {
  ShareRun open("{\"frame\": 0, \"sdkLevel\": 23}\n{\"frame\": 70, \"appPause\": true}\n", 75);
  EXPECT_TRUE(open.share->asking());
  EXPECT_TRUE(open.plugin().requestOnScreen);
  EXPECT_TRUE(open.plugin().shares.empty());

  ShareRun refused(
      "{\"frame\": 0, \"sdkLevel\": 30}\n"
      "{\"frame\": 80, \"permission\": \"refuse\"}\n"
      "{\"frame\": 90, \"appPause\": true}\n"
      "{\"frame\": 91, \"appPause\": false}\n",
      200);
  EXPECT_FALSE(refused.share->asking());
  EXPECT_EQ(refused.plugin().requests, 1);
  EXPECT_FALSE(refused.plugin().requestOnScreen);
  EXPECT_TRUE(refused.plugin().shares.empty());

  const nlohmann::json dump = dumpEngine(refused.engine);
  EXPECT_EQ(dump["sharePermission"],
            nlohmann::json::parse(R"({"granted": false, "requests": 1, "requestOnScreen": false})"));
  EXPECT_EQ(dump["shares"], nlohmann::json::array());
}

TEST(HeadlessScript, APermissionAnswerIsGrantOrRefuse) {
  for (const char* line : {"{\"frame\": 1, \"permission\": true}", "{\"frame\": 1, \"permission\": \"yes\"}"}) {
    EXPECT_THROW(parseScriptText(line, "s.jsonl"), ScriptError) << line;
  }
}

}  // namespace
}  // namespace vt::test
