#include "platform/sdl/packed_fonts.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/sdl/text_rasterizer.h"
#include "platform/services/language_file.h"

namespace vt {
namespace {

namespace fs = std::filesystem;

// The faces scripts/web-fonts cuts down for the web build, made once.
class PackedFontsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder = fs::temp_directory_path() / ("vt-packed-fonts-" + std::to_string(::getpid()));
    const fs::path script = fs::path(VT_CONTENT_DIR).parent_path() / "scripts" / "web-fonts";
    made = std::system((script.string() + " " + folder.string() + " >/dev/null").c_str()) == 0;
  }
  static void TearDownTestSuite() { fs::remove_all(folder); }
  static inline fs::path folder;
  static inline bool made = false;
};

// Cut down to the characters the game uses, the faces still have every
// glyph of every translation, and keep the layout rules that shape them.
TEST_F(PackedFontsTest, TheCutDownFacesDrawEveryTranslatedText) {
  ASSERT_TRUE(made);
  const FontFiles fonts = packedFonts(folder.string());
  for (int face = 0; face < kFontFaceCount; ++face) EXPECT_FALSE(fonts[face].path.empty()) << "face " << face;
  TextRasterizer rasterizer(fonts);
  int files = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(VT_CONTENT_DIR) / "lang")) {
    ++files;
    for (const auto& [key, text] : readLanguageFile(entry.path())) {
      std::string missing;
      for (char32_t c : rasterizer.missingGlyphs(text)) missing += std::to_string(static_cast<unsigned>(c)) + " ";
      EXPECT_EQ(missing, "") << entry.path().filename().string() << " " << key;
    }
  }
  EXPECT_EQ(files, 19);
  // क + virama + ष joins into one conjunct glyph only where the face kept its rules.
  const int joined = rasterizer.render("क्ष", 32, 0, TextWrapAlign::Left).width;
  const int apart = rasterizer.render("क", 32, 0, TextWrapAlign::Left).width +
                    rasterizer.render("ष", 32, 0, TextWrapAlign::Left).width;
  EXPECT_LT(joined, apart * 3 / 4);
}

TEST_F(PackedFontsTest, AFaceWhoseFileIsMissingIsLeftEmpty) {
  ASSERT_TRUE(made);
  const fs::path some = folder / "some";
  fs::create_directories(some);
  const std::string latin = packedFonts(folder.string())[static_cast<int>(FontFace::Latin)].path;
  fs::copy_file(latin, some / fs::path(latin).filename());
  const FontFiles fonts = packedFonts(some.string());
  for (int face = 0; face < kFontFaceCount; ++face) {
    EXPECT_EQ(fonts[face].path.empty(), face != static_cast<int>(FontFace::Latin)) << "face " << face;
  }
}

}  // namespace
}  // namespace vt
