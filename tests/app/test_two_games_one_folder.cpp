// Two games on one data folder: the second is refused at start with one
// line, so neither writes its balance over the other's, and a killed holder
// never leaves the folder locked.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "run_binary.h"
#include "tests/test_files.h"

// POSIX leaves this declaration to the program; it hands the spawned game the test's own
// environment.
extern char** environ;

namespace vt::test {
namespace {

namespace fs = std::filesystem;

TEST(TwoGames, TheSecondOnAFolderIsRefusedAndAKilledFirstLeavesNoLockBehind) {
  const fs::path data = fs::temp_directory_path() / ("vt-two-games-" + std::to_string(::getpid()));
  fs::remove_all(data);
  fs::create_directories(data);
  // A balance to recognise: the third run must still report 1027 after the refusal and the kill.
  std::ofstream(data / "prefs.json") << R"({"coinNow": 1027})";
  // The first game rides for far longer than the test lasts.
  const std::string dataArg = data.string();
  const char* argv[] = {VT_BINARY, "--headless", "--data-dir", dataArg.c_str(), "--frames", "100000000", nullptr};
  // The child's output goes to /dev/null, so a long-running game does not write into the test's
  // own output.
  posix_spawn_file_actions_t quiet;
  ::posix_spawn_file_actions_init(&quiet);
  ::posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  ::posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  pid_t first = 0;
  ASSERT_EQ(::posix_spawn(&first, VT_BINARY, &quiet, nullptr, const_cast<char**>(argv), environ), 0);
  ::posix_spawn_file_actions_destroy(&quiet);
  // Waits for the lock file to hold the child's process id and a newline, since starting the
  // second game earlier could let it take the folder first.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (readFile(data / "vroomtrail.lock") != std::to_string(first) + "\n" &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // The loop also ends at the deadline, so the content is checked once more.
  ASSERT_EQ(readFile(data / "vroomtrail.lock"), std::to_string(first) + "\n");

  // Five frames keep this run short even if it is wrongly let in; it would then end with another
  // status than 2.
  const RunResult second = runVroomtrail("--headless --data-dir " + dataArg + " --scene ChooseMoto --frames 5");
  EXPECT_EQ(second.status, 2);
  EXPECT_EQ(second.output, "vroomtrail: the data folder " + dataArg + " is in use by another game (process " +
                               std::to_string(first) + "); one game at a time can use a data folder\n");

  ::kill(first, SIGKILL);
  // SIGKILL runs no cleanup in the game. Waiting until the process is gone means its descriptors
  // are closed before the third run tries the folder.
  int status = 0;
  ::waitpid(first, &status, 0);

  const RunResult third = runVroomtrail("--headless --data-dir " + dataArg + " --scene ChooseMoto --frames 5 --dump " +
                                        dataArg + "/d.json");
  EXPECT_EQ(third.status, 0) << third.output;
  EXPECT_NE(readFile(data / "d.json").find("\"coinNow\": 1027"), std::string::npos);
  fs::remove_all(data);
}

}  // namespace
}  // namespace vt::test
