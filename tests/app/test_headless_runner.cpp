#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <algorithm>

#include "platform/headless/script.h"
#include "run_binary.h"

namespace vt::test {
namespace {

namespace fs = std::filesystem;

// Everything a test writes goes below dir, which is emptied before the test and removed after it.
class HeadlessRun : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep tests that run at the same time out of each other's
    // files.
    dir = fs::temp_directory_path() / ("vt-run-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A crashed run may have left a directory under the same process id. Its old dumps could
    // otherwise pass for new ones.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path write(const std::string& name, const std::string& text) {
    std::ofstream(dir / name) << text;
    return dir / name;
  }
  // A missing or incomplete dump makes parse() throw, which GoogleTest reports as a failure of the
  // test.
  nlohmann::json readJson(const fs::path& p) {
    std::ifstream in(p);
    return nlohmann::json::parse(in);
  }
  // Returns a reference into dump, so the dump has to be kept in a variable while the result is
  // used. With an unknown name the failure is recorded and a null value returned; with duplicate
  // names the first one wins.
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
                                "{\"frame\": 30, \"dump\": \"" +
                                    (dir / "mid.json").string() +
                                    "\"}\n"
                                    "{\"frame\": 70, \"touch\": \"up\", \"finger\": 0}\n"
                                    "{\"frame\": 80, \"tilt\": 0.5}\n"
                                    "{\"frame\": 90, \"click\": \"DemoButton\"}\n"
                                    "{\"frame\": 91, \"click\": \"DemoButton\"}\n");
  const fs::path out = dir / "out.json";
  const RunResult r =
      runVroomtrail("--headless --data-dir " + (dir / "data").string() + " --scene Demo --frames 120 --script " +
                    script.string() + " --dump " + out.string());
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
      {"{\"frame\": 1, \"tilt\": 1e400}\n", ":1: not JSON"},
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
  // With 25 motorbikes the indices run from 0 to 24, which makes 25 the first one past the end.
  const RunResult badVehicle = runVroomtrail("--headless --scene GamePlayOto --vehicle 25 --frames 1");
  EXPECT_EQ(badVehicle.status, 2);
  EXPECT_NE(badVehicle.output.find("no vehicle 25"), std::string::npos) << badVehicle.output;
  EXPECT_EQ(runVroomtrail("--headless --frames -3").status, 2);
}

