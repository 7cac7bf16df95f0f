// A ride in a real window, driven by real X events (xdotool: the mouse, the
// held Space, the arrows), recorded with --record: replayed headless it ends
// where the window ended, every part of the game's state the same, and
// replayed in a window it leaves the headless replay's dump byte for byte.
// The window also filed the ride in rides/; replays never write the data
// folder.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/test_files.h"
#include "xvfb_server.h"

namespace vt::desktop_test {
namespace {

namespace fs = std::filesystem;
using test::folderContents;
using test::readFile;

int shell(const fs::path& dir, const std::string& command) {
  const std::string line =
      "cd " + dir.string() + " && export SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 && { " + command + "; }";
  return WEXITSTATUS(std::system(line.c_str()));
}

// The game's state without the headless services' records, which a
// player's window does not keep.
nlohmann::json gameState(const std::string& dump) {
  nlohmann::json doc = nlohmann::json::parse(dump);
  for (const char* k : {"analytics", "linksOpened", "httpProbes", "shares", "sharePermission", "device", "ads"})
    doc.erase(k);
  return doc;
}

TEST(WindowRecording, ARecordedWindowRideReplaysTheSameHeadlessAndInAWindow) {
  XvfbServer x;
  const std::string error = x.start(1280, 720);
  ASSERT_TRUE(error.empty()) << error;
  const fs::path dir = fs::temp_directory_path() / ("vt-window-recording-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string game = VT_BINARY;

  // The player: a click, the throttle held, steering left and right.
  const std::string player =
      "(xdotool search --sync --name Vroomtrail >/dev/null; sleep 0.5; xdotool mousemove 640 360 click 1; "
      "xdotool keydown space; for i in 1 2 3; do xdotool keydown Left; sleep 0.4; xdotool keyup Left; "
      "xdotool keydown Right; sleep 0.3; xdotool keyup Right; done; xdotool keyup space) & ";
  ASSERT_EQ(shell(dir, player + game +
                           " --data-dir data --seed 5 --scene GamePlayOto --frames 600 --record ride.vtreplay "
                           "--dump window.json > window.txt 2>&1; s=$?; wait; exit $s"),
            0)
      << readFile(dir / "window.txt");
  ASSERT_EQ(shell(dir, game + " replay show ride.vtreplay > shown.txt"), 0);
  const std::string shown = readFile(dir / "shown.txt");
  EXPECT_NE(shown.find("\"tilt\""), std::string::npos) << "no steering reached the game:\n" << shown;
  EXPECT_NE(shown.find("\"answer\":true"), std::string::npos) << shown;

  const auto data = folderContents(dir / "data");
  EXPECT_TRUE(data.count("rides/ride-000001.vtreplay"));
  EXPECT_TRUE(data.count("rides/best-moto-0-0.vtreplay"));

  ASSERT_EQ(shell(dir, game + " --headless --replay ride.vtreplay --dump headless.json > headless.txt 2>&1"), 0)
      << readFile(dir / "headless.txt");
  ASSERT_EQ(shell(dir, game + " --replay ride.vtreplay --dump window-replay.json > window-replay.txt 2>&1"), 0)
      << readFile(dir / "window-replay.txt");
  // The ride filed in rides/ is the same ride.
  ASSERT_EQ(
      shell(dir, game + " --headless --replay data/rides/ride-000001.vtreplay --dump filed.json > filed.txt 2>&1"), 0)
      << readFile(dir / "filed.txt");

  const std::string headless = readFile(dir / "headless.json");
  ASSERT_FALSE(headless.empty());
  EXPECT_TRUE(headless == readFile(dir / "window-replay.json")) << "the window's replay left another dump";
  EXPECT_TRUE(headless == readFile(dir / "filed.json")) << "the filed ride is another ride";
  EXPECT_EQ(gameState(headless), gameState(readFile(dir / "window.json")));
  EXPECT_EQ(nlohmann::json::parse(headless)["frame"], 600);
  EXPECT_EQ(folderContents(dir / "data"), data);
  fs::remove_all(dir);
}

// A player's launch starts in the main menu, the window's own first scene,
// which the replay must start in too (a headless run's would be another).
TEST(WindowRecording, ASessionFromTheMenuReplaysFromTheMenu) {
  XvfbServer x;
  const std::string error = x.start(1280, 720);
  ASSERT_TRUE(error.empty()) << error;
  const fs::path dir = fs::temp_directory_path() / ("vt-window-menu-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string game = VT_BINARY;
  const std::string player =
      "(xdotool search --sync --name Vroomtrail >/dev/null; sleep 0.5; xdotool key Down; sleep 0.3; xdotool key Up; "
      "sleep 0.3; xdotool key Return) & ";
  ASSERT_EQ(shell(dir, player + game +
                           " --data-dir data --frames 240 --record menu.vtreplay --dump window.json > window.txt "
                           "2>&1; s=$?; wait; exit $s"),
            0)
      << readFile(dir / "window.txt");
  ASSERT_EQ(shell(dir, game + " --headless --replay menu.vtreplay --dump headless.json > headless.txt 2>&1"), 0)
      << readFile(dir / "headless.txt");
  const nlohmann::json window = gameState(readFile(dir / "window.json"));
  EXPECT_EQ(gameState(readFile(dir / "headless.json")), window);
  EXPECT_NE(window["scene"], "Demo");
  fs::remove_all(dir);
}

}  // namespace
}  // namespace vt::desktop_test
