#pragma once
// The user-interface model: a Canvas and the objects below it, laid out by
// anchored rectangles and drawn in hierarchy order (a parent before its
// children, siblings in order, later on top).
//
// Canvas units: the origin is the canvas's top-left corner and y grows down,
// as in the render list. The canvas keeps its reference height (or width,
// by matchHeight) and stretches the other way with the window's aspect, so
// an element anchored to a corner stays in that corner at any aspect.

#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/engine.h"
#include "platform/engine/field_list.h"
#include "platform/render/render_list.h"
#include "platform/render/sprite_atlas.h"

namespace vt {

class Button;

class Canvas final : public Component {
  VT_COMPONENT(Canvas)
 public:
  glm::vec2 referenceResolution{1280.0f, 720.0f};
  float matchHeight = 1.0f;     // 1 keeps the reference height, 0 the width
  glm::vec2 minimumSize{0.0f};  // the smallest extent the layout works in (UiCanvas); 0: the reference
  static constexpr Field kFields[] = {VT_FIELD(referenceResolution), VT_FIELD(matchHeight)};

  UiCanvas settings() const { return {referenceResolution, matchHeight, minimumSize}; }
};

// Where an object sits inside its parent's rectangle. The anchors are
// fractions of the parent (0,0 top-left .. 1,1 bottom-right); equal anchors
// pin a point, different ones stretch with the parent. The pivot is the
// fraction of this rectangle that sits at the anchors' point plus
// anchoredPosition, and about which the object's scale applies. An object
// below a canvas without one fills its parent.
class RectTransform final : public Component {
  VT_COMPONENT(RectTransform)
 public:
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 anchoredPosition{0.0f};
  glm::vec2 sizeDelta{100.0f};  // the size, less the anchors' span
  static constexpr Field kFields[] = {VT_FIELD(anchorMin), VT_FIELD(anchorMax), VT_FIELD(pivot),
                                      VT_FIELD(anchoredPosition), VT_FIELD(sizeDelta)};

  // Pins the rectangle by one point: anchor and pivot both at `anchor`, so
  // anchor (1,1) with position (-20,-20) keeps it 20 units off the bottom-right.
  void pin(glm::vec2 anchor, glm::vec2 position, glm::vec2 size);
  // Fills the parent, inset by `margin` on every side.
  void stretch(float margin = 0.0f);

  UiRect rectIn(const UiRect& parent) const;
};

// Where an object sits while its canvas is narrower than `belowWidth`
// canvas units (a window held upright): this pin (see RectTransform::pin)
// stands in for its RectTransform's rectangle, the object's own text is
// drawn `textScale` times its size, and the object with all it holds (drawn
// and clicked alike) `scale` times its size, about its pin.
class NarrowPin final : public Component {
  VT_COMPONENT(NarrowPin)
 public:
  NarrowPin(float belowWidth = 0.0f, glm::vec2 anchor = glm::vec2(0.5f), glm::vec2 position = glm::vec2(0.0f),
            glm::vec2 size = glm::vec2(100.0f), float textScale = 1.0f, float scale = 1.0f)
      : belowWidth(belowWidth), anchor(anchor), position(position), size(size), textScale(textScale), scale(scale) {}
  float belowWidth;
  glm::vec2 anchor;
  glm::vec2 position;
  glm::vec2 size;
  float textScale;
  float scale;

  bool appliesAt(float canvasWidth) const { return enabled && canvasWidth < belowWidth; }
};

inline const char* fillMethodName(FillMethod method) {
  return method == FillMethod::Horizontal ? "Horizontal" : "Radial360";
}

class Image final : public Component {
  VT_COMPONENT(Image)
 public:
  SpriteId sprite = 0;      // 0: a plain rectangle of `colour`
  glm::vec4 colour{1.0f};   // multiplies the sprite; alpha is the opacity
  float fillAmount = 1.0f;  // drawn clamped to 0..1
  FillMethod fillMethod = FillMethod::Horizontal;
  bool raycastTarget = true;  // catches pointers, so it hides buttons beneath it

  float opacity() const { return colour.a; }
  static constexpr Field kFields[] = {VT_FIELD(sprite),
                                      VT_FIELD(colour),
                                      VT_FIELD(opacity),
                                      VT_FIELD(fillAmount),
                                      VT_FIELD_AS(fillMethod, fillMethodName),
                                      VT_FIELD(raycastTarget)};
};

// Applies to an object and everything below it: an opacity that multiplies
// theirs, whether they take pointers, and a scale on top of the transform's
// (about the object's pivot). Panel animations play with these, so the
// object's own scale stays what the game set.
class CanvasGroup final : public Component {
  VT_COMPONENT(CanvasGroup)
 public:
  float alpha = 1.0f;
  bool blocksRaycasts = true;
  glm::vec2 scale{1.0f};

 private:
  // A scale reads as three axes, the third untouched.
  static glm::vec3 scaleIn3d(glm::vec2 s) { return {s, 1.0f}; }

 public:
  static constexpr Field kFields[] = {VT_FIELD(alpha), VT_FIELD(blocksRaycasts), VT_FIELD_AS(scale, scaleIn3d)};
};

class Text final : public Component {
  VT_COMPONENT(Text)
 public:
  std::string text;
  float fontSize = 32.0f;  // canvas units
  glm::vec4 colour{1.0f};
  TextAlign alignment = TextAlign::MiddleCentre;
  glm::vec4 shadowColour{0.0f};  // alpha 0: no shadow

  float opacity() const { return colour.a; }
  static constexpr Field kFields[] = {VT_FIELD(text), VT_FIELD(fontSize), VT_FIELD(colour), VT_FIELD(opacity)};
};

// Appends the UI of every shown top-level canvas, oldest first, to `out` and
// sets its canvas to the first one's; other canvases are converted to its
// units. Textures are the engine's sprite atlas's.
void buildUi(Engine& engine, glm::vec2 drawablePixels, RenderList& out);

// The button under a point in drawable pixels (top-left origin), or null. The
// topmost element that catches pointers decides: an image without a button
// on itself or an ancestor blocks what lies beneath. Hidden objects, and
// those below a CanvasGroup that blocks no pointers, take none. A button
// that is not interactable is still returned; its click does nothing.
Button* buttonAt(Engine& engine, glm::vec2 drawablePixels, glm::vec2 pointPixels);

// The buttons a pointer can reach: shown, enabled and interactable, with
// nothing that catches pointers over their centre. Rectangles in drawable
// pixels, in drawing order. Below a popup's dimming layer nothing is reached.
struct ReachableButton {
  Button* button;
  UiRect rect;
};
std::vector<ReachableButton> reachableButtons(Engine& engine, glm::vec2 drawablePixels);

// The object's drawn rectangle in its canvas's units; nothing when it is not
// shown below a canvas.
std::optional<UiRect> uiRectOf(const GameObject& object, glm::vec2 drawablePixels);

// The first of `candidates` that overlaps none of `taken`, or the first one
// when each overlaps something (a notice placed where it covers no button).
UiRect firstClear(const std::vector<UiRect>& candidates, const std::vector<UiRect>& taken);

}  // namespace vt
