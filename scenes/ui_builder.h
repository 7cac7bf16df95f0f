#pragma once
// Small builders for the screens' interface objects: a rectangle pinned in
// its parent, a panel, a label, a button with its label. Button objects are
// named after the field that holds them or the operation their click runs,
// so a script clicks them by name.

#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "platform/engine/engine.h"
#include "platform/engine/set_shown.h"
#include "platform/render/render_list.h"

namespace vt {

class Button;
class Image;
class Text;

namespace ui_colour {
inline constexpr glm::vec4 kGo{0.16f, 0.62f, 0.3f, 1.0f};
inline constexpr glm::vec4 kBuy{0.93f, 0.55f, 0.12f, 1.0f};
inline constexpr glm::vec4 kPlain{0.2f, 0.23f, 0.3f, 0.92f};
inline constexpr glm::vec4 kCard{0.08f, 0.1f, 0.16f, 0.94f};
inline constexpr glm::vec4 kDim{0.02f, 0.03f, 0.06f, 0.6f};
inline constexpr glm::vec4 kGold{1.0f, 0.82f, 0.2f, 1.0f};
}  // namespace ui_colour

// Every screen's layout works down to 720 canvas units in either direction:
// a window held upright keeps 720 units across, so texts keep their size.
inline constexpr glm::vec2 kLayoutMinimum{720.0f, 720.0f};
// Below this canvas width a screen lays itself out for a window held upright.
inline constexpr float kNarrowCanvas = 900.0f;

// An object with a rectangle pinned by `anchor` (see RectTransform::pin).
GameObject& uiObject(Engine& e, const std::string& name, GameObject& parent, glm::vec2 anchor, glm::vec2 position,
                     glm::vec2 size);
// A full-size layer over its parent; `colour` alpha 0 makes it catch nothing.
GameObject& uiLayer(Engine& e, const std::string& name, GameObject& parent, glm::vec4 colour);
Image& uiPanel(Engine& e, const std::string& name, GameObject& parent, glm::vec2 anchor, glm::vec2 position,
               glm::vec2 size, glm::vec4 colour);
// A text the screen writes itself (figures, results).
Text& uiText(Engine& e, const std::string& name, GameObject& parent, glm::vec2 anchor, glm::vec2 position,
             glm::vec2 size, const std::string& text, float fontSize, TextAlign alignment = TextAlign::MiddleCentre);
// A fixed text in the player's language: the translation of `key`, which
// follows a change of language.
Text& uiLabel(Engine& e, const std::string& name, GameObject& parent, glm::vec2 anchor, glm::vec2 position,
              glm::vec2 size, const std::string& key, float fontSize, TextAlign alignment = TextAlign::MiddleCentre);
// A coloured button with a centred label child named <name>Label showing the
// translation of `labelKey` (none when empty).
Button& uiButton(Engine& e, const std::string& name, GameObject& parent, glm::vec2 anchor, glm::vec2 position,
                 glm::vec2 size, glm::vec4 colour, const std::string& labelKey, float fontSize,
                 std::function<void()> onClick);
// A frame of four bars `width` thick around the parent's rectangle, `outside`
// units out from its edges (negative: inside), catching no pointers.
GameObject& uiFrame(Engine& e, const std::string& name, GameObject& parent, float outside, float width,
                    glm::vec4 colour);
// A click listener that runs `op` on the component while it exists.
template <class T>
std::function<void()> bindClick(Ref<T> target, void (T::*op)()) {
  return [target, op] {
    if (target) (target.get()->*op)();
  };
}

}  // namespace vt
