#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/storage/atomic_file.h"

namespace vt {
namespace {

namespace fs = std::filesystem;

class AtomicFile : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "vt-atomic-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { fs::remove_all(folder_); }
  fs::path folder_;
};

TEST_F(AtomicFile, WriteReplacesTheWholeFileAndLeavesNoTemporary) {
  const fs::path path = folder_ / "prefs.json";
  std::string error;
  ASSERT_TRUE(writeFileAtomically(path, std::string(10000, 'x'), &error)) << error;
  ASSERT_TRUE(writeFileAtomically(path, std::string_view("short\0with nul", 14), &error)) << error;
  EXPECT_EQ(readWholeFile(path, &error), std::string("short\0with nul", 14)) << error;
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
}

TEST_F(AtomicFile, FailedWriteKeepsTheOldFileAndSaysWhy) {
  const fs::path path = folder_ / "kept";
  std::string error;
  ASSERT_TRUE(writeFileAtomically(path, "old", &error));
  fs::create_directory(folder_ / "kept.tmp");  // the temporary cannot be created
  EXPECT_FALSE(writeFileAtomically(path, "new", &error));
  EXPECT_NE(error.find("kept.tmp"), std::string::npos) << error;
  EXPECT_EQ(readWholeFile(path, &error), "old");

  EXPECT_FALSE(writeFileAtomically(folder_ / "missing" / "file", "x", &error));
  EXPECT_NE(error.find("No such file"), std::string::npos) << error;
}

TEST_F(AtomicFile, ReadRefusesWhatItCannotOrShouldNotHold) {
  std::string error;
  EXPECT_EQ(readWholeFile(folder_ / "absent", &error), std::nullopt);
  EXPECT_NE(error.find("absent"), std::string::npos) << error;
  EXPECT_EQ(readWholeFile(folder_, &error), std::nullopt);
  EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;

  const fs::path path = folder_ / "five";
  ASSERT_TRUE(writeFileAtomically(path, "12345", &error));
  EXPECT_EQ(readWholeFile(path, &error, 5), "12345");
  EXPECT_EQ(readWholeFile(path, &error, 4), std::nullopt);
  EXPECT_NE(error.find("larger than 4 bytes"), std::string::npos) << error;
  EXPECT_EQ(readWholeFile(folder_ / "empty", &error), std::nullopt);
  ASSERT_TRUE(writeFileAtomically(folder_ / "empty", "", &error));
  EXPECT_EQ(readWholeFile(folder_ / "empty", &error), "");
}

TEST_F(AtomicFile, CorruptCopyReplacesAnOlderOne) {
  const fs::path path = folder_ / "savedGames.gd";
  std::string error;
  ASSERT_TRUE(writeFileAtomically(path, "first", &error));
  ASSERT_TRUE(keepCorruptCopy(path, &error)) << error;
  ASSERT_TRUE(writeFileAtomically(path, "second", &error));
  ASSERT_TRUE(keepCorruptCopy(path, &error)) << error;
  EXPECT_FALSE(fs::exists(path));
  EXPECT_EQ(readWholeFile(folder_ / "savedGames.gd.corrupt", &error), "second");
  EXPECT_FALSE(keepCorruptCopy(path, &error));
  EXPECT_NE(error.find("savedGames.gd"), std::string::npos) << error;
}

}  // namespace
}  // namespace vt
