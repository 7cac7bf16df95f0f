/*
 * Decodes UTF-8 into code points with byte offsets, and tells scripts apart by fixed ranges to
 * choose a face and the places where a long word may be cut. A text is decoded first; hanFace then
 * looks at all of it, because a Han character alone does not say which language it belongs to, and
 * its answer is what scriptFace takes as han. The functions keep no state.
 */
#include "platform/sdl/text_script.h"

#include <algorithm>

namespace vt {
namespace {

bool in(char32_t c, char32_t lo, char32_t hi) { return c >= lo && c <= hi; }

bool isKana(char32_t c) { return in(c, 0x3040, 0x30FF) || in(c, 0x31F0, 0x31FF) || in(c, 0xFF66, 0xFF9F); }

bool isHangul(char32_t c) {
  return in(c, 0x1100, 0x11FF) || in(c, 0x3130, 0x318F) || in(c, 0xA960, 0xA97F) || in(c, 0xAC00, 0xD7FF);
}

// Han, CJK symbols and punctuation, full-width forms.
bool isHan(char32_t c) {
  return in(c, 0x2E80, 0x2FDF) || in(c, 0x3000, 0x303F) || in(c, 0x3100, 0x312F) || in(c, 0x3190, 0x33FF) ||
         in(c, 0x3400, 0x4DBF) || in(c, 0x4E00, 0x9FFF) || in(c, 0xF900, 0xFAFF) || in(c, 0xFE30, 0xFE4F) ||
         in(c, 0xFF00, 0xFF65) || in(c, 0xFFA0, 0xFFEF);
}

bool isThai(char32_t c) { return in(c, 0x0E00, 0x0E7F); }

bool isDevanagari(char32_t c) { return in(c, 0x0900, 0x097F) || in(c, 0xA8E0, 0xA8FF) || in(c, 0x1CD0, 0x1CFF); }

// Characters that attach to the one before: combining accents, Thai vowel
// and tone marks above and below, Devanagari signs and vowel signs, joiners,
// variation selectors.
bool isMark(char32_t c) {
  return in(c, 0x0300, 0x036F) || c == 0x0E31 || in(c, 0x0E34, 0x0E3A) || in(c, 0x0E47, 0x0E4E) ||
         in(c, 0x0900, 0x0903) || in(c, 0x093A, 0x093C) || in(c, 0x093E, 0x094F) || in(c, 0x0951, 0x0957) ||
         in(c, 0x0962, 0x0963) || in(c, 0x200C, 0x200D) || in(c, 0xFE00, 0xFE0F) || in(c, 0x3099, 0x309A);
}

}  // namespace

std::vector<CodePoint> decodeUtf8(std::string_view text) {
  std::vector<CodePoint> out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const auto b0 = static_cast<unsigned char>(text[i]);
    // The lead byte's high bits give the length, 0 for a byte that cannot lead. For C3 A9 the
    // length is 2, C3 leaves 3, and (3 << 6) | 0x29 makes U+00E9.
    const size_t length = b0 < 0x80 ? 1 : (b0 >> 5) == 0x6 ? 2 : (b0 >> 4) == 0xE ? 3 : (b0 >> 3) == 0x1E ? 4 : 0;
    char32_t c = length == 1 ? b0 : length == 2 ? (b0 & 0x1F) : length == 3 ? (b0 & 0x0F) : (b0 & 0x07);
    bool valid = length != 0 && i + length <= text.size();
    for (size_t k = 1; valid && k < length; ++k) {
      const auto b = static_cast<unsigned char>(text[i + k]);
      valid = (b & 0xC0) == 0x80;
      c = (c << 6) | (b & 0x3F);
    }
    // Overlong forms, surrogates and values past Unicode are not characters.
    constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    valid = valid && c >= kLeast[length] && c <= 0x10FFFF && !in(c, 0xD800, 0xDFFF);
    out.push_back({valid ? c : U'\uFFFD', static_cast<std::uint32_t>(i)});
    // Only one byte is skipped after a failure, so a good character right behind a broken one is
    // still read.
    i += valid ? length : 1;
  }
  return out;
}

bool isShared(char32_t c) {
  // Bit 0x20 folds capitals onto small letters; '[' becomes 0x7B, just past 'z', and stays shared.
  if (c < 0x80) return !((c | 0x20) >= 'a' && (c | 0x20) <= 'z');
  return in(c, 0x00A0, 0x00BF) || c == 0x00D7 || c == 0x00F7 || in(c, 0x2000, 0x206F) || in(c, 0x20A0, 0x20CF) ||
         c == 0xFFFD;
}

FontFace scriptFace(char32_t c, FontFace han) {
  if (isThai(c)) return FontFace::Thai;
  if (isDevanagari(c)) return FontFace::Devanagari;
  if (isHangul(c)) return FontFace::Korean;
  // Kana must be tested before Han: 0x31F0 to 0x31FF lies in both.
  if (isKana(c)) return FontFace::Japanese;
  if (isHan(c)) return han;
  return FontFace::Latin;
}

FontFace hanFace(std::span<const CodePoint> text) {
  // Kana outranks Hangul; a text with neither, even an empty one, takes the Chinese face.
  if (std::any_of(text.begin(), text.end(), [](const CodePoint& c) { return isKana(c.value); }))
    return FontFace::Japanese;
  if (std::any_of(text.begin(), text.end(), [](const CodePoint& c) { return isHangul(c.value); }))
    return FontFace::Korean;
  return FontFace::Chinese;
}

bool canSplitBetween(char32_t before, char32_t after) {
  const bool thaiLeadingVowel = in(before, 0x0E40, 0x0E44);
  // The consonant after a virama is no mark, so the character before must decide: 0915 094D 0937
  // stays whole.
  const bool virama = before == 0x094D || before == 0x200D;
  return !isMark(after) && !thaiLeadingVowel && !virama;
}

}  // namespace vt
