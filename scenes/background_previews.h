#pragma once

#include <string>
#include <vector>

#include "platform/render/sprite_atlas.h"
#include "scenes/content.h"

namespace vt {

class Engine;

// The garage's picture of one road background.
struct BackgroundPreview {
  SpriteId sprite = 0;
  std::string name;  // "road: <name>" when rendered, "placeholder: <name>" otherwise
};

struct ServiceHub;

// The background's road segment drawn from the rider's height at `size`
// pixels; an empty picture where the backend cannot draw into one
// (services.renderPicture must be set).
RgbaImage renderRoadPicture(const BackgroundTemplate& b, const ServiceHub& services, glm::ivec2 size);

// One picture per background, made once: the background's road segment drawn
// from the rider's height when the backend can draw into a picture, else a
// gradient of its preview colours.
std::vector<BackgroundPreview> makeBackgroundPreviews(Engine& engine, const Content& content);

}  // namespace vt
