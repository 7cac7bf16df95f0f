/*
 * Decodes PNG files into RGBA pixels and measures the result, by single pixel or by number of
 * colours. The stb_image code is compiled in here as static functions, so its symbols stay local.
 */
#include "picture.h"

#include <memory>
#include <set>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace vt::desktop_test {

RgbaImage loadPng(const std::string& path) {
  int w = 0, h = 0, channels = 0;
  // The 4 forces four channels whatever the file holds, which the w * h * 4 copy below depends on.
  std::unique_ptr<stbi_uc, void (*)(void*)> png(stbi_load(path.c_str(), &w, &h, &channels, 4), stbi_image_free);
  if (!png) return {};
  return {w, h, std::vector<std::uint8_t>(png.get(), png.get() + static_cast<size_t>(w) * static_cast<size_t>(h) * 4)};
}

glm::ivec3 pixel(const RgbaImage& img, int x, int y) {
  // x and y must lie inside the image.
  const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(img.width) + static_cast<size_t>(x)) * 4;
  return {img.pixels[i], img.pixels[i + 1], img.pixels[i + 2]};
}

std::size_t distinctColours(const RgbaImage& img) {
  std::set<int> colours;
  for (int y = 0; y < img.height; y += 2) {
    for (int x = 0; x < img.width; x += 2) {
      // Dropping three bits leaves 0 to 31 a channel, so a colour packs into 15 bits: (255, 128,
      // 7) becomes (31, 16, 0) and then 32256.
      const glm::ivec3 p = pixel(img, x, y) >> 3;
      colours.insert(p.x << 10 | p.y << 5 | p.z);
    }
  }
  return colours.size();
}

}  // namespace vt::desktop_test
