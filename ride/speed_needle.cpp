#include "ride/speed_needle.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>
#include <glm/gtc/constants.hpp>

#include "platform/ui/ui.h"
#include "ride/motobicle_script.h"
#include "ride/speed_meter_script.h"

namespace vt {

void SpeedNeedle::Update() {
  const MotobicleScript* rider = rider_.get(engine());
  Image* image = gameObject().getComponent<Image>();
  if (!rider || !image || sprites.empty() || rider->speedMax <= 0.0f) return;
  // The fill's own share of the circle, held to one turn.
  const float turn = std::clamp(rider->speed / rider->speedMax * SpeedMeterScript::kTopSpeedFill, 0.0f, 1.0f);
  const auto steps = static_cast<float>(sprites.size());
  image->sprite = sprites[static_cast<size_t>(std::lround(turn * steps)) % sprites.size()];
}

RgbaImage paintNeedle(int size, float turn) {
  RgbaImage img;
  img.width = img.height = size;
  img.pixels.assign(static_cast<size_t>(size * size * 4), 0);
  const float c = (size - 1) * 0.5f;
  const float angle = turn * glm::two_pi<float>();
  const glm::vec2 dir(std::sin(angle), -std::cos(angle));  // y down, as the picture's rows
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const glm::vec2 p = (glm::vec2(x, y) - c) / c;  // -1..1
      const float along = glm::dot(p, dir);
      const float across = std::abs(p.x * dir.y - p.y * dir.x);
      // A tapering bar from the hub out to the dial's inner edge, with a dark
      // rim so it reads on a bright road, and a round hub.
      const float half = 0.055f * (1.0f - std::clamp(along, 0.0f, 0.9f) * 0.7f);
      const bool onBar = along > -0.12f && along < 0.9f;
      const float bar = onBar ? half - across : -1.0f;
      const float hub = 0.13f - glm::length(p);
      const float inside = std::max(bar, hub);
      const float rim = 0.035f;
      if (inside <= -rim) continue;
      uint8_t* px = &img.pixels[static_cast<size_t>((y * size + x) * 4)];
      const bool core = inside > 0.0f;
      px[0] = core ? 255 : 20;
      px[1] = core ? 70 : 20;
      px[2] = core ? 40 : 24;
      px[3] = static_cast<uint8_t>(255.0f * std::clamp((inside + rim) / 0.02f, 0.0f, 1.0f));
    }
  }
  return img;
}

}  // namespace vt
