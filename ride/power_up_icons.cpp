/*
 * Paints a power-up icon pixel by pixel into an RGBA image. Each shape is a signed distance on a
 * 64-unit grid; cover() turns it into a soft-edged coverage, and blend() lays the colour over what
 * the pixel already holds. Later blend calls therefore land on top, and pixels no shape reaches
 * stay transparent.
 */
#include "ride/power_up_icons.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

namespace vt {

namespace {

// Coverage of a shape given its signed distance in pixels (inside < 0): one
// pixel of soft edge.
float cover(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

float box(glm::vec2 p, glm::vec2 centre, glm::vec2 half) {
  const glm::vec2 d = glm::abs(p - centre) - half;
  // The first term is the distance outside the box, the second the depth inside it. At the centre
  // of a box with half size (3, 12) the result is 0 - 3 = -3.
  return glm::length(glm::max(d, glm::vec2(0.0f))) + std::min(std::max(d.x, d.y), 0.0f);
}

// Over-paints `colour` at coverage `a`.
void blend(uint8_t* px, glm::vec3 colour, float a) {
  if (a <= 0.0f) return;
  const float under = px[3] / 255.0f;
  const float out = a + under * (1.0f - a);
  for (int c = 0; c < 3; ++c) {
    // Colour is stored unmultiplied, so the sum is divided by the resulting alpha. Half coverage
    // on an empty pixel gives the full colour at alpha 0.5, without a dark fringe.
    const float mixed = (colour[c] * a + px[c] / 255.0f * under * (1.0f - a)) / std::max(out, 1e-6f);
    px[c] = static_cast<uint8_t>(std::round(255.0f * std::clamp(mixed, 0.0f, 1.0f)));
  }
  px[3] = static_cast<uint8_t>(std::round(255.0f * out));
}

}  // namespace

RgbaImage paintPowerUpIcon(PowerUpIcon icon, int size) {
  RgbaImage img;
  img.width = img.height = size;
  img.pixels.assign(static_cast<size_t>(size * size * 4), 0);
  const float s = static_cast<float>(size) / 64.0f;  // shapes are drawn on a 64 grid
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      uint8_t* px = &img.pixels[static_cast<size_t>((y * size + x) * 4)];
      // Samples the pixel's centre in grid units. Distances are multiplied by s again before
      // cover(), so the soft edge stays one pixel wide at every size.
      const glm::vec2 p = (glm::vec2(static_cast<float>(x), static_cast<float>(y)) + 0.5f) / s;
      switch (icon) {
        case PowerUpIcon::Shield: {
          // Flat top, straight sides, closing to a point at the bottom.
          const float halfWidth = p.y < 30.0f ? 22.0f : 22.0f * std::max(0.0f, (58.0f - p.y) / 28.0f);
          // The largest of the edge distances keeps only the area inside all of them. At p.y = 44
          // the half width is 22 * 14 / 28 = 11.
          const float d = std::max({std::abs(p.x - 32.0f) - halfWidth, 8.0f - p.y, p.y - 58.0f});
          blend(px, {1.0f, 1.0f, 1.0f}, cover(d * s));
          // Adding 4 shrinks the shape by 4 units, which leaves the white below visible as a rim.
          blend(px, {0.95f, 0.76f, 0.1f}, cover((d + 4.0f) * s));
          blend(px, {1.0f, 0.93f, 0.55f}, cover(box(p, {32.0f, 27.0f}, {3.0f, 12.0f}) * s));
          blend(px, {1.0f, 0.93f, 0.55f}, cover(box(p, {32.0f, 24.0f}, {11.0f, 3.0f}) * s));
          break;
        }
        case PowerUpIcon::Magnet: {
          // A U: a ring's lower half and two arms, silver at the tips.
          const float ring = std::abs(glm::length(p - glm::vec2(32.0f, 32.0f)) - 16.0f) - 7.0f;
          // The arms cover x 9 to 23 and 41 to 55, the same as the ring's band at y = 32, so the
          // halves join without a step.
          const float arms = std::min(box(p, {16.0f, 22.0f}, {7.0f, 12.0f}), box(p, {48.0f, 22.0f}, {7.0f, 12.0f}));
          const float u = p.y > 32.0f ? ring : arms;
          blend(px, {0.85f, 0.12f, 0.12f}, cover(u * s));
          const float tips = std::min(box(p, {16.0f, 13.0f}, {7.0f, 5.0f}), box(p, {48.0f, 13.0f}, {7.0f, 5.0f}));
          blend(px, {0.86f, 0.88f, 0.9f}, cover(tips * s));
          break;
        }
        case PowerUpIcon::Orb: {
          const float r = glm::length(p - glm::vec2(32.0f, 32.0f));
          // The ring spans radii 22.5 to 27.5 and the ball ends at 18, leaving a clear gap between
          // them.
          blend(px, {0.5f, 0.86f, 1.0f}, cover((std::abs(r - 25.0f) - 2.5f) * s));
          blend(px, {0.16f, 0.42f, 1.0f}, cover((r - 18.0f) * s));
          blend(px, {0.85f, 0.95f, 1.0f}, cover((glm::length(p - glm::vec2(26.0f, 26.0f)) - 5.0f) * s));
          break;
        }
      }
    }
  }
  return img;
}

}  // namespace vt