// Every option holds its value's type and range, or is refused in one line
// naming the option: no silent saturation, no NaN past a range check.
TEST_F(HeadlessRun, OptionsOutOfRangeAreRefusedByOneRule) {
  const struct {
    const char* args;
    const char* message;
  } cases[] = {
      {"--frames 99999999999999999999999", "--frames: must be a whole number in 1..9223372036854775807, got"},
      {"--frames 0", "--frames: must be a whole number in 1..9223372036854775807, got \"0\""},
      {"--frames 1e3", "--frames: must be a whole number in 1.."},
      {"--vehicle 99999999999", "--vehicle: must be a whole number in 0..2147483647, got"},
      {"--background -1", "--background: must be a whole number in 0..2147483647, got"},
      {"--seed 18446744073709551616", "--seed: must be a whole number in 0..18446744073709551615, got"},
      {"--dt nan", "--dt: must be a finite number in 0.0001..1, got \"nan\""},
      {"--dt inf", "--dt: must be a finite number in 0.0001..1, got \"inf\""},
      {"--dt 2", "--dt: must be a finite number in 0.0001..1, got \"2\""},
      // The settings file's address rule.
      {"--connectivity-url http://me:secret@127.0.0.1/",
       "--connectivity-url: must be an http or https address, got \"http://me:secret@127.0.0.1/\""},
      {"--connectivity-url 'http://[::1/'", "--connectivity-url: must be an http or https address, got"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    const RunResult r = runVroomtrail(std::string("--headless --frames 1 ") + c.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
  }
}

// An address the settings file takes, the command line takes too, and the
// check asks it; headless, with no address set, the check still answers
// offline unless told otherwise.
TEST_F(HeadlessRun, TheCheckAsksTheCommandLinesAddressOrNoneAndStaysOffline) {
  struct Case {
    const char* args;
    const char* url;
    bool online;
  };
  for (const Case& c : {Case{"--connectivity-url http://[::1]:8089/", "http://[::1]:8089/", false}, Case{"", "", false},
                        Case{"--online", "", true}}) {
    SCOPED_TRACE(c.args);
    const fs::path out = dir / "menu.json";
    const RunResult r = runVroomtrail("--headless --data-dir " + (dir / "data").string() +
                                      " --scene Begin --frames 3 --dump " + out.string() + " " + c.args);
    ASSERT_EQ(r.status, 0) << r.output;
    const nlohmann::json probes = readJson(out)["httpProbes"];
    ASSERT_EQ(probes.size(), 1u) << probes;
    EXPECT_EQ(probes[0]["url"], c.url);
    EXPECT_EQ(probes[0]["ok"], c.online);
  }
}

// Special files in place of the files a run reads or writes: one line and
// status 2, at once (a pipe with no writer or reader must not block), and
// nothing replaced.
TEST_F(HeadlessRun, SpecialFilesAreRefusedAtOnce) {
  // No process opens the other end of this pipe, so a run that opened it in the ordinary blocking
  // way would never return.
  const fs::path pipe = dir / "pipe";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
  // /dev/zero never ends, so reading it as a script would not finish. The reported line is 0
  // because no line has been read yet.
  const struct {
    std::string args;
    std::string message;
  } cases[] = {
      {"--script /dev/zero", "/dev/zero:0: cannot read /dev/zero: not a regular file"},
      {"--script " + pipe.string(), pipe.string() + ":0: cannot read " + pipe.string() + ": not a regular file"},
      {"--dump " + pipe.string(), "cannot write the dump: cannot open " + pipe.string()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    const RunResult r = runVroomtrail("--headless --frames 2 " + c.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
  }
  // The path must still be a pipe, which shows that the refused dump did not put a regular file in
  // its place. symlink_status looks at the path itself and follows no link.
  EXPECT_EQ(fs::symlink_status(pipe).type(), fs::file_type::fifo);
}

TEST_F(HeadlessRun, ARideDumpsTheGameState) {
  const fs::path out = dir / "ride.json";
  const fs::path script = dir / "close-tutorial.jsonl";
  std::ofstream(script) << R"({"frame": 1, "click": "ClickCloseTutorial"})"
                        << "\n";
  const RunResult r = runVroomtrail("--headless --data-dir " + (dir / "data").string() +
                                    " --scene GamePlayOto --vehicle 3 --background 2 --frames 300 --script " +
                                    script.string() + " --dump " + out.string());
  ASSERT_EQ(r.status, 0) << r.output;
  const nlohmann::json dump = readJson(out);
  EXPECT_EQ(dump["gameState"], "PLAYING");
  EXPECT_EQ(dump["carIndexNow"], 3);
  EXPECT_EQ(dump["bgIndexNow"], 2);
  EXPECT_EQ(dump["coin"], 1000);
  EXPECT_EQ(dump["dicStateCar"].size(), 25u);
  const auto& moto = object(dump, "Moto");
  EXPECT_EQ(moto["tag"], "Player");
  for (const char* c : {"MotobicleScript", "Rigidbody", "BoxCollider"})
    EXPECT_TRUE(moto["components"].contains(c)) << c;
  EXPECT_TRUE(object(dump, "AddPaths")["components"].contains("AddPathScript"));
  EXPECT_TRUE(object(dump, "AddCars")["components"].contains("AddCarScript"));
}

// The frame 5 line stands first in the text but must come out last, while the two actions of frame
// 2 keep their order: the touch, then the pause.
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

// Values a script line may not carry, each refused with its file and line.
TEST(Script, ValuesOutsideTheirRangeAreRefusedWithFileAndLine) {
  const struct {
    std::string text;
    const char* message;
  } cases[] = {
      {"{\"frame\": 1, \"tilt\": 1e400}", "x.jsonl:1: not JSON"},
      {"{\"frame\": 1, \"tilt\": 1e308}", "x.jsonl:1: \"tilt\" must be a finite number (g)"},
      {"{\"frame\": 1, \"accel\": [0, 1e39, 0]}", "x.jsonl:1: \"accel\" must be [x, y, z], finite numbers in g"},
      {"{\"frame\": 18446744073709551615, \"tilt\": 0}", "x.jsonl:1: \"frame\" must be a whole number in 0.."},
      {"{\"frame\": -1, \"tilt\": 0}", "x.jsonl:1: \"frame\" must be a whole number in 0.."},
      {"{\"frame\": 1.5, \"tilt\": 0}", "x.jsonl:1: \"frame\" must be a whole number in 0.."},
      {"{\"frame\": 1, \"touch\": \"down\", \"finger\": 4294967296}",
       "x.jsonl:1: \"finger\" must be a whole number in 0..2147483647"},
      {"{\"frame\": 1, \"touch\": \"down\", \"finger\": 2147483648}",
       "x.jsonl:1: \"finger\" must be a whole number in 0..2147483647"},
      {"{\"frame\": 1, \"touch\": \"down\", \"pos\": [1.5, 0]}", "x.jsonl:1: \"pos\" must be [x, y], each in 0..1"},
      {"\n{\"frame\": 1, \"tilt\": 0.2}" + std::string(1, '\0') + "{\"frame\": 2, \"load\": \"x\"}",
       "x.jsonl:2: a NUL byte in the line"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      parseScriptText(c.text, "x.jsonl");
      ADD_FAILURE() << "parsed";
    } catch (const ScriptError& e) {
      EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
    }
  }
}

}  // namespace
}  // namespace vt::test
