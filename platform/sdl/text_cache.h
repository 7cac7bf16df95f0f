#pragma once
// Strings drawn by the text rasterizer into textures, kept while they are in use. UI
// text changes rarely compared with the frame rate (a score ticks a few times
// a second), so one texture per distinct string is cheap and stays crisp at
// every size.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/sdl/text_rasterizer.h"

namespace vt {

struct TextTexture {
  unsigned texture = 0;  // GL name; 0 when nothing can be drawn (empty text, no font)
  int width = 0;         // pixels
  int height = 0;
};

class TextCache {
 public:
  explicit TextCache(FontFiles fonts);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // White text with alpha coverage, wrapped at wrapWidth pixels (0 wraps
  // only at '\n'), drawn smaller where it would not fit maxHeight pixels
  // (TextRasterizer::renderFitted; 0: never smaller).
  TextTexture get(const std::string& text, int pixelSize, int wrapWidth, TextWrapAlign align, int maxHeight = 0);

  // Call once a frame; drops strings not asked for in the last few seconds.
  void endFrame();

  bool hasFont() const;
  const std::string& fontPath() const;  // the Latin face's file; empty: no text is drawn
  std::size_t size() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace vt
