#pragma once
// Strings rendered by SDL_ttf into textures, kept while they are in use. UI
// text changes rarely compared with the frame rate (a score ticks a few times
// a second), so one texture per distinct string is cheap and stays crisp at
// every size.

#include <cstdint>
#include <memory>
#include <string>

namespace vt {

struct TextTexture {
  unsigned texture = 0;  // GL name; 0 when nothing can be drawn (empty text, no font)
  int width = 0;         // pixels
  int height = 0;
};

enum class TextWrapAlign : std::uint8_t { Left, Centre, Right };

class TextCache {
 public:
  explicit TextCache(std::string fontPath);  // an empty path draws no text
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // White text with alpha coverage, wrapped at wrapWidth pixels (0 wraps only at '\n').
  TextTexture get(const std::string& text, int pixelSize, int wrapWidth, TextWrapAlign align);

  // Call once a frame; drops strings not asked for in the last few seconds.
  void endFrame();

  bool hasFont() const;
  std::size_t size() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace vt
