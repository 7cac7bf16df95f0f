#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "run_binary.h"

namespace vt::test {
namespace {

namespace fs = std::filesystem;

std::string field(const std::string& output, const std::string& name) {
  std::smatch m;
  if (!std::regex_search(output, m, std::regex(name + ": ([^\n]*)"))) return "(missing)";
  return m[1];
}

TEST(RideStats, SayWhatEndedTheRide) {
  struct Case {
    const char* script;  // one line of input from the first frame
    const char* endedBy;
  };
  const fs::path dir = fs::temp_directory_path() / ("vt-ride-end-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  for (const Case c : {
           Case{R"({"frame": 0, "tilt": 1.0})", "a barrier"},
           Case{R"({"frame": 0, "tilt": -1.0})", "a barrier"},
           // Straight on in the middle lane: the traffic there takes both lives.
           Case{R"({"frame": 0, "touch": "down", "finger": 0})", "a traffic car on the last life"},
       }) {
    const fs::path script = dir / "ride.jsonl";
    // The first ride opens with its tutorial: closed at once, as a player would.
    std::ofstream(script) << R"({"frame": 1, "click": "ClickCloseTutorial"})"
                          << "\n"
                          << c.script << "\n";
    const RunResult r =
        runVroomtrail("--headless --scene GamePlayOto --frames 3000 --stats --seed 1 --script " + script.string());
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(field(r.output, "ended by"), c.endedBy) << c.script << "\n" << r.output;
  }
  fs::remove_all(dir);
}

// A minute and a half of a ride, as a player would ride it: through traffic that
// thickens after 20 s, and after the coins.
TEST(Autopilot, RidesMinutesKeepingEveryLifeAndTakingCoins) {
  for (const int seed : {1, 2}) {
    const RunResult r = runVroomtrail("--headless --scene GamePlayOto --autopilot --frames 5400 --stats --seed " +
                                      std::to_string(seed));
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(field(r.output, "ended by"), "the frame limit (still riding)") << "seed " << seed << "\n" << r.output;
    EXPECT_GE(std::stoi(field(r.output, "lives left")), 2) << "seed " << seed << "\n" << r.output;
    EXPECT_GE(std::stoi(field(r.output, "coins")), 50) << "seed " << seed << "\n" << r.output;
  }
}

}  // namespace
}  // namespace vt::test
