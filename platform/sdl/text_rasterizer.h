#pragma once
// Draws UI strings into pictures with SDL_ttf: each character by the face of
// its script (font_chain.h), shaped by HarfBuzz run by run, lines wrapped by
// our own layout since one line may mix faces, at the places Unicode's
// line-breaking rules allow (line_breaks.h).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/render_list.h"
#include "platform/sdl/font_files.h"

namespace vt {

enum class TextWrapAlign : std::uint8_t { Left, Centre, Right };

class TextRasterizer {
 public:
  explicit TextRasterizer(FontFiles fonts);  // opens none yet
  ~TextRasterizer();
  TextRasterizer(const TextRasterizer&) = delete;
  TextRasterizer& operator=(const TextRasterizer&) = delete;

  // How a text was laid out.
  struct Layout {
    int lines = 0;
    bool cutWord = false;  // a word wider than the line had to be cut
  };

  // White glyphs with alpha coverage, wrapped at wrapWidth pixels (0 wraps
  // only at '\n'), lines aligned among themselves. Empty (0 x 0) for empty
  // text or when no font is there.
  RgbaImage render(std::string_view text, int pixelSize, int wrapWidth, TextWrapAlign align, Layout* layout = nullptr);

  // As render, smaller where the text does not fit: a word cut in two, or
  // more lines than maxHeight pixels hold (one line always fits, as a
  // label's box is often lower than a line's ascent and descent). The size
  // steps down to kSmallestFit of pixelSize at most; a translation longer
  // than that still overflows, and the labels' test says where.
  RgbaImage renderFitted(std::string_view text, int pixelSize, int wrapWidth, int maxHeight, TextWrapAlign align,
                         Layout* layout = nullptr);
  static constexpr float kSmallestFit = 0.6f;

  // The characters of `text` that no face has a glyph for: they would draw as boxes.
  std::vector<char32_t> missingGlyphs(std::string_view text);

  bool hasFont();
  // The file of the Latin face, the one most text is drawn with.
  const std::string& fontPath() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace vt
