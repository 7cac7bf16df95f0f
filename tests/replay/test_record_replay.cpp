// A recorded headless run, replayed, rides the same to the byte: the dumps
// along the way and at the end. A replay never writes the player's data
// folder, and a recording that is not this game's to play (other content,
// another version or backend kind, a damaged file) is refused with one line
// and exit status 2.

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/replay/replay_file.h"
#include "tests/app/run_binary.h"
#include "tests/test_files.h"

namespace vt {
namespace {

namespace fs = std::filesystem;
using test::folderContents;
using test::readFile;
using test::runVroomtrail;

class RecordReplay : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("vt-record-replay-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "rec");
    fs::create_directories(dir_ / "rep");
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path dir_;
};

// Runs the game in `cwd`, where its dumps and relative paths go.
test::RunResult runAt(const fs::path& cwd, const std::string& args) {
  return runVroomtrail(args, "--chdir=" + cwd.string());
}

constexpr int kFrames = 1500;
constexpr int kDumpEvery = 50;

TEST_F(RecordReplay, AHeadlessRecordingReplaysToTheSameDumpsAndLeavesTheDataFolderAlone) {
  {
    // The bot rides; the script adds what a run meets besides: the camera
    // view, the app sent away and back, the network and the date changing.
    std::ofstream script(dir_ / "ride.jsonl");
    script << R"({"frame": 90, "click": "switchCameraButton"})"
              "\n"
           << R"({"frame": 300, "appPause": true})"
              "\n"
           << R"({"frame": 330, "appPause": false})"
              "\n"
           << R"({"frame": 400, "online": true})"
              "\n"
           << R"({"frame": 401, "date": "2030-02-03T04:05:06"})"
              "\n"
           << R"({"frame": 500, "key": "escape"})"
              "\n"
           << R"({"frame": 540, "key": "escape"})"
              "\n";
    std::ofstream dumps(dir_ / "dumps.jsonl");
    for (int f = 0; f < kFrames; f += kDumpEvery) {
      script << R"({"frame": )" << f << R"(, "dump": "dump-)" << f << ".json\"}\n";
      dumps << R"({"frame": )" << f << R"(, "dump": "dump-)" << f << ".json\"}\n";
    }
  }
  const fs::path data = dir_ / "data";
  const test::RunResult recorded = runAt(
      dir_ / "rec", "--headless --data-dir " + data.string() + " --seed 7 --scene GamePlayOto --autopilot --frames " +
                        std::to_string(kFrames) + " --script ../ride.jsonl --record ../ride.vtreplay --dump last.json");
  ASSERT_EQ(recorded.status, 0) << recorded.output;
  const auto before = folderContents(data);
  ASSERT_TRUE(before.count("prefs.json"));

  // --data-dir is the player's folder: the replay still plays in a scratch one.
  const test::RunResult replayed =
      runAt(dir_ / "rep", "--headless --data-dir " + data.string() +
                              " --replay ../ride.vtreplay --script ../dumps.jsonl --dump last.json");
  ASSERT_EQ(replayed.status, 0) << replayed.output;
  EXPECT_EQ(folderContents(data), before);

  for (int f = 0; f <= kFrames; f += kDumpEvery) {
    const std::string name = f < kFrames ? "dump-" + std::to_string(f) + ".json" : "last.json";
    const std::string a = readFile(dir_ / "rec" / name);
    ASSERT_FALSE(a.empty()) << name;
    ASSERT_TRUE(a == readFile(dir_ / "rep" / name)) << name << " differs";
  }
  const auto last = nlohmann::json::parse(readFile(dir_ / "rep" / "last.json"));
  EXPECT_EQ(last["frame"], kFrames);
  EXPECT_EQ(last["device"]["dateTime"], "2030-02-03T04:05:06");
}

