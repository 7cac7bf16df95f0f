#pragma once
// The faces of every script and the choice of face for each character: its
// script's face first, then any other face that has the glyph, so that a
// letter no face was chosen for still shows if some face has it.

#include <array>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/sdl/font_files.h"
#include "platform/sdl/text_script.h"

typedef struct _TTF_Font TTF_Font;

namespace vt {

class FontChain {
 public:
  // A run of characters drawn by one face: code points [begin, end).
  struct Run {
    FontFace face;
    std::size_t begin;
    std::size_t end;
  };

  // SDL_ttf must be initialised for the chain's whole life.
  explicit FontChain(FontFiles files);
  ~FontChain();
  FontChain(const FontChain&) = delete;
  FontChain& operator=(const FontChain&) = delete;

  // Opened on first use: a face no text needs costs nothing. Null when the
  // face has no file or it cannot be opened; the Latin face stands in.
  TTF_Font* font(FontFace face, int pixelSize);
  // The face's font at pixelSize, else the Latin one, else null.
  TTF_Font* fontOrLatin(FontFace face, int pixelSize);

  bool provides(FontFace face, char32_t c);

  // Splits text into runs, in order, covering every code point. `han` is
  // the face of the whole text's Han characters (hanFace).
  void split(std::span<const CodePoint> text, FontFace han, std::vector<Run>& out);

  // The characters of `text` that no face has a glyph for (line breaks aside).
  std::vector<char32_t> missingGlyphs(std::span<const CodePoint> text);

  const FontFile& file(FontFace face) const { return files_[static_cast<std::size_t>(face)]; }

 private:
  FontFace faceFor(char32_t c, FontFace han, const FontFace* previous);

  FontFiles files_;
  std::map<std::pair<FontFace, int>, TTF_Font*> fonts_;  // null entries: tried and failed
};

}  // namespace vt
