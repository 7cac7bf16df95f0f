#include "platform/sdl/text_rasterizer.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/desktop/font_locator.h"
#include "platform/services/language_file.h"

namespace vt {
namespace {

constexpr int kSize = 32;

// Pixels with any coverage: a drawn text has some.
int inkOf(const RgbaImage& image) {
  int ink = 0;
  for (size_t i = 3; i < image.pixels.size(); i += 4) ink += image.pixels[i] > 0 ? 1 : 0;
  return ink;
}

std::string hex(char32_t c) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(c));
  return buffer;
}

class TextRasterizerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { rasterizer = new TextRasterizer(locateFonts()); }
  static void TearDownTestSuite() {
    delete rasterizer;
    rasterizer = nullptr;
  }
  static TextRasterizer* rasterizer;
};
TextRasterizer* TextRasterizerTest::rasterizer = nullptr;

// A glyph no face has draws as an empty box; every text a player can see
// must have all of its glyphs in some face of the chain.
TEST_F(TextRasterizerTest, EveryTranslatedTextHasAGlyphForEachCharacterAndDraws) {
  ASSERT_TRUE(rasterizer->hasFont());
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(VT_CONTENT_DIR) / "lang")) {
    ++files;
    for (const auto& [key, text] : readLanguageFile(entry.path())) {
      const std::string where = entry.path().filename().string() + " " + key;
      std::string missing;
      for (char32_t c : rasterizer->missingGlyphs(text)) missing += hex(c) + " ";
      EXPECT_EQ(missing, "") << where;
      const RgbaImage image = rasterizer->render(text, kSize, 400, TextWrapAlign::Centre);
      EXPECT_GT(inkOf(image), 0) << where;
      EXPECT_LE(image.width, 400) << where;
    }
  }
  EXPECT_EQ(files, 19);
}

TEST_F(TextRasterizerTest, DevanagariIsShapedIntoConjuncts) {
  // क + virama + ष joins into one conjunct glyph, about as wide as क alone;
  // unshaped, the three stand side by side.
  const int joined = rasterizer->render("क्ष", kSize, 0, TextWrapAlign::Left).width;
  const int apart = rasterizer->render("क", kSize, 0, TextWrapAlign::Left).width +
                    rasterizer->render("ष", kSize, 0, TextWrapAlign::Left).width;
  EXPECT_LT(joined, apart * 3 / 4);
}

TEST_F(TextRasterizerTest, TextsWithoutSpacesWrapWithinTheirWidth) {
  struct Case {
    const char* text;
    bool cutWord;  // a word had to be cut between clusters
  };
  // Japanese and Chinese break between characters, a Thai phrase between its
  // words (it has no spaces); only a word wider than the line is cut.
  const Case cases[] = {
      {"長押しで加速、離すと減速。傾けてクルマの間をすり抜けよう。", false},
      {"按住加速，松开减速。左右倾斜来转向，在车流中穿梭。", false},
      {"แตะค้างไว้เพื่อเร่งความเร็วปล่อยเพื่อชะลอเอียงเพื่อหลบรถคันอื่น", false},
      {"Superlongwordwithoutanyplacetobreakatall", true},
  };
  const int oneLine = rasterizer->render("Ag", kSize, 0, TextWrapAlign::Left).height;
  for (const Case& c : cases) {
    TextRasterizer::Layout layout;
    const RgbaImage image = rasterizer->render(c.text, kSize, 200, TextWrapAlign::Left, &layout);
    EXPECT_LE(image.width, 200) << c.text;
    EXPECT_GE(image.height, 2 * oneLine * 9 / 10) << c.text;
    EXPECT_EQ(layout.cutWord, c.cutWord) << c.text;
    EXPECT_TRUE(rasterizer->missingGlyphs(c.text).empty()) << c.text;
  }
  // A word cut over many lines fills each before the next: no more lines
  // than its width needs, one over for the clusters left at each cut.
  for (const std::string& word : {std::string(400, 'm'), std::string(300, 'W') + std::string(300, 'i')}) {
    TextRasterizer::Layout laid;
    const RgbaImage image = rasterizer->render(word, kSize, 200, TextWrapAlign::Left, &laid);
    const int whole = rasterizer->render(word, kSize, 0, TextWrapAlign::Left).width;
    EXPECT_TRUE(laid.cutWord);
    EXPECT_LE(image.width, 200);
    EXPECT_GE(laid.lines, whole / 200);
    EXPECT_LE(laid.lines, whole / 180 + 1);
  }
}

TEST_F(TextRasterizerTest, DigitsAndPunctuationInAThaiLineComeFromAnotherFaceWithoutGaps) {
  // The Thai face has no digits: they come from the Latin face, on the same line.
  EXPECT_TRUE(rasterizer->missingGlyphs("คะแนน: 1,250 ม.").empty());
  const RgbaImage line = rasterizer->render("คะแนน: 1,250 ม.", kSize, 0, TextWrapAlign::Left);
  const int oneLine = rasterizer->render("คะแนน", kSize, 0, TextWrapAlign::Left).height;
  EXPECT_LT(line.height, oneLine * 3 / 2);
  EXPECT_GT(inkOf(line), inkOf(rasterizer->render("คะแนน", kSize, 0, TextWrapAlign::Left)));
}

TEST_F(TextRasterizerTest, ACharacterNoFaceHasIsReported) {
  // A private-use code point: no font draws it.
  EXPECT_EQ(rasterizer->missingGlyphs("ok \xEE\x80\x80"), std::vector<char32_t>{0xE000});
  EXPECT_EQ(rasterizer->render("", kSize, 0, TextWrapAlign::Left).width, 0);
}

}  // namespace
}  // namespace vt
