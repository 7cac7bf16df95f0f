#include "platform/sdl/text_rasterizer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>

#include "platform/sdl/font_chain.h"
#include "platform/sdl/line_breaks.h"
#include "platform/sdl/text_script.h"

namespace vt {
namespace {

struct LineRange {
  std::size_t begin;  // code points
  std::size_t end;
};

}  // namespace

struct TextRasterizer::Impl {
  explicit Impl(FontFiles fonts) : chain(std::move(fonts)) {}

  bool ttfReady = TTF_Init() == 0;
  FontChain chain;
  LineBreaks lineBreaks;
  std::vector<FontChain::Run> runs;  // scratch
  std::vector<std::size_t> splits;   // scratch

  // The characters [begin, end) of one text, decoded, with their bytes.
  struct Source {
    std::string_view utf8;
    const std::vector<CodePoint>& cps;
    FontFace han;
    std::string bytes(std::size_t begin, std::size_t end) const {
      const std::size_t from = cps[begin].byte;
      const std::size_t to = end < cps.size() ? cps[end].byte : utf8.size();
      return std::string(utf8.substr(from, to - from));
    }
  };

  int width(const Source& s, std::size_t begin, std::size_t end, int size) {
    int total = 0;
    if (begin >= end) return 0;
    chain.split(std::span(s.cps).subspan(begin, end - begin), s.han, runs);
    for (const FontChain::Run& run : runs) {
      TTF_Font* font = chain.fontOrLatin(run.face, size);
      int w = 0, h = 0;
      if (font && TTF_SizeUTF8(font, s.bytes(begin + run.begin, begin + run.end).c_str(), &w, &h) == 0) total += w;
    }
    return total;
  }

  static std::size_t trimSpaces(const Source& s, std::size_t begin, std::size_t end) {
    while (end > begin && s.cps[end - 1].value == U' ') --end;
    return end;
  }

  // Greedy: each line takes as much as fits up to its last break
  // opportunity (`breaks`, ascending); a word wider than the line is cut
  // between clusters. A short rest is measured whole first, as most texts
  // are one line; a long one only as far as a line may hold, so a long text
  // costs its length times a line's, not its square.
  void wrapParagraph(const Source& s, const std::vector<std::size_t>& breaks, std::size_t begin, std::size_t end,
                     int size, int wrapWidth, std::vector<LineRange>& lines, bool& cutWord) {
    constexpr std::size_t kShortRest = 128;  // code points
    std::size_t start = begin;
    while (true) {
      if (wrapWidth <= 0 || (end - start <= kShortRest && width(s, start, end, size) <= wrapWidth)) {
        lines.push_back({start, end});
        return;
      }
      std::size_t cut = 0;
      bool overflows = false;
      for (auto it = std::upper_bound(breaks.begin(), breaks.end(), start); it != breaks.end() && *it < end; ++it) {
        if (width(s, start, trimSpaces(s, start, *it), size) > wrapWidth) {
          overflows = true;
          break;
        }
        cut = *it;
      }
      if (!overflows && end - start > kShortRest && width(s, start, end, size) <= wrapWidth) {
        lines.push_back({start, end});
        return;
      }
      if (cut == 0) {
        // Nothing fits whole: at least one cluster, then as many as fit.
        cutWord = true;
        cut = start + 1;
        while (cut < end && !canSplitBetween(s.cps[cut - 1].value, s.cps[cut].value)) ++cut;
        // Widths grow along the split points: the last that fits is found
        // by galloping and halving, a few measures a line however long the
        // word.
        splits.clear();
        for (std::size_t i = cut + 1; i < end; ++i) {
          if (canSplitBetween(s.cps[i - 1].value, s.cps[i].value)) splits.push_back(i);
        }
        std::size_t fits = 0, over = 1;  // counts of split points: the first `fits` fit
        while (over <= splits.size() && width(s, start, splits[over - 1], size) <= wrapWidth) {
          fits = over;
          over *= 2;
        }
        over = std::min(over, splits.size() + 1);
        while (over - fits > 1) {
          const std::size_t mid = fits + (over - fits) / 2;
          (width(s, start, splits[mid - 1], size) <= wrapWidth ? fits : over) = mid;
        }
        if (fits > 0) cut = splits[fits - 1];
      }
      lines.push_back({start, trimSpaces(s, start, cut)});
      start = cut;
      while (start < end && s.cps[start].value == U' ') ++start;
      if (start == end) return;
    }
  }

