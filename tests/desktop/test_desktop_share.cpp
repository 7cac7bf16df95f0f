// Sharing on the desktop: the picture lands in the pictures folder under a
// name of its own, with the share's texts in the PNG, and the folder is the
// one the desktop names.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "picture.h"
#include "platform/desktop/desktop_share.h"
#include "platform/desktop/pictures_folder.h"
#include "platform/engine/debug_log.h"
#include "platform/services/language_manager.h"

namespace vt {
namespace {

namespace fs = std::filesystem;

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
  for (size_t at = 8; at + 12 <= b.size();) {
    const size_t length = size_t(b[at]) << 24 | size_t(b[at + 1]) << 16 | size_t(b[at + 2]) << 8 | b[at + 3];
    const std::string type(b.begin() + at + 4, b.begin() + at + 8);
    const std::string data(b.begin() + at + 8, b.begin() + at + 8 + length);
    if (type == "tEXt" || type == "iTXt") {
      const size_t nul = data.find('\0');
      out[type + ":" + data.substr(0, nul)] = data.substr(type == "tEXt" ? nul + 1 : nul + 5);
    }
    at += 12 + length;
  }
  return out;
}

RgbaImage checkerboard() {
  RgbaImage img{4, 2, std::vector<std::uint8_t>(4 * 2 * 4, 255)};
  for (size_t i = 0; i < img.pixels.size(); i += 8) img.pixels[i] = 0;  // every other pixel without red
  return img;
}

TEST(DesktopShare, EveryShareIsANewPngWithItsTextsInTheFolder) {
  const fs::path root = freshFolder("pictures");
  DebugLog log;
  DesktopShare share(root / "Vroomtrail", checkerboard, nullptr, log);
  EXPECT_TRUE(share.checkPermissions());  // no SDK level on a desktop, nothing to ask

  share.shareScreenBytes("Vroomtrail", "Play game with me : https://example.org/store/apps/details?id=x", true, true);
  const fs::path first = share.lastPicture();
  share.shareScreenBytes("Check this!", "Look at my score!", true, true);
  const fs::path second = share.lastPicture();
  share.shareScreenBytes("Vroomtrail", "Скорость 42 км/ч", true, true);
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
  DesktopShare blocked(root / "Vroomtrail", checkerboard, nullptr, log,
                       [&](std::string_view key) { return languages.GetTextValue(key); });
  blocked.shareScreenBytes("s", "b", true, true);
  EXPECT_TRUE(blocked.lastPicture().empty());
  EXPECT_EQ(blocked.notice(), "Не удалось сохранить снимок");  // in the player's language

  DesktopShare blank(
      root / "Pictures", [] { return RgbaImage{}; }, nullptr, log);
  blank.shareScreenBytes("s", "b", true, true);
  EXPECT_TRUE(blank.lastPicture().empty());
  EXPECT_FALSE(fs::exists(root / "Pictures" / "Vroomtrail.png"));
  fs::remove_all(root);
}

TEST(PicturesFolder, TheDesktopsAnswerElsePicturesInTheHome) {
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
  struct Case {
    std::string program;
    fs::path expected;
  };
  for (const Case& c : {Case{tool("answers", "echo " + (home / "Bilder").string()), home / "Bilder"},
                        Case{tool("home", "echo " + home.string() + "/"), home / "Pictures"},
                        Case{tool("fails", "echo /elsewhere; exit 1"), home / "Pictures"},
                        Case{tool("relative", "echo Pictures2"), home / "Pictures"},
                        Case{(home / "missing").string(), home / "Pictures"}}) {
    EXPECT_EQ(userPicturesFolder(c.program), c.expected) << c.program;
  }
  if (oldHome) setenv("HOME", oldHome->c_str(), 1);
  fs::remove_all(home);
}

}  // namespace
}  // namespace vt