// A ride of the day is seeded from the UTC day the run was given: the replay
// must ride that day's road, not the one of its own clock.
TEST_F(RecordReplay, ARideOfTheDayReplaysOnTheDayItWasRidden) {
  std::ofstream(dir_ / "daily.jsonl") << R"({"frame": 30, "click": "btDailyRide"})"
                                         "\n";
  const std::string ride = "--headless --scene Begin --autopilot --frames 900 --script ../daily.jsonl ";
  const test::RunResult recorded =
      runAt(dir_ / "rec", ride + "--utc-date 2031-05-06 --record ../daily.vtreplay --dump day.json");
  ASSERT_EQ(recorded.status, 0) << recorded.output;
  const test::RunResult otherDay = runAt(dir_ / "rec", ride + "--utc-date 2031-05-07 --dump other.json");
  ASSERT_EQ(otherDay.status, 0) << otherDay.output;
  const test::RunResult replayed = runAt(dir_ / "rep", "--headless --replay ../daily.vtreplay --dump day.json");
  ASSERT_EQ(replayed.status, 0) << replayed.output;

  const std::string day = readFile(dir_ / "rec" / "day.json");
  EXPECT_EQ(nlohmann::json::parse(day)["scene"], "GamePlayOto");
  EXPECT_TRUE(day != readFile(dir_ / "rec" / "other.json")) << "another day rode the same road";
  EXPECT_TRUE(day == readFile(dir_ / "rep" / "day.json")) << "the replay rode another day's road";
}

// A recording with one header fact changed, as another game would have made it.
void writeWithHeader(const fs::path& from, const fs::path& to, const char* key, const char* value) {
  auto [replay, error] = readReplayFile(from);
  ASSERT_TRUE(replay) << error.what;
  replay->header[key] = value;
  std::string why;
  ASSERT_TRUE(writeReplayFile(to, *replay, &why)) << why;
}

TEST_F(RecordReplay, ARecordingNotThisGamesToPlayIsRefusedWithOneLine) {
  const fs::path good = dir_ / "good.vtreplay";
  const test::RunResult recorded =
      runAt(dir_, "--headless --seed 3 --scene GamePlayOto --autopilot --frames 120 --record " + good.string());
  ASSERT_EQ(recorded.status, 0) << recorded.output;

  writeWithHeader(good, dir_ / "version.vtreplay", "version", "0.0.1");
  writeWithHeader(good, dir_ / "backend.vtreplay", "backend", "web");
  const std::string bytes = readFile(good);
  std::string flipped = bytes;
  flipped[bytes.size() / 2] = static_cast<char>(flipped[bytes.size() / 2] ^ 1);
  std::ofstream(dir_ / "flipped.vtreplay", std::ios::binary) << flipped;
  std::ofstream(dir_ / "cut.vtreplay", std::ios::binary) << bytes.substr(0, bytes.size() - 5);
  // The same content with one file changed by a comment.
  fs::copy(VT_CONTENT_DIR, dir_ / "content", fs::copy_options::recursive);
  std::ofstream(dir_ / "content" / "coins.toml", std::ios::app) << "\n# changed\n";

  struct Case {
    const char* file;
    std::string extra;
    const char* says;
  };
  const Case cases[] = {
      {"version.vtreplay", "", "recorded by vroomtrail 0.0.1"},
      {"backend.vtreplay", "", "recorded on the web backend"},
      {"flipped.vtreplay", "", "damaged"},
      {"cut.vtreplay", "", "damaged"},
      {"good.vtreplay", "--content " + (dir_ / "content").string(), "other content"},
  };
  for (const Case& c : cases) {
    for (const char* mode : {"--headless", ""}) {
      if (*mode == '\0' && std::string(c.file) != "cut.vtreplay") continue;  // the window refuses before it opens
      const test::RunResult r =
          runAt(dir_, std::string(mode) + " --replay " + (dir_ / c.file).string() + " " + c.extra);
      EXPECT_EQ(r.status, 2) << c.file << ": " << r.output;
      EXPECT_NE(r.output.find(c.says), std::string::npos) << c.file << ": " << r.output;
      EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << c.file << ": " << r.output;
    }
  }
  const test::RunResult fine = runAt(dir_, "--headless --replay " + good.string());
  EXPECT_EQ(fine.status, 0) << fine.output;
  // The makers' notes are no part of the content: a copy without them (as a
  // browser's download is) plays the recording.
  fs::copy(VT_CONTENT_DIR, dir_ / "bare", fs::copy_options::recursive);
  ASSERT_TRUE(fs::remove(dir_ / "bare" / "README.md"));
  const test::RunResult bare =
      runAt(dir_, "--headless --replay " + good.string() + " --content " + (dir_ / "bare").string());
  EXPECT_EQ(bare.status, 0) << bare.output;
}

}  // namespace
}  // namespace vt
