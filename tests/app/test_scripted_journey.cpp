// The whole game from the first screen, driven by a headless script that
// clicks buttons by name as a player taps them: menu, garage (unlock, a road),
// ride, crash, game over, replay, pause and resume.

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/run_binary.h"

namespace vt::test {
namespace {

namespace fs = std::filesystem;

// The script's events fire by frame number within a single run, so the checks read three
// snapshots: dumps at frames 600 and 630, and the one written for --dump. Moving a click means
// keeping each dump between the clicks it sits between now.
TEST(ScriptedJourney, MenuGarageRideGameOverReplayAndPauseByButtonNames) {
  const fs::path dir = fs::temp_directory_path() / ("vt-journey-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path script = dir / "journey.jsonl";
  // The stream is a temporary that closes at the end of this statement, so the script is fully on
  // disk before the game starts.
  std::ofstream(script) << R"({"frame": 5, "click": "CloseTutorial"}
{"frame": 10, "click": "Play"}
{"frame": 15, "click": "showNextCar"}
{"frame": 20, "click": "btUnlock"}
{"frame": 25, "click": "changeColor3"}
{"frame": 30, "click": "btPlay"}
{"frame": 35, "click": "NextBg"}
{"frame": 40, "click": "PreBg"}
{"frame": 45, "click": "btPlayBg"}
{"frame": 50, "click": "ClickCloseTutorial"}
{"frame": 50, "tilt": 1.0}
{"frame": 600, "dump": ")"
                        << (dir / "over.json").string() << R"("}
{"frame": 600, "tilt": 0.0}
{"frame": 601, "click": "btPlay"}
{"frame": 610, "click": "ClickCloseTutorial"}
{"frame": 620, "click": "pauseBt"}
{"frame": 630, "dump": ")"
                        << (dir / "paused.json").string() << R"("}
{"frame": 640, "click": "btResume"}
)";
  // The last click is at frame 640, so 700 frames leave 60 for the resumed ride to run before
  // end.json.
  const RunResult r =
      runVroomtrail("--headless --data-dir " + (dir / "data").string() + " --scene Begin --frames 700 --script " +
                    script.string() + " --dump " + (dir / "end.json").string());
  // Stops here on failure, since parsing a dump that was never written would throw and hide the
  // game's output.
  ASSERT_EQ(r.status, 0) << r.output;
  auto read = [&](const char* name) { return nlohmann::json::parse(std::ifstream(dir / name)); };
  const nlohmann::json over = read("over.json");
  EXPECT_EQ(over["scene"], "GamePlayOto");
  EXPECT_EQ(over["gameState"], "GAMEOVER");
  EXPECT_EQ(over["carIndexNow"], 1);
  EXPECT_EQ(over["dicStateCar"][1], nlohmann::json::array({"car1", 1}));  // unlocked with 500 of the 1000 coins
  bool panelShown = false;
  for (const auto& o : over["objects"]) panelShown |= o["name"] == "menuEnd" && o["active"] == true;
  EXPECT_TRUE(panelShown);
  // Frame 630 lies between the pause click at 620 and the resume click at 640.
  EXPECT_EQ(read("paused.json")["gameState"], "PAUSE");
  const nlohmann::json end = read("end.json");
  EXPECT_EQ(end["scene"], "GamePlayOto");
  EXPECT_EQ(end["gameState"], "PLAYING");
  // The run starts two rides, by btPlayBg at frame 45 and by btPlay at 601.
  EXPECT_EQ(end["prefs"]["solanchoi"], 2);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace vt::test
