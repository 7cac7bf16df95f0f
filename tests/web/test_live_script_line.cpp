/*
 * Checks script lines sent to a running game one at a time. parseLiveScriptLine turns a line into
 * a single action or throws a ScriptError that starts with the source name it was given;
 * ScriptPlayer::applyNow then carries the action out, and may still refuse it.
 */
#include <string>

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/headless/script.h"
#include "platform/headless/script_player.h"

namespace vt {
namespace {

TEST(LiveScriptLine, TakesTheScriptFormsWithoutTheirFrame) {
  struct Case {
    std::string line;
    ScriptAction::Kind kind;
  };
  const Case cases[] = {
      {R"({"touch": "down", "finger": 1, "pos": [0.25, 0.75]})", ScriptAction::Kind::Touch},
      {R"({"tilt": -0.3})", ScriptAction::Kind::Tilt},
      {R"({"accel": [0.1, 0, -1]})", ScriptAction::Kind::Accel},
      {R"({"click": "btPlay"})", ScriptAction::Kind::Click},
      {R"({"key": "enter"})", ScriptAction::Kind::Key},
      {R"({"load": "Begin"})", ScriptAction::Kind::Load},
      {R"({"dump": "now.json"})", ScriptAction::Kind::Dump},
      {R"({"appPause": true})", ScriptAction::Kind::AppPause},
  };
  for (const Case& c : cases) {
    // The second argument only names the source for error messages.
    const ScriptAction a = parseLiveScriptLine(c.line, "vroomtrail.script");
    EXPECT_EQ(a.kind, c.kind) << c.line;
  }
  const ScriptAction touch = parseLiveScriptLine(cases[0].line, "s");
  EXPECT_EQ(touch.finger, 1);
  EXPECT_EQ(touch.position, glm::vec2(0.25f, 0.75f));
}

TEST(LiveScriptLine, RefusesWhatIsNotOneActionSayingWhy) {
  struct Case {
    // A std::string so that the last row can hold a NUL: 13 characters of JSON plus the NUL make
    // the length 14, while a plain literal would end before it.
    std::string line;
    std::string error;
  };
  const Case cases[] = {
      {R"({"frame": 3, "tilt": 0.1})", "vroomtrail.script: a line here has no \"frame\""},
      {R"({"tilt": 0.1, "click": "x"})", "vroomtrail.script: one action a line"},
      {R"({"touch": "sideways"})", "vroomtrail.script: \"touch\" must be"},
      {R"({"key": "f13"})", "vroomtrail.script: unknown key"},
      {R"([1, 2])", "vroomtrail.script: a line must be a JSON object"},
      {R"({"tilt": )", "vroomtrail.script: not JSON"},
      {std::string("{\"tilt\": 0.1}\0", 14), "vroomtrail.script: a NUL byte"},
  };
  for (const Case& c : cases) {
    try {
      parseLiveScriptLine(c.line, "vroomtrail.script");
      // Reached only if nothing was thrown; it records the failure and lets the other rows run.
      ADD_FAILURE() << "taken: " << c.line;
    } catch (const ScriptError& e) {
      // rfind from position 0 can match only at the start, so this is a "starts with" test and the
      // rest of the message may vary.
      EXPECT_EQ(std::string(e.what()).rfind(c.error, 0), 0u) << e.what();
    }
  }
}

TEST(LiveScriptLine, ALineForAHeadlessWorldIsRefusedWhereTheGameMeetsTheRealOne) {
  Engine engine;
  // With null here the player still takes tilts and clicks, but refuses the three lines below.
  ScriptPlayer player(engine, nullptr);
  for (const char* line : {R"({"online": true})", R"({"deviceId": "00000000deadbeef"})", R"({"ad": "close"})"}) {
    // Parsed outside EXPECT_THROW: these lines are well formed, and it is applying them that must
    // fail.
    const ScriptAction a = parseLiveScriptLine(line, "page");
    EXPECT_THROW(player.applyNow(a, "page"), ScriptError) << line;
  }
  player.applyNow(parseLiveScriptLine(R"({"tilt": 0.4})", "page"), "page");
  EXPECT_FLOAT_EQ(player.acceleration().x, 0.4f);
  EXPECT_FALSE(player.scripted()) << "a live line leaves the player's own input on";
  try {
    player.applyNow(parseLiveScriptLine(R"({"click": "NoSuchButton"})", "page"), "page");
    ADD_FAILURE() << "clicked nothing";
  } catch (const ScriptError& e) {
    EXPECT_EQ(std::string(e.what()), "page: no active object named \"NoSuchButton\"");
  }
}

}  // namespace
}  // namespace vt
