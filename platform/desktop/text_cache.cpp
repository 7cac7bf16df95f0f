/*
 * Draws strings into GL textures with SDL_ttf and hands the same texture back while a string stays
 * in use. get() looks up a key made of the text and its layout, and on a miss has Impl render it
 * with a font opened once per pixel size. endFrame() advances the frame count by which entries age
 * and deletes the stale ones. The cache owns the textures, and its GL calls, those of the
 * destructor included, need the context current.
 */
#include "platform/desktop/text_cache.h"

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <map>
#include <unordered_map>

namespace vt {
namespace {

// About five seconds at 60 frames a second: long enough that a popup shown
// again soon finds its text ready, short enough that a ticking counter does
// not pile up textures.
constexpr std::uint64_t kKeepFrames = 300;

}  // namespace

struct TextCache::Impl {
  struct Entry {
    TextTexture texture;
    std::uint64_t lastUsed = 0;
  };

  std::string fontPath;
  bool ttfReady = false;
  std::map<int, TTF_Font*> fonts;  // by pixel size
  std::unordered_map<std::string, Entry> entries;
  std::uint64_t frame = 0;

  TTF_Font* font(int pixelSize) {
    auto it = fonts.find(pixelSize);
    if (it != fonts.end()) return it->second;
    TTF_Font* f = ttfReady && !fontPath.empty() ? TTF_OpenFont(fontPath.c_str(), pixelSize) : nullptr;
    if (f) TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    fonts.emplace(pixelSize, f);  // a failure is remembered too, so it is not retried every frame
    return f;
  }

  TextTexture render(const std::string& text, int pixelSize, int wrapWidth, TextWrapAlign align) {
    TTF_Font* f = font(pixelSize);
    if (!f || text.empty()) return {};
    // Alignment is a setting of the font, which strings of the same size share, so it is set
    // before each rendering.
    TTF_SetFontWrappedAlign(f, align == TextWrapAlign::Left     ? TTF_WRAPPED_ALIGN_LEFT
                               : align == TextWrapAlign::Centre ? TTF_WRAPPED_ALIGN_CENTER
                                                                : TTF_WRAPPED_ALIGN_RIGHT);
    SDL_Surface* rendered =
        TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(wrapWidth));
    if (!rendered) return {};
    // ABGR8888 is R, G, B, A in memory on little-endian machines: GL's RGBA.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) return {};
    TextTexture out{0, rgba->w, rgba->h};
    glGenTextures(1, &out.texture);
    glBindTexture(GL_TEXTURE_2D, out.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Rows may be padded, so GL gets their length in pixels: a pitch of 416 bytes gives 104, even
    // for a width of 101. It is reset below because it would skew later uploads.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    // Only level 0 is uploaded; GL's default minifying filter expects mipmaps and would leave the
    // texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    SDL_FreeSurface(rgba);
    return out;
  }
};

TextCache::TextCache(std::string fontPath) : impl_(std::make_unique<Impl>()) {
  impl_->fontPath = std::move(fontPath);
  impl_->ttfReady = TTF_Init() == 0;
}

TextCache::~TextCache() {
  // GL ignores the name 0, so entries that failed to render need no check.
  for (auto& [key, entry] : impl_->entries) glDeleteTextures(1, &entry.texture.texture);
  // Fonts have to be closed before TTF_Quit shuts the library down.
  for (auto& [size, font] : impl_->fonts) {
    if (font) TTF_CloseFont(font);
  }
  if (impl_->ttfReady) TTF_Quit();
}

TextTexture TextCache::get(const std::string& text, int pixelSize, int wrapWidth, TextWrapAlign align) {
  pixelSize = std::clamp(pixelSize, 1, 512);
  wrapWidth = std::max(wrapWidth, 0);
  // Text "A" at size 32, width 200, Left gives "A", a NUL, then "32:200:0". Clamping comes first,
  // so sizes 512 and 600 share one entry.
  std::string key = text;
  key.push_back('\0');
  key += std::to_string(pixelSize) + ':' + std::to_string(wrapWidth) + ':' + std::to_string(static_cast<int>(align));
  auto it = impl_->entries.find(key);
  if (it == impl_->entries.end()) {
    // A failed rendering is stored too, as texture 0, and is not tried again while the entry
    // lives.
    it = impl_->entries.emplace(std::move(key), Impl::Entry{impl_->render(text, pixelSize, wrapWidth, align), 0}).first;
  }
  it->second.lastUsed = impl_->frame;
  return it->second.texture;
}

void TextCache::endFrame() {
  ++impl_->frame;
  if (impl_->frame % 60 != 0) return;
  std::erase_if(impl_->entries, [&](auto& item) {
    // The sweep runs every 60th frame, so an entry goes 301 to 360 frames after its last use: one
    // used in frame 10 survives frame 300 (age 290) and goes at 360.
    if (impl_->frame - item.second.lastUsed <= kKeepFrames) return false;
    glDeleteTextures(1, &item.second.texture.texture);
    return true;
  });
}

// The first call opens the font at size 32; later calls reuse that result, success or failure.
bool TextCache::hasFont() const { return impl_->font(32) != nullptr; }

std::size_t TextCache::size() const { return impl_->entries.size(); }

}  // namespace vt
