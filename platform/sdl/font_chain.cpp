#include "platform/sdl/font_chain.h"

#include <SDL2/SDL_ttf.h>

namespace vt {
namespace {

// The size glyph coverage is asked at; coverage does not depend on size.
constexpr int kProbeSize = 16;

// Tried in this order for a character its script's face lacks.
constexpr std::array<FontFace, kFontFaceCount> kAnyFace{FontFace::Latin,  FontFace::Chinese, FontFace::Japanese,
                                                        FontFace::Korean, FontFace::Thai,    FontFace::Devanagari};

}  // namespace

FontChain::FontChain(FontFiles files) : files_(std::move(files)) {}

FontChain::~FontChain() {
  for (auto& [key, font] : fonts_) {
    if (font) TTF_CloseFont(font);
  }
}

TTF_Font* FontChain::font(FontFace face, int pixelSize) {
  const auto key = std::make_pair(face, pixelSize);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  const FontFile& f = file(face);
  TTF_Font* opened = f.path.empty() ? nullptr : TTF_OpenFontIndex(f.path.c_str(), pixelSize, f.index);
  if (opened) {
    TTF_SetFontHinting(opened, TTF_HINTING_LIGHT);
    TTF_SetFontDirection(opened, TTF_DIRECTION_LTR);
    // HarfBuzz shapes by the script it is told: Thai marks stack and
    // Devanagari vowel signs reorder and join only under their own.
    if (face == FontFace::Thai) TTF_SetFontScriptName(opened, "Thai");
    if (face == FontFace::Devanagari) TTF_SetFontScriptName(opened, "Deva");
    if (face == FontFace::Korean) TTF_SetFontScriptName(opened, "Hang");
    if (face == FontFace::Japanese || face == FontFace::Chinese) TTF_SetFontScriptName(opened, "Hani");
  }
  fonts_.emplace(key, opened);  // a failure is kept too, so it is not retried every frame
  return opened;
}

TTF_Font* FontChain::fontOrLatin(FontFace face, int pixelSize) {
  if (TTF_Font* f = font(face, pixelSize)) return f;
  return font(FontFace::Latin, pixelSize);
}

bool FontChain::provides(FontFace face, char32_t c) {
  TTF_Font* f = font(face, kProbeSize);
  return f && TTF_GlyphIsProvided32(f, static_cast<Uint32>(c)) != 0;
}

FontFace FontChain::faceFor(char32_t c, FontFace han, const FontFace* previous) {
  if (isShared(c) && previous && provides(*previous, c)) return *previous;
  const FontFace own = scriptFace(c, han);
  if (provides(own, c)) return own;
  for (FontFace other : kAnyFace) {
    if (other != own && provides(other, c)) return other;
  }
  return own;  // nothing has it: the script's face draws its missing-glyph box
}

void FontChain::split(std::span<const CodePoint> text, FontFace han, std::vector<Run>& out) {
  out.clear();
  for (std::size_t i = 0; i < text.size(); ++i) {
    const FontFace face = faceFor(text[i].value, han, out.empty() ? nullptr : &out.back().face);
    if (!out.empty() && out.back().face == face) {
      out.back().end = i + 1;
    } else {
      out.push_back({face, i, i + 1});
    }
  }
}

std::vector<char32_t> FontChain::missingGlyphs(std::span<const CodePoint> text) {
  std::vector<char32_t> missing;
  const FontFace han = hanFace(text);
  for (const CodePoint& c : text) {
    if (c.value == U'\n') continue;
    if (!provides(faceFor(c.value, han, nullptr), c.value)) missing.push_back(c.value);
  }
  return missing;
}

}  // namespace vt