  // Lays the glyphs' coverage into out's alpha at (x, y), keeping the
  // stronger where runs touch.
  static void blitCoverage(SDL_Surface* glyphs, RgbaImage& out, int x, int y) {
    SDL_Surface* argb = glyphs->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? glyphs
                            : SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return;
    SDL_LockSurface(argb);
    // Locals: the bytes written could alias the sizes, which would be read
    // again at every pixel.
    std::uint8_t* const pixels = out.pixels.data();
    const int width = out.width, height = out.height;
    const int from = std::max(0, -x), to = std::min(argb->w, width - x);
    for (int row = 0; row < argb->h; ++row) {
      const int oy = y + row;
      if (oy < 0 || oy >= height) continue;
      const auto* src = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + row * argb->pitch);
      std::uint8_t* line = pixels + static_cast<std::size_t>(oy) * static_cast<std::size_t>(width) * 4 + 3;
      for (int col = from; col < to; ++col) {
        std::uint8_t& dst = line[static_cast<std::size_t>(x + col) * 4];
        dst = std::max(dst, static_cast<std::uint8_t>(src[col] >> 24));
      }
    }
    SDL_UnlockSurface(argb);
    if (argb != glyphs) SDL_FreeSurface(argb);
  }

  // A run of one face on a line, measured once for both the image's size and its drawing.
  struct Piece {
    TTF_Font* font;
    std::string bytes;
    int width;
  };
  struct LineMetrics {
    int width = 0, ascent = 0, descent = 0;
    std::vector<Piece> pieces;
  };
  struct LaidText {
    Layout layout;
    std::vector<LineMetrics> lines;
    int width = 0, height = 0;
  };

  // Lines and their measures, without drawing a glyph: fitting tries
  // several sizes and draws only the one it keeps.
  bool layOut(std::string_view utf8, int size, int wrapWidth, LaidText& out) {
    out = {};
    if (!ttfReady || utf8.empty() || !chain.font(FontFace::Latin, size)) return false;
    const std::vector<CodePoint> cps = decodeUtf8(utf8);
    const Source s{utf8, cps, hanFace(cps)};

    std::vector<LineRange> lines;
    bool cutWord = false;
    std::size_t paragraph = 0;
    const std::vector<std::size_t> breaks =
        wrapWidth > 0 ? lineBreaks.opportunities(utf8, cps) : std::vector<std::size_t>();
    for (std::size_t i = 0; i <= cps.size(); ++i) {
      if (i < cps.size() && cps[i].value != U'\n') continue;
      wrapParagraph(s, breaks, paragraph, i, size, wrapWidth, lines, cutWord);
      paragraph = i + 1;
    }
    out.layout = {static_cast<int>(lines.size()), cutWord};

    out.lines.resize(lines.size());
    TTF_Font* latin = chain.font(FontFace::Latin, size);
    for (std::size_t l = 0; l < lines.size(); ++l) {
      LineMetrics& m = out.lines[l];
      // An empty line is as tall as a line of Latin text.
      m.ascent = TTF_FontAscent(latin);
      m.descent = -TTF_FontDescent(latin);
      runs.clear();
      if (lines[l].begin < lines[l].end) {
        chain.split(std::span(cps).subspan(lines[l].begin, lines[l].end - lines[l].begin), s.han, runs);
        m.ascent = m.descent = 0;
      }
      for (const FontChain::Run& run : runs) {
        TTF_Font* font = chain.fontOrLatin(run.face, size);
        Piece piece{font, s.bytes(lines[l].begin + run.begin, lines[l].begin + run.end), 0};
        int h = 0;
        TTF_SizeUTF8(font, piece.bytes.c_str(), &piece.width, &h);
        m.width += piece.width;
        m.ascent = std::max(m.ascent, TTF_FontAscent(font));
        m.descent = std::max(m.descent, -TTF_FontDescent(font));
        m.pieces.push_back(std::move(piece));
      }
      out.width = std::max(out.width, m.width);
      out.height += m.ascent + m.descent;
    }
    return out.width > 0 && out.height > 0;
  }

