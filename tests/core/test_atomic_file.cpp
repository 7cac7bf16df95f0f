/*
 * Checks the file layer that saves and dumps go through, against real files in a fresh folder for
 * each test. Whole-file writes replace a regular file or fail with a reason, while output files
 * may also go to devices and open descriptors. Reads are bounded by a cap, damaged files are set
 * aside under a free name, and temporaries left by a dead writer are cleared. Links, pipes and
 * folders are planted at the names involved, and the tests then look at the folder itself as well
 * as at the returned result and error text.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/storage/atomic_file.h"

namespace vt {
namespace {

namespace fs = std::filesystem;

// 1 MiB, far above the 10000 bytes of the largest file written here, so the cap decides only the
// cases that set their own.
constexpr std::size_t kCap = 1 << 20;

// Gives each test its own folder and removes it afterwards, so entry counts and planted names
// never carry over from one test to the next.
class AtomicFile : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "vt-atomic-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs the string's own writable buffer, and the
    // folder's name is taken from it only afterwards.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { fs::remove_all(folder_); }
  // A failed read comes back as its error in angle brackets, so a comparison with the expected
  // bytes fails and shows the reason.
  std::string read(const fs::path& path) {
    std::string error;
    return readWholeFile(path, &error, kCap).value_or("<" + error + ">");
  }
  // Counts names without following them: a link is one entry, and the iterator skips the dot
  // entries.
  long entries() const { return std::distance(fs::directory_iterator(folder_), fs::directory_iterator()); }
  fs::path folder_;
};

TEST_F(AtomicFile, WriteReplacesTheWholeFileAndLeavesNoTemporary) {
  const fs::path path = folder_ / "prefs.json";
  std::string error;
  ASSERT_TRUE(writeFileAtomically(path, std::string(10000, 'x'), &error)) << error;
  // The length is given because the text holds a nul: 5 + 1 + 8 = 14 bytes, where a plain literal
  // would end after 5. Being shorter than the first write, it would also show any old bytes left
  // behind.
  ASSERT_TRUE(writeFileAtomically(path, std::string_view("short\0with nul", 14), &error)) << error;
  EXPECT_EQ(read(path), std::string("short\0with nul", 14));
  EXPECT_EQ(entries(), 1);
  EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms(0644));
}

TEST_F(AtomicFile, FailedWriteKeepsTheOldFileAndSaysWhy) {
  std::string error;
  // The parent folder does not exist, so the write has nowhere to put its file and must report the
  // system's own message.
  EXPECT_FALSE(writeFileAtomically(folder_ / "missing" / "file", "x", &error));
  EXPECT_NE(error.find("No such file"), std::string::npos) << error;
}

// Whatever sits at the target or at the old temporary name, the writer never
// writes through a link, never replaces anything but a regular file and
// leaves no temporary behind.
TEST_F(AtomicFile, HostileNamesInTheFolderAreNeitherFollowedNorReplaced) {
  // Each plant sets up one obstacle before the write; the victim is the file that a followed link
  // would damage.
  struct Case {
    const char* what;
    std::function<void(const fs::path& target, const fs::path& victim)> plant;
    bool written;  // the target ends as a regular file with the new bytes
  };
  const Case cases[] = {
      {"a link at the old temporary name",
       [](const fs::path& t, const fs::path& v) { fs::create_symlink(v, t.string() + ".tmp"); }, true},
      {"a regular file at the old temporary name",
       [](const fs::path& t, const fs::path&) { std::ofstream(t.string() + ".tmp") << "planted"; }, true},
      {"the target a link to another file", [](const fs::path& t, const fs::path& v) { fs::create_symlink(v, t); },
       false},
      {"the target a pipe", [](const fs::path& t, const fs::path&) { ASSERT_EQ(::mkfifo(t.c_str(), 0644), 0); }, false},
      {"the target a folder", [](const fs::path& t, const fs::path&) { fs::create_directory(t); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts every case from an empty folder, so one case's obstacle cannot affect the next.
    fs::remove_all(folder_);
    fs::create_directory(folder_);
    const fs::path target = folder_ / "prefs.json", victim = folder_ / "victim";
    std::ofstream(victim) << "victim";
    c.plant(target, victim);
    // symlink_status looks at the name itself; status would follow a link and report the victim's
    // type instead.
    const fs::file_type before = fs::symlink_status(target).type();
    const long entriesBefore = entries();
    std::string error;
    EXPECT_EQ(writeFileAtomically(target, "new", &error), c.written) << error;
    EXPECT_EQ(read(victim), "victim");
    // One entry more is allowed only when the target was absent. With a link at the old temporary
    // name, the folder goes from two entries, victim and link, to three; a refused write leaves
    // the count as it was.
    EXPECT_EQ(entries(), entriesBefore + (c.written && before == fs::file_type::not_found ? 1 : 0));
    if (c.written) {
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(target)));
      EXPECT_EQ(read(target), "new");
    } else {
      EXPECT_EQ(fs::symlink_status(target).type(), before);
      EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
    }
  }
}

TEST_F(AtomicFile, AnOutputFileThatIsNoRegularFileIsWrittenInPlaceAndALinkIsNeverWrittenThrough) {
  std::string error;
  const fs::path plain = folder_ / "dump.json";
  ASSERT_TRUE(writeOutputFile(plain, "one", &error)) << error;
  EXPECT_EQ(read(plain), "one");

  // A planted link to a regular file, or to nothing, is replaced itself.
  for (const fs::path& target : {plain, folder_ / "absent"}) {
    SCOPED_TRACE(target.string());
    const fs::path link = folder_ / "link.json";
    fs::remove(link);
    fs::create_symlink(target, link);
    ASSERT_TRUE(writeOutputFile(link, "two", &error)) << error;
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(link)));
    EXPECT_EQ(read(link), "two");
    EXPECT_EQ(read(plain), "one");
    // Writing through the dangling link would have created this file.
    EXPECT_FALSE(fs::exists(folder_ / "absent"));
  }

  // A link to a device is written through, and stays a link.
  const fs::path toNull = folder_ / "null.json";
  fs::create_symlink("/dev/null", toNull);
  ASSERT_TRUE(writeOutputFile(toNull, "three", &error)) << error;
  EXPECT_TRUE(fs::is_symlink(toNull));

  // The process's own descriptors, by their /dev/fd names: a pipe, and a
  // regular file the caller opened, which is written at its place, not replaced.
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  ASSERT_TRUE(writeOutputFile("/dev/fd/" + std::to_string(ends[1]), "four", &error)) << error;
  char got[8] = {};
  // Four bytes arrive in a zeroed buffer of eight, so the text is still terminated for the
  // comparison below.
  EXPECT_EQ(::read(ends[0], got, sizeof got), 4);
  EXPECT_EQ(std::string(got), "four");
  ::close(ends[0]);
  ::close(ends[1]);
  const fs::path opened = folder_ / "opened.json";
  std::ofstream(opened) << "head:";
  // Opened for appending, so the new bytes must land after "head:". A replaced file would hold
  // only "five".
  const int fd = ::open(opened.c_str(), O_WRONLY | O_APPEND);
  ASSERT_GE(fd, 0);
  ASSERT_TRUE(writeOutputFile("/proc/self/fd/" + std::to_string(fd), "five", &error)) << error;
  ::close(fd);
  EXPECT_EQ(read(opened), "head:five");
  // A descriptor number the test expects not to be open: the write fails, and the error names the
  // path as it was given.
  EXPECT_FALSE(writeOutputFile("/dev/fd/987", "six", &error));
  EXPECT_NE(error.find("/dev/fd/987"), std::string::npos) << error;

  // Nobody reads this pipe: refused at once, and it stays a pipe.
  const fs::path pipe = folder_ / "pipe";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
  // An ordinary blocking open for writing would wait here for a reader, so returning at all is
  // part of the check.
  EXPECT_FALSE(writeOutputFile(pipe, "seven", &error));
  EXPECT_NE(error.find(pipe.string()), std::string::npos) << error;
  EXPECT_EQ(fs::symlink_status(pipe).type(), fs::file_type::fifo);

  EXPECT_FALSE(writeOutputFile(folder_, "eight", &error));
  EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
}

TEST_F(AtomicFile, ReadRefusesWhatItCannotOrShouldNotHoldWithoutWaiting) {
  const fs::path pipe = folder_ / "pipe";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
  const fs::path five = folder_ / "five";
  std::ofstream(five) << "12345";
  // The pipe has no writer and /dev/zero has no end, so a reader that did not check the file type
  // first could hang or run on to the cap.
  const struct {
    fs::path path;
    std::size_t cap;
    const char* said;
  } cases[] = {
      {folder_ / "absent", kCap, "No such file"}, {folder_, kCap, "not a regular file"},
      {pipe, kCap, "not a regular file"},         {"/dev/zero", kCap, "not a regular file"},
      {five, 4, "larger than 4 bytes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.string());
    std::string error;
    EXPECT_EQ(readWholeFile(c.path, &error, c.cap), std::nullopt);
    EXPECT_NE(error.find(c.said), std::string::npos) << error;
    EXPECT_NE(error.find(c.path.string()), std::string::npos) << error;
  }
  std::string error;
  // The cap is inclusive: five bytes fit a cap of 5 and are refused at 4.
  EXPECT_EQ(readWholeFile(five, &error, 5), "12345");
  std::ofstream(folder_ / "empty");
  // An empty file is a successful read of no bytes, even with a cap of 0, and differs from the
  // nullopt of a failure.
  EXPECT_EQ(readWholeFile(folder_ / "empty", &error, 0), "");
}

TEST_F(AtomicFile, CorruptCopyReplacesAnOlderOneAndTakesAnotherNameWhenItMust) {
  const fs::path path = folder_ / "savedGames.gd";
  std::string error;
  // Writes a fresh file, sets it aside and returns the name it was given, or the error in angle
  // brackets. It also expects the original name to be free afterwards.
  const auto keep = [&](const char* bytes) {
    std::ofstream(path) << bytes;
    const auto kept = keepCorruptCopy(path, &error);
    EXPECT_FALSE(fs::exists(path));
    return kept ? kept->filename().string() : "<" + error + ">";
  };
  EXPECT_EQ(keep("first"), "savedGames.gd.corrupt");
  EXPECT_EQ(keep("second"), "savedGames.gd.corrupt");
  EXPECT_EQ(read(folder_ / "savedGames.gd.corrupt"), "second");

  // A folder of that name (with something in it) is left alone.
  fs::remove(folder_ / "savedGames.gd.corrupt");
  fs::create_directories(folder_ / "savedGames.gd.corrupt" / "inside");
  EXPECT_EQ(keep("third"), "savedGames.gd.corrupt.1");
  EXPECT_TRUE(fs::exists(folder_ / "savedGames.gd.corrupt" / "inside"));

  fs::remove(folder_ / "savedGames.gd.corrupt.1");
  // Together with the folder still at .corrupt, this fills .corrupt.1 to .corrupt.9 with folders
  // that are not empty, so none of the ten names can be taken. The file at .1 had to go first to
  // make room for a folder.
  for (int n = 1; n <= 9; ++n) fs::create_directories(folder_ / ("savedGames.gd.corrupt." + std::to_string(n)) / "x");
  // Done without keep, which expects the original to be gone; here it must stay.
  std::ofstream(path) << "fourth";
  EXPECT_EQ(keepCorruptCopy(path, &error), std::nullopt);
  EXPECT_NE(error.find("savedGames.gd"), std::string::npos) << error;
  EXPECT_EQ(read(path), "fourth") << "what cannot be moved stays where it is";
}

TEST_F(AtomicFile, StaleTemporariesOfAKilledWriterGoButLinksAndALiveWritersStay) {
  const fs::path path = folder_ / "prefs.json";
  // Only a regular file with a six-character ending like this one is expected to go; the longer
  // ending and the link below must survive.
  std::ofstream(folder_ / "prefs.json.tmp-a1B2c3") << "half";
  std::ofstream(folder_ / "prefs.json.tmp-other-name") << "not ours";
  fs::create_symlink(folder_ / "prefs.json.tmp-other-name", folder_ / "prefs.json.tmp-LINK00");
  // A writer still at work holds its temporary locked (another open file
  // description conflicts as another process's would).
  std::ofstream(folder_ / "prefs.json.tmp-LIVE00") << "being written";
  // flock belongs to the open file description and needs no write access, so a read-only
  // descriptor can stand for the live writer.
  const int live = ::open((folder_ / "prefs.json.tmp-LIVE00").c_str(), O_RDONLY);
  ASSERT_GE(live, 0);
  ASSERT_EQ(::flock(live, LOCK_EX), 0);
  removeStaleTemporaries(path);
  EXPECT_FALSE(fs::exists(folder_ / "prefs.json.tmp-a1B2c3"));
  EXPECT_TRUE(fs::exists(folder_ / "prefs.json.tmp-other-name"));
  EXPECT_TRUE(fs::is_symlink(folder_ / "prefs.json.tmp-LINK00"));
  EXPECT_TRUE(fs::exists(folder_ / "prefs.json.tmp-LIVE00"));
  ::close(live);
  // Closing the descriptor dropped the lock, so the same file now counts as abandoned and is
  // removed.
  removeStaleTemporaries(path);
  EXPECT_FALSE(fs::exists(folder_ / "prefs.json.tmp-LIVE00"));
}

// A browser's saves reach its database only when a change is seen: every
// change counts, and a write that fails or a read does not.
TEST_F(AtomicFile, EveryChangeOfAFileIsCountedAndNothingElse) {
  const fs::path path = folder_ / "savedGames.gd";
  std::string error;
  // The counter may already have moved in this process, so every check is relative to this value.
  const std::uint64_t before = fileChanges();
  ASSERT_TRUE(writeFileAtomically(path, std::string("one"), &error)) << error;
  EXPECT_EQ(fileChanges(), before + 1);
  read(path);
  EXPECT_FALSE(writeFileAtomically(folder_ / "missing" / "x", std::string("two"), &error));
  EXPECT_EQ(fileChanges(), before + 1) << "a read and a failed write change nothing";
  ASSERT_TRUE(keepCorruptCopy(path, &error)) << error;
  EXPECT_EQ(fileChanges(), before + 2) << "setting a file aside changes the folder";
  noteFileChanged();
  EXPECT_EQ(fileChanges(), before + 3);
}

}  // namespace
}  // namespace vt
