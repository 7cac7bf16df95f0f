// Where lines may end: Unicode's rules through ICU, for every script the
// game's languages use.

#include "platform/sdl/line_breaks.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace vt {
namespace {

// The text with a '|' at every place a line may end.
std::string marked(LineBreaks& breaks, const std::string& text) {
  const std::vector<CodePoint> cps = decodeUtf8(text);
  const std::vector<std::size_t> at = breaks.opportunities(text, cps);
  std::string out;
  std::size_t next = 0;
  for (std::size_t i = 0; i < cps.size(); ++i) {
    if (next < at.size() && at[next] == i) {
      out += '|';
      ++next;
    }
    const std::size_t end = i + 1 < cps.size() ? cps[i + 1].byte : text.size();
    out += text.substr(cps[i].byte, end - cps[i].byte);
  }
  return out;
}

TEST(LineBreaks, EachScriptBreaksWhereItsRulesAllow) {
  LineBreaks breaks;
  const struct {
    const char* text;
    const char* expected;
  } cases[] = {
      // After spaces, never inside a word; a hyphen allows one.
      {"Hold to speed up", "Hold |to |speed |up"},
      {"re-enter now", "re-|enter |now"},
      // Thai writes no spaces between words: the dictionary finds them.
      {"สวัสดีครับ", "สวัสดี|ครับ"},
      {"เร่งความเร็ว", "เร่ง|ความเร็ว"},
      // Japanese: between characters, never before a closing mark, a small
      // kana or the long-vowel mark, never after an opening bracket.
      {"加速。「次」へ", "加|速。|「次」|へ"},
      {"ちょっと", "ちょっ|と"},
      {"スピード", "ス|ピー|ド"},
      // Chinese: between characters, never before a full-width comma or stop.
      {"按住加速，松开", "按|住|加|速，|松|开"},
      // Korean: at spaces and, as for ideographs, between syllables.
      {"길게 누르면", "길|게 |누|르|면"},
      // Hindi: at spaces, never between a consonant and its vowel sign.
      {"गति बढ़ाएं", "गति |बढ़ाएं"},
      // A number with its unit stays whole.
      {"1000 coins", "1000 |coins"},
  };
  for (const auto& c : cases) EXPECT_EQ(marked(breaks, c.text), c.expected) << c.text;
}

TEST(LineBreaks, BytesThatAreNoCharacterStillGiveIndicesOfTheDecodedText) {
  LineBreaks breaks;
  const std::string text = "ab \xFF\xFE cd";
  const std::vector<CodePoint> cps = decodeUtf8(text);
  for (std::size_t i : breaks.opportunities(text, cps)) {
    EXPECT_GT(i, 0u);
    EXPECT_LT(i, cps.size());
  }
  EXPECT_TRUE(breaks.opportunities("", {}).empty());
}

}  // namespace
}  // namespace vt
