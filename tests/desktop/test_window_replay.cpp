// A replay in a real window under the watcher's controls, driven by real X
// events (xdotool): at 4x and at 0.25x, with the player pressing the game's
// keys, clicking the ride's buttons and switching the camera view all the
// while, the ride leaves the dumps of the same script run headless, byte for
// byte; a pause holds the ride, and Escape leaves with status 0 and the dump.

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/test_files.h"
#include "xvfb_server.h"

namespace vt::desktop_test {
namespace {

namespace fs = std::filesystem;
using test::readFile;

constexpr const char* kScript = R"({"frame": 1, "click": "ClickCloseTutorial"}
{"frame": 2, "touch": "down", "finger": 0}
{"frame": 90, "click": "switchCameraButton"}
{"frame": 140, "tilt": 0.3}
{"frame": 170, "tilt": -0.3}
{"frame": 200, "tilt": 0.0}
{"frame": 240, "touch": "up", "finger": 0}
{"frame": 260, "touch": "down", "finger": 0}
{"frame": 300, "tilt": 1.0}
{"frame": 60, "dump": "dump-60.json"}
{"frame": 100, "dump": "dump-100.json"}
{"frame": 300, "dump": "dump-300.json"}
)";

class WindowReplay : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string error = x_.start(1280, 720);
    ASSERT_TRUE(error.empty()) << error;
    dir_ = fs::temp_directory_path() / ("vt-window-replay-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    std::ofstream(dir_ / "ride.jsonl") << kScript;
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs the game in `name`/ with `args`; in a window, `player` (shell, with
  // $pid the game's and $wid its window) runs beside it. Returns the status.
  int run(const std::string& name, const std::string& args, const std::string& player = "") {
    const fs::path d = dir_ / name;
    fs::create_directories(d);
    const std::string game = "SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 " + std::string(VT_BINARY) +
                             " --data-dir data --seed 5 --scene GamePlayOto --script ../ride.jsonl --dump last.json " +
                             args + " > out.txt 2>&1";
    std::ofstream(d / "run.sh") << "cd " << d.string() << "\n"
                                << game << " &\npid=$!\n"
                                << (player.empty() ? ""
                                                   : "wid=$(xdotool search --sync --name Vroomtrail | head -1)\n"
                                                     "xdotool windowfocus --sync $wid 2>/dev/null\n" +
                                                         player + "\n")
                                << "wait $pid\n";
    const int raw = std::system(("bash " + (d / "run.sh").string()).c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }
  std::string file(const std::string& name, const std::string& dump) { return readFile(dir_ / name / dump); }

  XvfbServer x_;
  fs::path dir_;
};

// Everything a player could press in a ride, but for the controls' own keys:
// throttle, steering, ride again, sound, the ride of the day's key, the view
// switch, a click on the road and on the ride's pause button.
constexpr const char* kPlayerPresses =
    "while kill -0 $pid 2>/dev/null; do\n"
    "  xdotool key --delay 5 w Up Left Right a d Return r m t c 2>/dev/null\n"
    "  xdotool mousemove --window $wid 640 300 click 1 mousemove --window $wid 1215 64 click 1 2>/dev/null\n"
    "done";

TEST_F(WindowReplay, AtFourTimesAndAQuarterTheRideIsTheRecordingWhateverThePlayerPresses) {
  ASSERT_EQ(run("headless", "--headless --frames 480"), 0) << file("headless", "out.txt");
  ASSERT_EQ(run("fast", "--frames 480 --replay-speed 4", kPlayerPresses), 0) << file("fast", "out.txt");
  // A quarter of the speed takes four times as long: 120 frames are 8 s.
  ASSERT_EQ(run("slow", "--frames 120 --replay-speed 0.25", kPlayerPresses), 0) << file("slow", "out.txt");
  for (const char* dump : {"dump-60.json", "dump-100.json", "dump-300.json", "last.json"}) {
    const std::string expected = file("headless", dump);
    ASSERT_FALSE(expected.empty()) << dump;
    EXPECT_TRUE(file("fast", dump) == expected) << "4x differs at " << dump;
  }
  for (const char* dump : {"dump-60.json", "dump-100.json"}) {
    EXPECT_TRUE(file("slow", dump) == file("headless", dump)) << "0.25x differs at " << dump;
  }
  // The ride was ridden: the script's view switch and crash happened.
  const auto end = nlohmann::json::parse(file("fast", "last.json"));
  EXPECT_EQ(end["prefs"]["cameraPosition"], 1);
  EXPECT_EQ(end["gameState"], "GAMEOVER");
}

TEST_F(WindowReplay, APauseHoldsTheRideAndEscapeLeavesWithTheDump) {
  // Paused at once, held 4 s, then left: unpaused those 4 s alone would be
  // some 240 frames.
  ASSERT_EQ(run("paused", "--frames 3000 --replay-controls", "xdotool key space; sleep 4; xdotool key Escape"), 0)
      << file("paused", "out.txt");
  const auto dump = nlohmann::json::parse(file("paused", "last.json"));
  EXPECT_LT(dump["frame"].get<long>(), 150);
}

}  // namespace
}  // namespace vt::desktop_test
