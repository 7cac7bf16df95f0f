/*
 * Runs the preference store against real files in a temporary folder made anew for each test.
 * Values set on a store stay in memory until a flush, so the tests open a second store on the same
 * path to see what reached the disk. Content that cannot be accepted is expected under
 * prefs.json.corrupt with the store empty, or, where that name cannot be had, left in place with
 * flushing refused. The later tests block the write itself, first with a folder in the way and
 * then by killing a writing process.
 */
#include <sys/stat.h>

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <fstream>

#include "engine_fixture.h"
#include "platform/storage/preference_store.h"

namespace vt::test {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name together keep tests running at the same time out of each other's
    // files.
    dir = fs::temp_directory_path() / ("vt-prefs-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The name matters: the engine test passes only the folder to the engine and then reads this
    // path.
    file = dir / "prefs.json";
  }
  void TearDown() override { fs::remove_all(dir); }
  // The temporary stream closes at the end of the statement, so the text is in the file before a
  // store opens it. Binary mode and std::string carry NUL bytes through unchanged.
  void writeRaw(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }
  std::string readRaw(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  fs::path dir, file;
  DebugLog log;
};

TEST_F(PrefsTest, ReadWriteHasKeyDeleteAllAndSurviveARestart) {
  {
    PreferenceStore prefs(file, log);
    EXPECT_EQ(prefs.getInt("coinNow"), 0);  // missing keys read 0
    EXPECT_FALSE(prefs.hasKey("coinNow"));
    prefs.setInt("coinNow", 1000);
    prefs.setInt("Key_Sound", 1);
    EXPECT_TRUE(prefs.hasKey("coinNow"));
    EXPECT_FALSE(fs::exists(file));  // nothing reaches the disk before a flush
    EXPECT_TRUE(prefs.flush());
  }
  // The first store is gone by now, so the 1000 can only come from the file.
  PreferenceStore again(file, log);
  EXPECT_EQ(again.getInt("coinNow"), 1000);
  again.deleteAll();
  EXPECT_FALSE(again.hasKey("Key_Sound"));
  EXPECT_TRUE(again.flush());
  EXPECT_TRUE(PreferenceStore(file, log).values().empty());
}

TEST_F(PrefsTest, TheEngineFlushesOnceAtTheEndOfAFrameThatWrote) {
  Engine e(EngineConfig{dir, 1});
  PreferenceStore::of(e).setInt("a", 1);
  PreferenceStore::of(e).setInt("b", 2);
  EXPECT_TRUE(PreferenceStore::of(e).dirty());
  // Nothing here calls flush: the frame alone has to clear the dirty flag and write the file.
  e.runFrame(kFrame);
  EXPECT_FALSE(PreferenceStore::of(e).dirty());
  EXPECT_EQ(PreferenceStore(file, log).getInt("b"), 2);
}

TEST_F(PrefsTest, AnUnreadableFileIsKeptAsideAndTheStoreStartsEmpty) {
  // Values must be whole numbers that fit int32_t: 4294967296 is 2^32, 18446744073709551615 is
  // 2^64 - 1 and does not even fit a signed 64-bit integer, and -2147483649 is one below the
  // minimum. The s suffix on the NUL case keeps the bytes after the NUL; without it the string
  // would end there and be valid JSON. The padded case is valid JSON too, and fails only by being
  // over 1 MiB.
  const std::pair<const char*, std::string> cases[] = {
      {"garbage", "\x01\x02 not json at all"},
      {"truncated", "{\"coinNow\": 10"},
      {"string value", "{\"coinNow\": \"ten\"}"},
      {"real number", "{\"coinNow\": 1.5}"},
      {"too big", "{\"coinNow\": 4294967296}"},
      {"too big to be signed", "{\"coinNow\": 18446744073709551615}"},
      {"too small", "{\"coinNow\": -2147483649}"},
      {"text after a NUL", "{\"coinNow\": 10}\0{\"x\": 1}"s},
      {"larger than a store can be", "{\"k\": 1" + std::string(1 << 20, ' ') + "}"},
      {"not an object", "[1, 2, 3]"},
  };
  for (const auto& [what, text] : cases) {
    SCOPED_TRACE(what);
    // The copy kept for the previous case would otherwise still occupy the name checked below.
    fs::remove(dir / "prefs.json.corrupt");
    writeRaw(file, text);
    DebugLog caseLog;
    PreferenceStore prefs(file, caseLog);
    EXPECT_TRUE(prefs.values().empty());
    EXPECT_TRUE(caseLog.contains(file.string())) << "the log names the file";
    EXPECT_EQ(readRaw(dir / "prefs.json.corrupt"), text);
    // The next write makes a fresh file and leaves the kept one alone.
    prefs.setInt("coinNow", 5);
    EXPECT_TRUE(prefs.flush());
    EXPECT_EQ(readRaw(dir / "prefs.json.corrupt"), text);
    EXPECT_EQ(PreferenceStore(file, caseLog).getInt("coinNow"), 5);
  }
}

// With the game's own keys named, a wrong value of another key (a setting)
// costs that key alone; a wrong value of an own key still sets the file aside.
TEST_F(PrefsTest, AWrongValueOfAKeyBesideTheStrictOnesIsLeftOutAndLoggedTheRestKept) {
  const struct {
    const char* text;
    bool setAside;
  } cases[] = {
      {R"({"coinNow": 5000, "RenderScalePercent": 62.5})", false},
      {R"({"coinNow": 5000, "Volume": "loud", "Other": 4294967296})", false},
      {R"({"coinNow": 5000, "Setting": {"nested": 1}})", false},
      {R"({"coinNow": 50.5, "RenderScalePercent": 62})", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    fs::remove(dir / "prefs.json.corrupt");
    writeRaw(file, c.text);
    DebugLog caseLog;
    // The third argument lists the strict keys. Only the last case has a wrong value under one of
    // them, 50.5 for coinNow, so only that file is set aside.
    PreferenceStore prefs(file, caseLog, std::vector<std::string>{"coinNow", "Key_Sound"});
    EXPECT_EQ(fs::exists(dir / "prefs.json.corrupt"), c.setAside);
    if (c.setAside) {
      EXPECT_TRUE(prefs.values().empty());
      continue;
    }
    // Comparing the whole map also shows that a wrong value is not stored in another form, such as
    // 62.5 cut to 62.
    EXPECT_EQ(prefs.values(), (std::map<std::string, int32_t, std::less<>>{{"coinNow", 5000}}));
    ASSERT_FALSE(caseLog.lines().empty());
    EXPECT_TRUE(caseLog.contains("left out")) << caseLog.lines().front();
    EXPECT_TRUE(caseLog.contains(file.string()));
  }
  DebugLog quiet;
  writeRaw(file, R"({"coinNow": 5000, "RenderScalePercent": 62.5})");
  PreferenceStore prefs(file, quiet, std::vector<std::string>{"coinNow"});
  EXPECT_EQ(quiet.lines().size(), 1u);
  EXPECT_TRUE(quiet.contains(R"("RenderScalePercent" is not a whole number (62.5))")) << quiet.lines().front();
}

// A file that is no file (a pipe that would block a reader, a folder) is set
// aside like an unreadable one, and the line reaches a log sink set later.
TEST_F(PrefsTest, ASpecialFileIsSetAsideWithoutWaitingAndSaidOnTheSinkSetLater) {
  // Opening a pipe for reading normally blocks until a writer appears, and none does here, so a
  // store that simply opened the path would hang the test.
  ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
  DebugLog caseLog;
  PreferenceStore prefs(file, caseLog);
  EXPECT_TRUE(prefs.values().empty());
  EXPECT_EQ(fs::symlink_status(dir / "prefs.json.corrupt").type(), fs::file_type::fifo);
  std::vector<std::string> seen;
  // The store logged before this sink existed; the line must be handed over on setting it, as
  // nothing is logged afterwards.
  caseLog.setSink([&](std::string_view line) { seen.emplace_back(line); });
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_NE(seen[0].find("not a regular file"), std::string::npos) << seen[0];
  EXPECT_NE(seen[0].find("kept as " + (dir / "prefs.json.corrupt").string()), std::string::npos) << seen[0];
}

// When the unreadable file cannot be set aside, it is left as it is and no
// flush writes over it: the balance in it can still be recovered.
TEST_F(PrefsTest, AnUnreadableFileThatCannotBeSetAsideIsNeverWrittenOver) {
  const std::string held = "{\"coinNow\": 9000}\0"s;
  writeRaw(file, held);
  fs::create_directories(dir / "prefs.json.corrupt" / "full");
  // Numbered fallback names are blocked as well. A folder with something in it can neither be
  // replaced by renaming a file onto it nor removed by a plain remove.
  for (int n = 1; n <= 9; ++n) fs::create_directories(dir / ("prefs.json.corrupt." + std::to_string(n)) / "full");
  PreferenceStore prefs(file, log);
  EXPECT_TRUE(prefs.held());
  EXPECT_TRUE(log.contains("not written over")) << log.lines().back();
  prefs.setInt("coinNow", 1000);
  EXPECT_FALSE(prefs.flush());
  EXPECT_EQ(readRaw(file), held);
  EXPECT_EQ(prefs.getInt("coinNow"), 1000) << "the running game keeps its values in memory";
}

TEST_F(PrefsTest, AFailedWriteIsLoggedOnceKeepsTheValuesAndIsRetried) {
  PreferenceStore prefs(file, log);
  prefs.setInt("coinNow", 7);
  // The folder appears only after the store has opened, so the failure comes from the flush and
  // not from loading.
  fs::create_directories(dir / "prefs.json");  // a folder in the way is never replaced
  EXPECT_FALSE(prefs.flush());
  EXPECT_FALSE(prefs.flush());
  EXPECT_EQ(std::count_if(log.lines().begin(), log.lines().end(),
                          [](const std::string& l) { return l.find("cannot write") != std::string::npos; }),
            1);
  EXPECT_EQ(prefs.getInt("coinNow"), 7);
  EXPECT_TRUE(prefs.dirty());
  fs::remove(dir / "prefs.json");
  // No value is set again before this: the store stayed dirty through both failures, which is what
  // lets the retry write.
  EXPECT_TRUE(prefs.flush());
  EXPECT_EQ(PreferenceStore(file, log).getInt("coinNow"), 7);
}

TEST_F(PrefsTest, AWriterKilledMidWriteLeavesTheOldFileReadable) {
  {
    // The writers below load this balance and never change it, so a complete file, old or new,
    // reads 1000.
    PreferenceStore prefs(file, log);
    prefs.setInt("coinNow", 1000);
    ASSERT_TRUE(prefs.flush());
  }
  // The wait before the kill grows from 20 ms to 48 ms in steps of 7 ms, so the attempts cut the
  // writer off at different moments.
  for (int attempt = 0; attempt < 5; ++attempt) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // A big file keeps each write long enough to be cut off in the middle.
      DebugLog childLog;
      PreferenceStore prefs(file, childLog);
      // The loop has no exit, so the child never returns into the test framework; only SIGKILL
      // ends it, without running destructors.
      for (int round = 0;; ++round) {
        for (int k = 0; k < 20000; ++k) prefs.setInt("key" + std::to_string(k), round);
        prefs.flush();
      }
    }
    ::usleep(20000 + attempt * 7000);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // The child has been waited for, so nothing writes to the file while it is read.
    DebugLog readLog;
    PreferenceStore after(file, readLog);
    EXPECT_FALSE(readLog.contains("cannot read")) << readLog.lines().front();
    EXPECT_EQ(after.getInt("coinNow"), 1000);
    EXPECT_FALSE(fs::exists(dir / "prefs.json.corrupt"));
  }
}

}  // namespace
}  // namespace vt::test
