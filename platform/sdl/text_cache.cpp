#include "platform/sdl/text_cache.h"

#include <GLES3/gl3.h>

#include <algorithm>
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

  explicit Impl(FontFiles fonts) : rasterizer(std::move(fonts)) {}

  TextRasterizer rasterizer;
  std::unordered_map<std::string, Entry> entries;
  std::uint64_t frame = 0;

  TextTexture upload(const std::string& text, int pixelSize, int wrapWidth, TextWrapAlign align, int maxHeight) {
    const RgbaImage image = maxHeight > 0 ? rasterizer.renderFitted(text, pixelSize, wrapWidth, maxHeight, align)
                                          : rasterizer.render(text, pixelSize, wrapWidth, align);
    if (image.width <= 0 || image.height <= 0) return {};
    TextTexture out{0, image.width, image.height};
    glGenTextures(1, &out.texture);
    glBindTexture(GL_TEXTURE_2D, out.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.pixels.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Text is drawn texel for pixel on whole pixels, where linear filtering
    // gives each texel as it is: nearest gives the same at a quarter of the
    // fetches, which a software renderer pays on every pixel.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return out;
  }
};

TextCache::TextCache(FontFiles fonts) : impl_(std::make_unique<Impl>(std::move(fonts))) {}

TextCache::~TextCache() {
  for (auto& [key, entry] : impl_->entries) glDeleteTextures(1, &entry.texture.texture);
}

TextTexture TextCache::get(const std::string& text, int pixelSize, int wrapWidth, TextWrapAlign align, int maxHeight) {
  pixelSize = std::clamp(pixelSize, 1, 512);
  wrapWidth = std::max(wrapWidth, 0);
  maxHeight = std::max(maxHeight, 0);
  std::string key = text;
  key.push_back('\0');
  key += std::to_string(pixelSize) + ':' + std::to_string(wrapWidth) + ':' + std::to_string(static_cast<int>(align)) +
         ':' + std::to_string(maxHeight);
  auto it = impl_->entries.find(key);
  if (it == impl_->entries.end()) {
    it = impl_->entries
             .emplace(std::move(key), Impl::Entry{impl_->upload(text, pixelSize, wrapWidth, align, maxHeight), 0})
             .first;
  }
  it->second.lastUsed = impl_->frame;
  return it->second.texture;
}

void TextCache::endFrame() {
  ++impl_->frame;
  if (impl_->frame % 60 != 0) return;
  std::erase_if(impl_->entries, [&](auto& item) {
    if (impl_->frame - item.second.lastUsed <= kKeepFrames) return false;
    glDeleteTextures(1, &item.second.texture.texture);
    return true;
  });
}

bool TextCache::hasFont() const { return impl_->rasterizer.hasFont(); }

const std::string& TextCache::fontPath() const { return impl_->rasterizer.fontPath(); }

std::size_t TextCache::size() const { return impl_->entries.size(); }

}  // namespace vt
