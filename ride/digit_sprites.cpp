#include "ride/digit_sprites.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <glm/glm.hpp>

namespace vt {
namespace {

// Segments a..g: top, upper right, lower right, bottom, lower left, upper
// left, middle. Bit i lights segment i.
constexpr std::array<uint8_t, 10> kLit = {
    0b0111111, 0b0000110, 0b1011011, 0b1001111, 0b1100110, 0b1101101, 0b1111101, 0b0000111, 0b1111111, 0b1101111,
};

struct Segment {
  glm::vec2 a, b;  // in 0..1 of the picture, y down
};

// Corners of the figure, inset so the outline stays inside the picture; the
// ends stop short of the corners so neighbouring segments read apart.
constexpr float kLeft = 0.22f, kRight = 0.78f, kTop = 0.13f, kMid = 0.5f, kBottom = 0.87f, kGap = 0.06f;
constexpr std::array<Segment, 7> kSegments = {{
    {{kLeft + kGap, kTop}, {kRight - kGap, kTop}},
    {{kRight, kTop + kGap}, {kRight, kMid - kGap}},
    {{kRight, kMid + kGap}, {kRight, kBottom - kGap}},
    {{kLeft + kGap, kBottom}, {kRight - kGap, kBottom}},
    {{kLeft, kMid + kGap}, {kLeft, kBottom - kGap}},
    {{kLeft, kTop + kGap}, {kLeft, kMid - kGap}},
    {{kLeft + kGap, kMid}, {kRight - kGap, kMid}},
}};

float distanceToSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
  const glm::vec2 ab = b - a;
  const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
  return glm::length(p - (a + t * ab));
}

constexpr glm::vec3 kFill{255.0f, 255.0f, 255.0f};
constexpr glm::vec3 kOutline{24.0f, 22.0f, 32.0f};

}  // namespace

RgbaImage paintDigit(int digit, int width, int height) {
  RgbaImage image{width, height, std::vector<std::uint8_t>(static_cast<size_t>(width) * height * 4, 0)};
  if (digit < 0 || digit > 9 || width <= 0 || height <= 0) return image;

  // Measured in pixels so the strokes stay round whatever the aspect.
  const glm::vec2 size(static_cast<float>(width), static_cast<float>(height));
  const float halfStroke = 0.085f * size.x;
  const float outline = std::max(1.5f, 0.05f * size.x);
  const uint8_t lit = kLit[static_cast<size_t>(digit)];

  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      float d = 1e9f;
      for (size_t s = 0; s < kSegments.size(); ++s) {
        if (lit & (1u << s)) d = std::min(d, distanceToSegment(p, kSegments[s].a * size, kSegments[s].b * size));
      }
      // One pixel of edge blend keeps the shapes smooth but crisp.
      const float fill = std::clamp(halfStroke - d + 0.5f, 0.0f, 1.0f);
      const float cover = std::clamp(halfStroke + outline - d + 0.5f, 0.0f, 1.0f);
      if (cover <= 0.0f) continue;
      const glm::vec3 rgb = glm::mix(kOutline, kFill, fill);
      std::uint8_t* px = &image.pixels[(static_cast<size_t>(y) * width + x) * 4];
      px[0] = static_cast<std::uint8_t>(std::lround(rgb.r));
      px[1] = static_cast<std::uint8_t>(std::lround(rgb.g));
      px[2] = static_cast<std::uint8_t>(std::lround(rgb.b));
      px[3] = static_cast<std::uint8_t>(std::lround(cover * 255.0f));
    }
  }
  return image;
}

std::array<SpriteId, 10> makeDigitSprites(SpriteAtlas& atlas) {
  std::array<SpriteId, 10> ids{};
  for (int d = 0; d < 10; ++d) ids[static_cast<size_t>(d)] = atlas.add(paintDigit(d));
  return ids;
}

}  // namespace vt
