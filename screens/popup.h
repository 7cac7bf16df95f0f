#pragma once

#include <glm/vec4.hpp>

#include "platform/engine/engine.h"
#include "platform/engine/field_list.h"
#include "platform/render/sprite_atlas.h"

namespace vt {

// A small modal window laid over the current scene's canvas, on every popup
// template. Opening puts a full-canvas dimming layer directly behind it;
// closing removes both. The rate popup's two actions live here too.
class Popup final : public Component {
  VT_COMPONENT(Popup)
 public:
  glm::vec4 backgroundColor{10.0f / 255.0f, 10.0f / 255.0f, 10.0f / 255.0f, 1.0f};

  void Awake() override;
  void OnDestroy() override;

  void Open();
  // Removes the dimming layer and the popup, at once.
  void Close();
  // Opens the game's store page, counts the click, closes.
  void Rate();
  // Closes and never offers the rate popup again.
  void DontShowAgain();

 private:
  void AddBackground();

  ObjectRef m_background;
  SpriteId picture_ = 0;  // the layer's 1 x 1 picture, dropped with the popup

 public:
  float backgroundOpacity() const { return backgroundColor.a; }
  static constexpr Field kFields[] = {VT_FIELD(backgroundColor), VT_FIELD(backgroundOpacity), VT_FIELD(m_background)};
};

}  // namespace vt
