/*
 * Turns RGBA images into PNG through stb_image_write, either straight to a file or into memory
 * with text chunks added. encodePng lets the writer build a whole PNG, then copies it in two parts
 * and puts its own chunks in between. Both ways check the image first and give up before any
 * writing if it does not fit its stated size.
 */
#include "platform/sdl/png_file.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

// Static, so another library that carries its own copy of the writer links
// without clashing.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace vt {

namespace {

// Four bytes a pixel and no padding between rows: a 2x3 image needs exactly 24 bytes. The writer
// gets only a pointer and the sizes, so it would read past the end of a shorter buffer.
bool validImage(const RgbaImage& image) {
  return image.width > 0 && image.height > 0 &&
         image.pixels.size() == static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4;
}

bool validKeyword(const std::string& k) {
  return !k.empty() && k.size() <= 79 && k.front() != ' ' && k.back() != ' ' &&
         std::all_of(k.begin(), k.end(), [](char c) { return c >= 32 && c <= 126; });
}

void putBigEndian(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// The length counts the data alone, not the type or the check sum: 5 bytes of data make a chunk of
// 4 + 4 + 5 + 4 = 17 bytes.
void appendChunk(std::vector<std::uint8_t>& out, const char type[4], const std::vector<std::uint8_t>& data) {
  putBigEndian(out, static_cast<std::uint32_t>(data.size()));
  // An index rather than a pointer, as the inserts below may move the buffer.
  const size_t typeAt = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  // The check sum covers the type and the data; the writer's own one serves.
  putBigEndian(out, stbiw__crc32(out.data() + typeAt, static_cast<int>(data.size() + 4)));
}

}  // namespace

bool writePng(const std::string& path, const RgbaImage& image) {
  if (!validImage(image)) return false;
  return stbi_write_png(path.c_str(), image.width, image.height, 4, image.pixels.data(), image.width * 4) != 0;
}

std::vector<std::uint8_t> encodePng(const RgbaImage& image, const std::vector<PngText>& texts) {
  if (!validImage(image)) return {};
  for (const PngText& t : texts) {
    if (!validKeyword(t.keyword)) return {};
  }
  int length = 0;
  // The writer allocates the result with malloc, so std::free releases it on every return.
  std::unique_ptr<unsigned char, void (*)(void*)> png(
      stbi_write_png_to_mem(image.pixels.data(), image.width * 4, image.width, image.height, 4, &length), std::free);
  // The signature (8 bytes) and the header chunk (25) come first.
  constexpr int kAfterHeader = 8 + 25;
  if (!png || length < kAfterHeader) return {};

  std::vector<std::uint8_t> out(png.get(), png.get() + kAfterHeader);
  for (const PngText& t : texts) {
    const bool ascii =
        std::all_of(t.text.begin(), t.text.end(), [](char c) { return static_cast<unsigned char>(c) < 128; });
    std::vector<std::uint8_t> data(t.keyword.begin(), t.keyword.end());
    // A zero byte separates the keyword from what follows.
    data.push_back(0);
    if (!ascii) {
      // Not compressed, method 0, no language tag, no translated keyword.
      data.insert(data.end(), {0, 0, 0, 0});
    }
    data.insert(data.end(), t.text.begin(), t.text.end());
    appendChunk(out, ascii ? "tEXt" : "iTXt", data);
  }
  out.insert(out.end(), png.get() + kAfterHeader, png.get() + length);
  return out;
}

}  // namespace vt
