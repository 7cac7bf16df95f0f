/*
 * Paints the interface's icons in code. A picture is a function from a point in the unit square, y
 * downwards, to a colour; paintPicture samples it into 8-bit RGBA, and uiSprites adds the results
 * to the atlas and keeps their ids in the caller's cache.
 */
#include "scenes/ui_sprites.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include <glm/glm.hpp>

namespace vt {

// Four samples a pixel smooth the edges.
RgbaImage paintPicture(glm::ivec2 size, const std::function<glm::vec4(glm::vec2)>& shape) {
  RgbaImage img;
  img.width = size.x;
  img.height = size.y;
  img.pixels.assign(static_cast<size_t>(size.x) * static_cast<size_t>(size.y) * 4, 0);
  for (int y = 0; y < size.y; ++y) {
    for (int x = 0; x < size.x; ++x) {
      glm::vec4 sum(0.0f);
      for (int s = 0; s < 4; ++s) {
        // The samples lie at 0.25 and 0.75 of the pixel in each direction, then are scaled to the
        // unit square.
        const glm::vec2 p(
            (static_cast<float>(x) + 0.25f + 0.5f * static_cast<float>(s % 2)) / static_cast<float>(size.x),
            (static_cast<float>(y) + 0.25f + 0.5f * static_cast<float>(s / 2)) / static_cast<float>(size.y));
        const glm::vec4 c = shape(p);
        // Weighted by alpha, so that the black of fully transparent samples does not darken the
        // edges.
        sum += glm::vec4(glm::vec3(c) * c.a, c.a);
      }
      uint8_t* px = &img.pixels[(static_cast<size_t>(y) * static_cast<size_t>(size.x) + static_cast<size_t>(x)) * 4];
      const float a = sum.a / 4.0f;
      // Dividing by the summed alpha undoes the weighting: two white samples and two empty ones
      // give white with alpha 0.5, stored as 127.
      const glm::vec3 rgb = a > 0.0f ? glm::vec3(sum) / sum.a : glm::vec3(0.0f);
      for (int i = 0; i < 3; ++i) px[i] = static_cast<uint8_t>(255.0f * std::clamp(rgb[i], 0.0f, 1.0f));
      px[3] = static_cast<uint8_t>(255.0f * std::clamp(a, 0.0f, 1.0f));
    }
  }
  return img;
}

namespace {

constexpr int kSize = 64;

RgbaImage paint(const std::function<glm::vec4(glm::vec2)>& shape) { return paintPicture({kSize, kSize}, shape); }

constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kNone{0.0f};

bool inBox(glm::vec2 p, glm::vec2 lo, glm::vec2 hi) { return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y; }

// The speaker's body and cone.
bool speaker(glm::vec2 p) {
  if (inBox(p, {0.14f, 0.38f}, {0.32f, 0.62f})) return true;
  const float t = (p.x - 0.32f) / 0.2f;  // the cone widens over 0.32..0.52
  // The half-height grows from 0.12, which matches the body's box, to 0.32 at the wide end.
  return t >= 0.0f && t <= 1.0f && std::abs(p.y - 0.5f) <= 0.12f + 0.2f * t;
}

float distanceToSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
  const glm::vec2 ab = b - a;
  // The clamp keeps the nearest point between the ends. a and b must differ, or this divides by
  // zero.
  const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
  return glm::length(p - (a + t * ab));
}

}  // namespace

const UiSprites& uiSprites(SpriteAtlas& atlas, UiSprites& cache) {
  // The coin's id doubles as the mark that the cache is filled. A filled cache is returned without
  // looking at the atlas, so each atlas needs its own.
  if (cache.coin != 0) return cache;
  cache.coin = atlas.add(paint([](glm::vec2 p) {
    const float d = glm::length(p - glm::vec2(0.5f));
    if (d > 0.46f) return kNone;
    if (d > 0.4f) return glm::vec4(0.78f, 0.52f, 0.08f, 1.0f);
    if (d > 0.3f && d < 0.34f) return glm::vec4(0.85f, 0.6f, 0.1f, 1.0f);
    return glm::vec4(1.0f, 0.83f, 0.22f, 1.0f);
  }));
  cache.soundOn = atlas.add(paint([](glm::vec2 p) {
    if (speaker(p)) return kWhite;
    const float d = glm::length(p - glm::vec2(0.5f, 0.5f));
    // Keeps only the right-hand part of two rings around the centre, clear of the cone, which ends
    // at 0.52.
    const bool right = p.x > 0.56f;
    if (right && (std::abs(d - 0.2f) < 0.035f || std::abs(d - 0.33f) < 0.035f)) return kWhite;
    return kNone;
  }));
  cache.soundOff = atlas.add(paint([](glm::vec2 p) {
    if (distanceToSegment(p, {0.6f, 0.36f}, {0.86f, 0.64f}) < 0.04f) return glm::vec4(1.0f, 0.35f, 0.3f, 1.0f);
    if (distanceToSegment(p, {0.6f, 0.64f}, {0.86f, 0.36f}) < 0.04f) return glm::vec4(1.0f, 0.35f, 0.3f, 1.0f);
    return speaker(p) ? kWhite : kNone;
  }));
  cache.heart = atlas.add(paint([](glm::vec2 p) {
    // Two circles over a point: the classic heart.
    const glm::vec2 q(std::abs(p.x - 0.5f), p.y);
    const bool lobe = glm::length(q - glm::vec2(0.17f, 0.36f)) < 0.19f;
    // Folding x around the middle lets one lobe and one slope draw both halves. At y = 0.36 the
    // slope is 0.36 wide, level with the lobe's outer edge at 0.17 + 0.19, and it narrows to 0.02
    // at the tip.
    const bool tip = q.y >= 0.36f && q.y <= 0.86f && q.x <= 0.34f * (0.86f - q.y) / 0.5f + 0.02f;
    return lobe || tip ? glm::vec4(0.95f, 0.22f, 0.3f, 1.0f) : kNone;
  }));
  cache.pause = atlas.add(paint([](glm::vec2 p) {
    return inBox(p, {0.26f, 0.2f}, {0.42f, 0.8f}) || inBox(p, {0.58f, 0.2f}, {0.74f, 0.8f}) ? kWhite : kNone;
  }));
  return cache;
}

}  // namespace vt
