// One script, one seed, the same content: a ride in a real window (drawing as
// fast as Xvfb's software renderer lets it, so several game frames go by per
// drawn frame) and a headless ride must leave the same dumps, every 20th
// frame, byte for byte. The script rides, steers, switches the camera view,
// crashes into the barrier and rides again, so the window's drawing, pacing
// and scene reload are all between the two.

#include <sys/wait.h>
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

constexpr int kFrames = 900;
constexpr int kDumpEvery = 20;

// The first line where two texts part, with its number, for the failure message.
std::string firstDifference(const std::string& a, const std::string& b) {
  std::istringstream x(a), y(b);
  std::string la, lb;
  for (int line = 1;; ++line) {
    const bool more = static_cast<bool>(std::getline(x, la));
    const bool moreB = static_cast<bool>(std::getline(y, lb));
    if (!more && !moreB) return "none";
    if (la != lb || more != moreB) return "line " + std::to_string(line) + ": window " + la + " | headless " + lb;
  }
}

int run(const fs::path& dir, const std::string& args) {
  const std::string command = "cd " + dir.string() + " && SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 " +
                              std::string(VT_BINARY) + " --data-dir data --seed 5 --scene GamePlayOto --frames " +
                              std::to_string(kFrames) + " --script ../ride.jsonl " + args + " > out.txt 2>&1";
  return WEXITSTATUS(std::system(command.c_str()));
}

TEST(WindowEqualsHeadless, TheSameScriptRidesTheSameInBoth) {
  XvfbServer x;
  const std::string error = x.start(1280, 720);
  ASSERT_TRUE(error.empty()) << error;
  const fs::path dir = fs::temp_directory_path() / ("vt-same-ride-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "window");
  fs::create_directories(dir / "headless");
  {
    std::ofstream script(dir / "ride.jsonl");
    // The first rides open behind the tutorial; the script closes it.
    script << R"({"frame": 1, "click": "ClickCloseTutorial"})"
              "\n"
           << R"({"frame": 2, "touch": "down", "finger": 0})"
              "\n"
           << R"({"frame": 90, "click": "switchCameraButton"})"
              "\n"
           << R"({"frame": 140, "tilt": 0.3})"
              "\n"
           << R"({"frame": 170, "tilt": -0.3})"
              "\n"
           << R"({"frame": 200, "tilt": 0.0})"
              "\n"
           << R"({"frame": 240, "touch": "up", "finger": 0})"
              "\n"
           << R"({"frame": 260, "touch": "down", "finger": 0})"
              "\n"
           << R"({"frame": 300, "tilt": 1.0})"
              "\n"
           << R"({"frame": 720, "click": "btPlay"})"
              "\n"
           << R"({"frame": 721, "tilt": 0.0})"
              "\n"
           << R"({"frame": 722, "click": "ClickCloseTutorial"})"
              "\n";
    for (int f = 0; f < kFrames; f += kDumpEvery) {
      script << R"({"frame": )" << f << R"(, "dump": "dump-)" << f
             << R"(.json"})"
                "\n";
    }
  }
  ASSERT_EQ(run(dir / "window", "--dump last.json"), 0) << readFile(dir / "window" / "out.txt");
  ASSERT_EQ(run(dir / "headless", "--headless --dump last.json"), 0) << readFile(dir / "headless" / "out.txt");

  for (int f = 0; f <= kFrames; f += kDumpEvery) {
    const std::string name = f < kFrames ? "dump-" + std::to_string(f) + ".json" : "last.json";
    const std::string window = readFile(dir / "window" / name);
    const std::string headless = readFile(dir / "headless" / name);
    ASSERT_FALSE(window.empty()) << name;
    ASSERT_EQ(window == headless, true) << name << " differs at " << firstDifference(window, headless);
  }

  // The ride did what the script asked: the crash, then a new ride that
  // starts in the view the click stored.
  const auto crashed = nlohmann::json::parse(readFile(dir / "headless" / "dump-700.json"));
  EXPECT_EQ(crashed["gameState"], "GAMEOVER");
  const auto again = nlohmann::json::parse(readFile(dir / "headless" / "last.json"));
  EXPECT_EQ(again["gameState"], "PLAYING");
  EXPECT_EQ(again["prefs"]["cameraPosition"], 1);
  for (const auto& o : again["objects"]) {
    if (o["name"] != "Camera") continue;
    EXPECT_EQ(o["components"]["CameraScript"]["typePosition"], 1);
    EXPECT_EQ(o["components"]["CameraScript"]["distance"], 4.0);
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace vt::desktop_test
