// Sharing on the desktop: the picture lands in the pictures folder under a
// name of its own, with the share's texts in the PNG, whole or not at all,
// off the frame loop, and the folder is the one the desktop names, asked
// with a time limit.

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "picture.h"
#include "platform/desktop/desktop_share.h"
#include "platform/desktop/pictures_folder.h"
#include "platform/engine/debug_log.h"
#include "platform/engine/engine.h"
#include "platform/services/language_manager.h"

namespace vt {
namespace {

namespace fs = std::filesystem;

// The process id keeps test runs going on at the same time apart, and what an earlier run left
// under the same name is cleared first. The caller removes the folder when done.
fs::path freshFolder(const std::string& name) {
  const fs::path dir = fs::temp_directory_path() / ("vt-share-" + name + "-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// The text chunks of a PNG file by keyword, tEXt and iTXt alike (the iTXt
// text after its flags and empty language fields).
std::map<std::string, std::string> textChunks(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::map<std::string, std::string> out;
  // A PNG opens with an 8-byte signature, followed by chunks of a 4-byte length, a 4-byte type,
  // the data and a 4-byte checksum. That makes 12 bytes around the data, and the loop stops when
  // fewer remain.
  for (size_t at = 8; at + 12 <= b.size();) {
    // The length is big-endian and counts the data alone: bytes 0, 0, 1, 2 mean 258.
    const size_t length = size_t(b[at]) << 24 | size_t(b[at + 1]) << 16 | size_t(b[at + 2]) << 8 | b[at + 3];
    const std::string type(b.begin() + at + 4, b.begin() + at + 8);
    const std::string data(b.begin() + at + 8, b.begin() + at + 8 + length);
    if (type == "tEXt" || type == "iTXt") {
      const size_t nul = data.find('\0');
      // The keyword ends at the first zero byte. In tEXt the text follows at once; in iTXt two
      // compression bytes and the ends of two empty strings come between. For "Title" the zero is
      // at 5, so the text starts at 6 in tEXt and at 10 in iTXt. This holds only for uncompressed
      // iTXt with both fields empty.
      out[type + ":" + data.substr(0, nul)] = data.substr(type == "tEXt" ? nul + 1 : nul + 5);
    }
    at += 12 + length;
  }
  return out;
}

RgbaImage checkerboard() {
  RgbaImage img{4, 2, std::vector<std::uint8_t>(4 * 2 * 4, 255)};
  // Eight bytes are two RGBA pixels. As the width of 4 is even, both rows come out alike: columns
  // 0 and 2 are cyan, 1 and 3 white. A picture of two colours also shows swapped channels or
  // shifted pixels when it is read back.
  for (size_t i = 0; i < img.pixels.size(); i += 8) img.pixels[i] = 0;  // every other pixel without red
  return img;
}

// A share on an engine of its own, whose outcomes reach it through the
// frame loop as in the game.
struct ShareRig {
  explicit ShareRig(DesktopShare::FolderLookup folder, std::function<RgbaImage()> capture = checkerboard,
                    std::function<std::string(std::string_view)> text = {})
      : share(
            std::move(folder), std::move(capture), nullptr, engine.log(),
            [this](std::function<void()> work) { engine.postToFrameLoop(std::move(work)); }, std::move(text)) {}
  // Frames until every share asked for has its outcome, at most about 10 s.
  void settle() {
    for (int i = 0; i < 2000 && share.pending() > 0; ++i) {
      engine.runFrame(1 / 60.0f);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_EQ(share.pending(), 0);
  }
  Engine engine;
  DesktopShare share;
};

DesktopShare::FolderLookup fixed(const fs::path& folder) {
  return [folder] { return PicturesFolder{folder, {}}; };
}

TEST(DesktopShare, EveryShareIsANewPngWithItsTextsInTheFolder) {
  const fs::path root = freshFolder("pictures");
  ShareRig rig(fixed(root / "Vroomtrail"));
  DesktopShare& share = rig.share;
  EXPECT_TRUE(share.checkPermissions());  // no SDK level on a desktop, nothing to ask

  share.shareScreenBytes("Vroomtrail", "Play game with me : https://example.org/store/apps/details?id=x", true, true);
  rig.settle();
  const fs::path first = share.lastPicture();
  share.shareScreenBytes("Check this!", "Look at my score!", true, true);
  rig.settle();
  const fs::path second = share.lastPicture();
  share.shareScreenBytes("Vroomtrail", "Скорость 42 км/ч", true, true);
  rig.settle();
  const fs::path third = share.lastPicture();

  for (const fs::path& p : {first, second, third}) {
    EXPECT_EQ(p.parent_path(), root / "Vroomtrail");
    EXPECT_EQ(p.filename().string().rfind("Vroomtrail-", 0), 0u) << p;
    EXPECT_EQ(p.extension(), ".png");
  }
  EXPECT_NE(first, second);
  EXPECT_NE(second, third);
  EXPECT_EQ(std::distance(fs::directory_iterator(root / "Vroomtrail"), fs::directory_iterator()), 3);

  const RgbaImage back = desktop_test::loadPng(first.string());
  EXPECT_EQ(back.width, 4);
  EXPECT_EQ(back.pixels, checkerboard().pixels);
  EXPECT_EQ(textChunks(first),
            (std::map<std::string, std::string>{
                {"tEXt:Title", "Vroomtrail"},
                {"tEXt:Description", "Play game with me : https://example.org/store/apps/details?id=x"}}));
  EXPECT_EQ(textChunks(second)["tEXt:Title"], "Check this!");
  // Text outside ASCII goes as UTF-8 in iTXt, which tEXt cannot hold.
  EXPECT_EQ(textChunks(third)["iTXt:Description"], "Скорость 42 км/ч");
  EXPECT_NE(share.notice().find(third.string()), std::string::npos);
  fs::remove_all(root);
}

TEST(DesktopShare, ANoPictureOrAnUnwritableFolderSavesNothingAndSaysSo) {
  const fs::path root = freshFolder("unwritable");
  std::ofstream(root / "Vroomtrail") << "a file where the folder should be";
  DebugLog log;
  LanguageManager languages(fs::path(VT_CONTENT_DIR) / "lang", log);
  ASSERT_TRUE(languages.ChangeLanguage("ru"));
  ShareRig blocked(fixed(root / "Vroomtrail"), checkerboard,
                   [&](std::string_view key) { return languages.GetTextValue(key); });
  blocked.share.shareScreenBytes("s", "b", true, true);
  blocked.settle();
  EXPECT_TRUE(blocked.share.lastPicture().empty());
  EXPECT_EQ(blocked.share.notice(), "Не удалось сохранить снимок");  // in the player's language

  ShareRig blank(fixed(root / "Pictures"), [] { return RgbaImage{}; });
  blank.share.shareScreenBytes("s", "b", true, true);
  blank.settle();
  EXPECT_TRUE(blank.share.lastPicture().empty());
  EXPECT_TRUE(blank.engine.log().contains("share: the picture was not saved: no picture of the screen"));
  EXPECT_FALSE(fs::exists(root / "Pictures" / "Vroomtrail.png"));
  fs::remove_all(root);
}

TEST(PicturesFolder, TheDesktopsAnswerElsePicturesInTheHomeWithTheReason) {
  const fs::path home = freshFolder("home");
  const std::optional<std::string> oldHome =
      std::getenv("HOME") ? std::optional<std::string>(std::getenv("HOME")) : std::nullopt;
  setenv("HOME", home.c_str(), 1);
  auto tool = [&](const std::string& name, const std::string& body) {
    const fs::path p = home / name;
    std::ofstream(p) << "#!/bin/sh\n" << body << "\n";
    fs::permissions(p, fs::perms::owner_all);
    return p.string();
  };
  const fs::path sleeper = home / "sleeper.pid";
  struct Case {
    std::string program;
    fs::path expected;
    std::string note;                       // a part of the note; empty: none
    std::chrono::milliseconds limit{5000};  // ample for a tool that answers, on a busy machine
  };
  for (const Case& c :
       {Case{tool("answers", "echo " + (home / "Bilder").string()), home / "Bilder", ""},
        Case{tool("home", "echo " + home.string() + "/"), home / "Pictures", ""},
        Case{tool("fails", "echo /elsewhere; exit 1"), home / "Pictures",
             "exited with status 1; using " + home.string()},
        Case{tool("relative", "echo Pictures2"), home / "Pictures", "answered no absolute path"},
        Case{tool("nul", "printf '" + home.string() + "/Bil\\000der\\n'"), home / "Pictures", "with a NUL byte in it"},
        Case{tool("escape", "printf '" + home.string() + "/\\033[2J\\n'"), home / "Pictures", "a control character"},
        // The user's settings run as shell and never end: the whole group is stopped.
        Case{tool("hangs", "x=$(sh -c 'echo $$ > " + sleeper.string() + "; exec sleep 30'); echo /x"),
             home / "Pictures", "gave no answer within 0.3 s and was stopped", std::chrono::milliseconds(300)},
        Case{(home / "missing").string(), home / "Pictures", "could not run: No such file or directory"}}) {
    const PicturesFolder found = userPicturesFolder(c.program, c.limit);
    EXPECT_EQ(found.path, c.expected) << c.program;
    if (c.note.empty()) {
      EXPECT_EQ(found.note, "") << c.program;
    } else {
      EXPECT_NE(found.note.find(c.note), std::string::npos) << c.program << ": " << found.note;
    }
  }
  pid_t pid = 0;
  std::ifstream(sleeper) >> pid;
  ASSERT_GT(pid, 0);
  bool gone = false;
  for (int i = 0; i < 200 && !gone; ++i, std::this_thread::sleep_for(std::chrono::milliseconds(10)))
    gone = ::kill(pid, 0) != 0;
  EXPECT_TRUE(gone) << "the shell's own child outlived the time limit";
  if (oldHome) setenv("HOME", oldHome->c_str(), 1);
  fs::remove_all(home);
}

TEST(DesktopShare, TheFolderIsLookedUpOnceAtTheFirstShareAndNeverOnTheFrameLoop) {
  const fs::path root = freshFolder("lookup");
  std::atomic<int> lookups{0};
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  ShareRig rig([&] {
    ++lookups;
    released.wait_for(std::chrono::seconds(5));  // a desktop tool that is slow to answer
    return PicturesFolder{root, "xdg-user-dir was slow"};
  });
  rig.engine.runFrame(1 / 60.0f);
  EXPECT_EQ(lookups, 0);  // a start that never shares never asks
  rig.share.shareScreenBytes("s", "b", true, true);
  // The call came back while the lookup still waits: nothing saved yet.
  EXPECT_EQ(rig.share.pending(), 1);
  EXPECT_TRUE(rig.share.lastPicture().empty());
  release.set_value();
  rig.settle();
  rig.share.shareScreenBytes("s", "b", true, true);
  rig.settle();
  EXPECT_EQ(lookups, 1);
  EXPECT_EQ(std::distance(fs::directory_iterator(root), fs::directory_iterator()), 2);
  EXPECT_TRUE(rig.engine.log().contains("share: xdg-user-dir was slow"));
  fs::remove_all(root);
}

// What a killed game left behind goes; a live game's temporary, the
// user's files, links and whole pictures stay.
TEST(DesktopShare, LeftoversOfAKilledShareAreRemovedAndNothingElse) {
  const fs::path dir = freshFolder("leftovers");
  const fs::path outside = freshFolder("outside") / "target";
  std::ofstream(outside) << "kept";
  const auto aged = [](const fs::path& p) {
    const timespec times[2] = {{std::time(nullptr) - 60, 0}, {std::time(nullptr) - 60, 0}};
    ::utimensat(AT_FDCWD, p.c_str(), times, AT_SYMLINK_NOFOLLOW);
  };
  struct Case {
    const char* name;
    const char* bytes;  // nullptr: a link to a file outside
    bool old;
    bool kept;
  };
  const Case cases[] = {
      {".Vroomtrail-share-abc123", "half a pic", true, false},
      {".Vroomtrail-share-live12", "half a pic", true, true},  // locked below: a live game's
      {".Vroomtrail-share-new123", "half a pic", false, true},
      {".Vroomtrail-share-link12", nullptr, true, true},
      {"Vroomtrail-20270101-093000.png", "", true, false},
      {"Vroomtrail-20270101-093000-2.png", "a whole picture", true, true},
      {"Vroomtrail-20270101-093000.png.tmp-Ab12Cd", "half a pic", true, false},
      {"Vroomtrail-notes.png", "", true, true},
      {"holiday.png", "", true, true},
  };
  for (const Case& c : cases) {
    const fs::path p = dir / c.name;
    if (c.bytes) {
      std::ofstream(p) << c.bytes;
    } else {
      fs::create_symlink(outside, p);
    }
    if (c.old) aged(p);
  }
  const int live = ::open((dir / ".Vroomtrail-share-live12").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(::flock(live, LOCK_EX), 0);
  removeShareLeftovers(dir);
  ::close(live);
  for (const Case& c : cases) EXPECT_EQ(fs::exists(fs::symlink_status(dir / c.name)), c.kept) << c.name;
  EXPECT_TRUE(fs::exists(outside));
  fs::remove_all(dir);
  fs::remove_all(outside.parent_path());
}

RgbaImage noise(int side) {
  RgbaImage img{side, side, std::vector<std::uint8_t>(static_cast<size_t>(side * side * 4))};
  std::mt19937 random(7);
  for (std::uint8_t& b : img.pixels) b = static_cast<std::uint8_t>(random());
  return img;
}

// Games killed at moments all through their shares leave no picture that is
// not whole, and once the next share has cleaned up, nothing else either.
TEST(DesktopShare, AKillDuringAShareLeavesOnlyWholePictures) {
  const fs::path dir = freshFolder("killed");
  const RgbaImage picture = noise(256);
  std::mt19937 random(3);
  for (int run = 0; run < 30; ++run) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      DebugLog log;
      DesktopShare share(
          fixed(dir), [&] { return picture; }, nullptr, log, [](std::function<void()>) {});
      for (int i = 0; i < 40; ++i) {
        share.shareScreenBytes("s", "b", true, true);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
      }
      ::_exit(0);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(5000, 150000)(random)));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
  }
  // Before any clean-up: every picture under its name is whole; only the
  // game's hidden temporaries may be partial.
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(".Vroomtrail-share-")) continue;
    EXPECT_EQ(desktop_test::loadPng(entry.path().string()).width, 256) << name << " appeared before it was whole";
  }
  // Long enough ago that no live game could own them.
  for (const auto& entry : fs::directory_iterator(dir)) {
    const timespec times[2] = {{std::time(nullptr) - 60, 0}, {std::time(nullptr) - 60, 0}};
    ::utimensat(AT_FDCWD, entry.path().c_str(), times, 0);
  }
  ShareRig rig(fixed(dir), [&] { return picture; });
  rig.share.shareScreenBytes("s", "b", true, true);
  rig.settle();
  int pictures = 0;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(name.starts_with("Vroomtrail-") && name.ends_with(".png")) << name;
    EXPECT_EQ(desktop_test::loadPng(entry.path().string()).width, 256) << name;
    ++pictures;
  }
  EXPECT_GE(pictures, 1);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace vt
