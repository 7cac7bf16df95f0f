/*
 * Checks where the game keeps its data by default and that only one holder at a time can lock a
 * folder. The default is computed from two strings passed in, so no environment has to be changed.
 * The lock tests use a real temporary folder and open the lock file twice within one process.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/storage/data_folder.h"

namespace vt {
namespace {

namespace fs = std::filesystem;

TEST(DataFolder, TheDefaultFollowsTheXdgRulesAndIgnoresARelativeDataHome) {
  // The last case has neither value to build on and falls back to a folder under the current
  // directory.
  const struct {
    const char* xdg;
    const char* home;
    fs::path folder;
  } cases[] = {
      {"/data", "/home/p", "/data/vroomtrail"},
      {"", "/home/p", "/home/p/.local/share/vroomtrail"},
      {"relative/data", "/home/p", "/home/p/.local/share/vroomtrail"},
      {"./data", "/home/p", "/home/p/.local/share/vroomtrail"},
      {"", "", fs::current_path() / "vroomtrail-data"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.xdg) + " | " + c.home);
    EXPECT_EQ(defaultDataFolder(c.xdg, c.home), c.folder);
  }
}

// Each test locks a new folder of its own, so no lock file from another test or run can interfere.
class FolderLock : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "vt-lock-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { fs::remove_all(folder_); }
  fs::path folder_;
};

TEST_F(FolderLock, OneHolderAtATimeAndTheRefusalNamesTheHolder) {
  std::string error;
  {
    // The lock lives as long as this object; the closing brace below releases it for the last
    // check.
    std::optional<DataFolderLock> first = DataFolderLock::acquire(folder_, &error);
    ASSERT_TRUE(first) << error;
    // A second open of the file conflicts as a second process would.
    EXPECT_FALSE(DataFolderLock::acquire(folder_, &error));
    EXPECT_NE(error.find("in use by another game (process " + std::to_string(::getpid()) + ")"), std::string::npos)
        << error;
    EXPECT_NE(error.find(folder_.string()), std::string::npos) << error;
  }
  // The returned lock is a temporary, so it is released again at the end of this statement.
  EXPECT_TRUE(DataFolderLock::acquire(folder_, &error)) << "released with its holder: " << error;
}

TEST_F(FolderLock, APlantedLinkOrPipeAtTheLockNameIsRefusedNotFollowed) {
  const fs::path lockFile = folder_ / DataFolderLock::kFileName, victim = folder_ / "victim";
  std::ofstream(victim) << "victim";
  fs::create_symlink(victim, lockFile);
  std::string error;
  EXPECT_FALSE(DataFolderLock::acquire(folder_, &error));
  EXPECT_NE(error.find(lockFile.string()), std::string::npos) << error;
  // A lock taken through the link would have written the holder's process id over this text.
  std::ifstream in(victim);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "victim");

  fs::remove(lockFile);
  ASSERT_EQ(::mkfifo(lockFile.c_str(), 0644), 0);
  EXPECT_FALSE(DataFolderLock::acquire(folder_, &error));
  EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
}

}  // namespace
}  // namespace vt
