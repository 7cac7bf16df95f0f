#pragma once
// What the text layout needs to know of a character: which face draws it and
// where a word too long for its line may be cut (where a line may end is
// line_breaks.h's). Plain functions over code points; only the ranges of the
// scripts the game's languages use are told apart.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/sdl/font_files.h"

namespace vt {

struct CodePoint {
  char32_t value;
  std::uint32_t byte;  // where it starts in the UTF-8 text
};

// A byte that starts no valid sequence decodes as U+FFFD, one byte long.
std::vector<CodePoint> decodeUtf8(std::string_view text);

// Spaces, digits and punctuation: drawn by the face drawing the letters
// around them, so a run is not broken for a comma.
bool isShared(char32_t c);

// The face of a character's script. `han` is the face the text's Han
// characters take (hanFace).
FontFace scriptFace(char32_t c, FontFace han);
FontFace hanFace(std::span<const CodePoint> text);

// A word too long for its line may be cut here without splitting what draws
// as one: a letter from its marks, a conjunct, a Thai leading vowel from its
// consonant.
bool canSplitBetween(char32_t before, char32_t after);

}  // namespace vt
