/*
 * The command-line tool is run in process: arguments go in as a list, and its two output streams
 * and its status are checked. The tests pair its write and show commands with the game's own
 * unlock file functions, so both have to agree on the format. Success is status 0; a rejected
 * command gives status 2, one line of error and no output.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/save_tool.h"
#include "core/unlock_file.h"

namespace vt {
namespace {

class SaveTool : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "vt-save-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    // This is just a path. No file exists there until a test writes one, and the error test
    // depends on that.
    file_ = (folder_ / "savedGames.gd").string();
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // Both streams are emptied before each run, so a test sees the output of its latest call alone.
  int tool(std::vector<std::string> args) {
    out_.str("");
    err_.str("");
    return runSaveTool(args, out_, err_);
  }

  std::filesystem::path folder_;
  std::string file_;
  std::ostringstream out_;
  std::ostringstream err_;
};

TEST_F(SaveTool, WriteThenShowListsPairsInOrderWithUpdatesInPlace) {
  // car0 is given twice. The second value replaces the first at its original position, so show
  // lists car0=1 ahead of car1.
  ASSERT_EQ(tool({"write", file_, "car0=0", "car1=0", "car2=-7", "car0=1"}), 0) << err_.str();
  EXPECT_EQ(err_.str(), "");
  ASSERT_EQ(tool({"show", file_}), 0) << err_.str();
  EXPECT_EQ(out_.str(), "car0=1\ncar1=0\ncar2=-7\n");

  // Written as the game would write it: four changes, so the same bytes.
  UnlockTable table;
  table.addOrUpdate("car0", 0);
  table.addOrUpdate("car1", 0);
  table.addOrUpdate("car2", -7);
  table.addOrUpdate("car0", 1);
  const auto loaded = loadUnlockFile(file_);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(encodeUnlockTable(*loaded.table), encodeUnlockTable(table));
}

// Keys holding '=', a backslash or control bytes print escaped, one pair a
// line, and write takes the printed line back to the same key.
TEST_F(SaveTool, OddKeysPrintEscapedAndWriteBackTheSame) {
  // The length of 13 is spelled out because the key contains a zero byte, where a plain literal
  // would end. That literal is split after \x07 because the following "de" would otherwise be read
  // as more hex digits. The accented letter is valid UTF-8 and prints unescaped.
  const struct {
    std::string key;
    std::string shown;
  } cases[] = {
      {"a=b", "a\\=b"},
      {"line\nbreak", "line\\nbreak"},
      {"back\\slash", "back\\\\slash"},
      {"tab\tcr\r", "tab\\tcr\\r"},
      {std::string("nul\0bell\x07"
                   "del\x7F",
                   13),
       "nul\\x00bell\\x07del\\x7F"},
      {"caf\xC3\xA9", "caf\xC3\xA9"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    UnlockTable table;
    // The key is stored through the table and not through the tool, so show is tested without
    // relying on the parsing in write.
    table.addOrUpdate(c.key, 1);
    std::string error;
    ASSERT_TRUE(saveUnlockFile(file_, table, &error)) << error;
    ASSERT_EQ(tool({"show", file_}), 0) << err_.str();
    EXPECT_EQ(out_.str(), c.shown + "=1\n");
    ASSERT_EQ(tool({"write", file_, c.shown + "=2"}), 0) << err_.str();
    const auto loaded = loadUnlockFile(file_);
    ASSERT_TRUE(loaded) << loaded.error;
    // The new value 2 proves that the write happened, and the size of 1 that it left no second,
    // differently spelled key.
    ASSERT_EQ(loaded.table->size(), 1u);
    EXPECT_EQ(loaded.table->value(c.key), 2);
  }
}

// An empty table is still a valid file: show succeeds and prints nothing, whereas a file that does
// not exist is an error.
TEST_F(SaveTool, WriteWithNoPairWritesAnEmptyTable) {
  ASSERT_EQ(tool({"write", file_}), 0) << err_.str();
  const auto loaded = loadUnlockFile(file_);
  ASSERT_TRUE(loaded) << loaded.error;
  EXPECT_EQ(loaded.table->size(), 0u);
  ASSERT_EQ(tool({"show", file_}), 0) << err_.str();
  EXPECT_EQ(out_.str(), "");
}

TEST_F(SaveTool, ErrorsAreOneLineAndStatusTwo) {
  std::ofstream(folder_ / "junk.gd") << "junk";
  const std::string junk = (folder_ / "junk.gd").string();
  const std::string pipe = (folder_ / "pipe.gd").string();
  // Opening the pipe could block, so the tool has to refuse it by its type.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
  // The last two integers lie one step outside the 32-bit range, at 2147483647 + 1 and -2147483648
  // - 1. The show case for the main file needs that file to be absent, so no write in this list
  // may succeed on it.
  const struct {
    std::vector<std::string> args;
    const char* error;
  } cases[] = {
      {{}, "usage:"},
      {{"list", file_}, "usage:"},
      {{"show"}, "usage:"},
      {{"show", file_, "extra"}, "usage:"},
      {{"write"}, "usage:"},
      {{"show", pipe}, "not a regular file"},
      {{"show", "/dev/zero"}, "not a regular file"},
      {{"write", pipe, "car0=1"}, "not a regular file"},
      {{"write", file_, "car\\q0=1"}, "bad escape"},
      {{"write", file_, "car\\x4=1"}, "bad escape"},
      {{"write", file_, "car\\"}, "bad escape"},
      {{"write", file_, "car\\=1"}, "is not key=value"},
      {{"show", file_}, "savedGames.gd"},
      {{"show", junk}, "junk.gd: "},
      {{"write", file_, "car0"}, "\"car0\" is not key=value"},
      {{"write", file_, "=1"}, "empty key"},
      {{"write", file_, "k\xFF=1"}, "not UTF-8"},
      {{"write", file_, "car0="}, "not a 32-bit integer"},
      {{"write", file_, "car0=1.5"}, "not a 32-bit integer"},
      {{"write", file_, "car0= 1"}, "not a 32-bit integer"},
      {{"write", file_, "car0=+1"}, "not a 32-bit integer"},
      {{"write", file_, "car0=2147483648"}, "not a 32-bit integer"},
      {{"write", file_, "car0=-2147483649"}, "not a 32-bit integer"},
      {{"write", (folder_ / "no" / "such.gd").string(), "car0=1"}, "such.gd.tmp"},
  };
  for (const auto& c : cases) {
    std::string joined;
    for (const auto& a : c.args) joined += a + " ";
    EXPECT_EQ(tool(c.args), 2) << joined;
    EXPECT_EQ(out_.str(), "") << joined;
    const std::string err = err_.str();
    EXPECT_NE(err.find(c.error), std::string::npos) << joined << "-> " << err;
    // The first newline must also be the last character, which means exactly one line. Empty text
    // would slip through, as both sides would then equal npos, but the search for the expected
    // words has already ruled that out.
    EXPECT_EQ(err.find('\n'), err.size() - 1) << joined << "-> " << err;
  }
  EXPECT_FALSE(std::filesystem::exists(file_)) << "a rejected write must not leave a file";
  // The pipe must still be a pipe: the rejected write has not replaced it with a regular file.
  EXPECT_EQ(std::filesystem::status(pipe).type(), std::filesystem::file_type::fifo);
}

}  // namespace
}  // namespace vt