  static RgbaImage draw(const LaidText& laid, TextWrapAlign align) {
    RgbaImage out;
    out.width = laid.width;
    out.height = laid.height;
    out.pixels.assign(static_cast<std::size_t>(laid.width) * static_cast<std::size_t>(laid.height) * 4, 255);
    // White, transparent; through a local pointer, which no byte written can alias.
    std::uint8_t* const pixels = out.pixels.data();
    for (std::size_t i = 3, n = out.pixels.size(); i < n; i += 4) pixels[i] = 0;

    int y = 0;
    for (const LineMetrics& m : laid.lines) {
      int x = align == TextWrapAlign::Left     ? 0
              : align == TextWrapAlign::Centre ? (laid.width - m.width) / 2
                                               : laid.width - m.width;
      for (const Piece& piece : m.pieces) {
        if (SDL_Surface* glyphs =
                TTF_RenderUTF8_Blended(piece.font, piece.bytes.c_str(), SDL_Color{255, 255, 255, 255})) {
          // Faces differ in ascent: each run sits on the line's one baseline.
          blitCoverage(glyphs, out, x, y + m.ascent - TTF_FontAscent(piece.font));
          SDL_FreeSurface(glyphs);
        }
        x += piece.width;
      }
      y += m.ascent + m.descent;
    }
    return out;
  }

  RgbaImage render(std::string_view utf8, int size, int wrapWidth, TextWrapAlign align, Layout* layout) {
    LaidText laid;
    const bool drawn = layOut(utf8, size, wrapWidth, laid);
    if (layout) *layout = laid.layout;
    return drawn ? draw(laid, align) : RgbaImage{};
  }
};

TextRasterizer::TextRasterizer(FontFiles fonts) : impl_(std::make_unique<Impl>(std::move(fonts))) {}

TextRasterizer::~TextRasterizer() {
  const bool ttfReady = impl_->ttfReady;
  impl_.reset();  // the fonts close before the library
  if (ttfReady) TTF_Quit();
}

RgbaImage TextRasterizer::render(std::string_view text, int pixelSize, int wrapWidth, TextWrapAlign align,
                                 Layout* layout) {
  return impl_->render(text, std::clamp(pixelSize, 1, 512), std::max(wrapWidth, 0), align, layout);
}

RgbaImage TextRasterizer::renderFitted(std::string_view text, int pixelSize, int wrapWidth, int maxHeight,
                                       TextWrapAlign align, Layout* layout) {
  pixelSize = std::clamp(pixelSize, 1, 512);
  const int smallest = std::max(1, static_cast<int>(static_cast<float>(pixelSize) * kSmallestFit));
  wrapWidth = std::max(wrapWidth, 0);
  Impl::LaidText laid;
  for (int size = pixelSize;; size = std::max(smallest, size * 9 / 10)) {
    const bool drawn = impl_->layOut(text, size, wrapWidth, laid);
    const bool fits = !laid.layout.cutWord && (laid.layout.lines <= 1 || laid.height <= maxHeight);
    if (fits || size == smallest) {
      if (layout) *layout = laid.layout;
      return drawn ? Impl::draw(laid, align) : RgbaImage{};
    }
  }
}

std::vector<char32_t> TextRasterizer::missingGlyphs(std::string_view text) {
  return impl_->chain.missingGlyphs(decodeUtf8(text));
}

bool TextRasterizer::hasFont() { return impl_->ttfReady && impl_->chain.font(FontFace::Latin, 32) != nullptr; }

const std::string& TextRasterizer::fontPath() const { return impl_->chain.file(FontFace::Latin).path; }

}  // namespace vt
