#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "platform/headless/script.h"
#include "run_binary.h"

namespace vt::test {
namespace {

namespace fs = std::filesystem;

class HeadlessRun : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("vt-run-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path write(const std::string& name, const std::string& text) {
    std::ofstream(dir / name) << text;
    return dir / name;
  }
  nlohmann::json readJson(const fs::path& p) {
    std::ifstream in(p);
    return nlohmann::json::parse(in);
  }
  static const nlohmann::json& object(const nlohmann::json& dump, const std::string& name) {
    for (const auto& o : dump["objects"]) {
      if (o["name"] == name) return o;
    }
    static const nlohmann::json none;
    ADD_FAILURE() << "no object " << name;
    return none;
  }
  fs::path dir;
};

TEST_F(HeadlessRun, ADemoRideFollowsItsScriptAndDumps) {
  const fs::path script = write("s.jsonl",
                                "{\"frame\": 10, \"touch\": \"down\", \"finger\": 0}\n"
                                "\n"
                                "{\"frame\": 20, \"touch\": \"move\", \"finger\": 0, \"pos\": [0.2, 0.8]}\n"
                                "{\"frame\": 30, \"dump\": \"" + (dir / "mid.json").string() + "\"}\n"
                                "{\"frame\": 70, \"touch\": \"up\", \"finger\": 0}\n"
                                "{\"frame\": 80, \"tilt\": 0.5}\n"
                                "{\"frame\": 90, \"click\": \"DemoButton\"}\n"
                                "{\"frame\": 91, \"click\": \"DemoButton\"}\n");
  const fs::path out = dir / "out.json";
  const RunResult r = runVroomtrail("--headless --data-dir " + (dir / "data").string() +
                                    " --scene Demo --frames 120 --script " + script.string() + " --dump " +
                                    out.string());
  ASSERT_EQ(r.status, 0) << r.output;
  const nlohmann::json dump = readJson(out);
  EXPECT_EQ(dump["frame"], 120);
  EXPECT_NEAR(dump["time"].get<double>(), 2.0, 1e-4);
  EXPECT_EQ(dump["scene"], "Demo");
  EXPECT_EQ(dump["timeScale"], 1.0);
  EXPECT_TRUE(dump["prefs"].is_object());

  const auto& rider = object(dump, "Rider");
  EXPECT_EQ(rider["tag"], "Player");
  EXPECT_EQ(rider["active"], true);
  const auto& fields = rider["components"]["DemoRider"];
  EXPECT_EQ(fields["touchesBegun"], 1);
  EXPECT_EQ(fields["fingerDown"], false);
  // The finger was down for frames 10 to 70, at 6 units a second.
  EXPECT_NEAR(rider["position"][2].get<double>(), 6.0, 0.15);
  EXPECT_GT(rider["position"][0].get<double>(), 0.5);  // tilted right from frame 80

  const auto& clock = object(dump, "Clock")["components"]["DemoClock"];
  // Started in frame 1, the clock ticks 1 s later and blinks every 0.5 s.
  EXPECT_EQ(clock["ticks"], 1);
  EXPECT_EQ(clock["blinks"], 3);
  EXPECT_EQ(clock["clicks"], 2);

  const nlohmann::json mid = readJson(dir / "mid.json");
  EXPECT_EQ(mid["frame"], 30);
  EXPECT_EQ(object(mid, "Rider")["components"]["DemoRider"]["fingerDown"], true);
}

TEST_F(HeadlessRun, BadScriptsStopWithFileLineAndStatus2) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"{\"frame\": 1, \"touch\": \"down\"}\n{not json}\n", ":2: not JSON"},
      {"{\"frame\": 1, \"jump\": true}\n", ":1: unknown action \"jump\""},
      {"{\"touch\": \"down\"}\n", ":1: \"frame\" must be"},
      {"{\"frame\": 1, \"touch\": \"down\", \"tilt\": 1}\n", ":1: one action a line"},
      {"{\"frame\": 1, \"touch\": \"press\"}\n", ":1: \"touch\" must be"},
      {"{\"frame\": 3, \"click\": \"NoSuchThing\"}\n", ":1: no active object named \"NoSuchThing\""},
      {"{\"frame\": 3, \"click\": \"Clock\"}\n", ":1: the object \"Clock\" has no button"},
      {"\n{\"frame\": 50, \"load\": \"Nowhere\"}\n", ":2: no scene named \"Nowhere\""},
      {"{\"frame\": 1, \"key\": \"f5\"}\n", ":1: unknown key \"f5\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const fs::path script = write("bad.jsonl", c.text);
    const RunResult r = runVroomtrail("--headless --data-dir " + (dir / "data").string() +
                                      " --scene Demo --frames 10 --script " + script.string());
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.output.find(script.string() + c.message), std::string::npos) << r.output;
  }
  EXPECT_EQ(runVroomtrail("--headless --scene Nowhere --frames 1").status, 2);
  const RunResult badVehicle = runVroomtrail("--headless --scene GamePlayOto --vehicle 25 --frames 1");
  EXPECT_EQ(badVehicle.status, 2);
  EXPECT_NE(badVehicle.output.find("no vehicle 25"), std::string::npos) << badVehicle.output;
  EXPECT_EQ(runVroomtrail("--headless --frames -3").status, 2);
}

TEST_F(HeadlessRun, ARideDumpsTheGameState) {
  const fs::path out = dir / "ride.json";
  const RunResult r = runVroomtrail("--headless --data-dir " + (dir / "data").string() +
                                    " --scene GamePlayOto --vehicle 3 --background 2 --frames 300 --dump " + out.string());
  ASSERT_EQ(r.status, 0) << r.output;
  const nlohmann::json dump = readJson(out);
  EXPECT_EQ(dump["gameState"], "PLAYING");
  EXPECT_EQ(dump["carIndexNow"], 3);
  EXPECT_EQ(dump["bgIndexNow"], 2);
  EXPECT_EQ(dump["coin"], 1000);
  EXPECT_EQ(dump["dicStateCar"].size(), 25u);
  const auto& moto = object(dump, "Moto");
  EXPECT_EQ(moto["tag"], "Player");
  for (const char* c : {"MotobicleScript", "Rigidbody", "BoxCollider"}) EXPECT_TRUE(moto["components"].contains(c)) << c;
  EXPECT_TRUE(object(dump, "AddPaths")["components"].contains("AddPathScript"));
  EXPECT_TRUE(object(dump, "AddCars")["components"].contains("AddCarScript"));
}

TEST(Script, PhasesAndTiltParse) {
  const Script s = parseScriptText(
      "{\"frame\": 5, \"accel\": [0.1, 0.2, -0.9]}\n{\"frame\": 2, \"touch\": \"cancel\", \"finger\": 3}\n"
      "{\"frame\": 2, \"appPause\": true}\n",
      "x.jsonl");
  ASSERT_EQ(s.actions.size(), 3u);
  EXPECT_EQ(s.actions[0].frame, 2);  // sorted by frame, file order within one
  EXPECT_EQ(s.actions[0].finger, 3);
  EXPECT_EQ(s.actions[1].kind, ScriptAction::Kind::AppPause);
  EXPECT_FLOAT_EQ(s.actions[2].accel.z, -0.9f);
}

}  // namespace
}  // namespace vt::test
