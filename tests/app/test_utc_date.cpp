// The UTC date a headless run gives the ride of the day: --utc-date, else the
// day of --date, else the default day; a script's utcDate line changes it
// mid-run, as a recording carries it. The platform says which day it seeded.

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "app/run_binary.h"

namespace vt::test {
namespace {

namespace fs = std::filesystem;

TEST(UtcDate, TheRideOfTheDayIsSeededFromTheDayTheRunGives) {
  const fs::path dir = fs::temp_directory_path() / ("vt-utc-date-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  struct Case {
    std::string options;
    std::string scriptLine;  // before the menu's click; empty: none
    std::string seeded;      // the day the log names; empty: the run is refused
  };
  const Case cases[] = {
      {"", "", "2019-06-30"},
      {"--date 2027-03-14T23:30:00", "", "2027-03-14"},
      {"--date 2027-03-14 --utc-date 2027-03-15", "", "2027-03-15"},
      {"--utc-date 2027-03-15", R"({"frame": 1, "utcDate": "2028-02-29"})", "2028-02-29"},
      {"--date 2027-03-14", R"({"frame": 1, "date": "2027-05-01"})", "2027-05-01"},
      {"--utc-date 2027-02-30", "", ""},
      {"--utc-date 2027-03-14T10:00:00", "", ""},
      {"", R"({"frame": 1, "utcDate": "tomorrow"})", ""},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options + " " + c.scriptLine);
    const fs::path script = dir / ("s" + std::to_string(n++) + ".jsonl");
    std::ofstream(script) << c.scriptLine << "\n"
                          << R"({"frame": 2, "click": "btDailyRide"})"
                          << "\n";
    const RunResult r = runVroomtrail("--headless --scene Begin --frames 5 --data-dir " + (dir / "data").string() +
                                      " " + c.options + " --script " + script.string());
    if (c.seeded.empty()) {
      EXPECT_EQ(r.status, 2) << r.output;
      EXPECT_NE(r.output.find("date"), std::string::npos) << r.output;
      continue;
    }
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("ride of the day: " + c.seeded + "\n"), std::string::npos) << r.output;
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace vt::test
