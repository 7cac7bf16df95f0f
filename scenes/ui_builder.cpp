/*
 * Creates interface objects under a given parent and returns a reference the caller can adjust
 * further. Panels, texts and buttons start from uiObject, which pins a rectangle, and add their
 * components to it; layers and frames stretch over the parent instead. Labels and button captions
 * show their translation at once and carry the key for later changes of language.
 */
#include "scenes/ui_builder.h"

#include "platform/services/language_manager.h"
#include "platform/services/translated_label.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_button.h"

namespace vt {

GameObject& uiObject(Engine& e, const std::string& name, GameObject& parent, glm::vec2 anchor, glm::vec2 position,
                     glm::vec2 size) {
  GameObject& o = e.createObject(name, &parent);
  o.addComponent<RectTransform>().pin(anchor, position, size);
  return o;
}

GameObject& uiLayer(Engine& e, const std::string& name, GameObject& parent, glm::vec4 colour) {
  GameObject& o = e.createObject(name, &parent);
  o.addComponent<RectTransform>().stretch();
  if (colour.a > 0.0f) o.addComponent<Image>().colour = colour;
  return o;
}

Image& uiPanel(Engine& e, const std::string& name, GameObject& parent, glm::vec2 anchor, glm::vec2 position,
               glm::vec2 size, glm::vec4 colour) {
  Image& image = uiObject(e, name, parent, anchor, position, size).addComponent<Image>();
  image.colour = colour;
  return image;
}

Text& uiText(Engine& e, const std::string& name, GameObject& parent, glm::vec2 anchor, glm::vec2 position,
             glm::vec2 size, const std::string& text, float fontSize, TextAlign alignment) {
  Text& t = uiObject(e, name, parent, anchor, position, size).addComponent<Text>();
  t.text = text;
  t.fontSize = fontSize;
  t.alignment = alignment;
  t.shadowColour = {0.0f, 0.0f, 0.0f, 0.6f};
  return t;
}

Text& uiLabel(Engine& e, const std::string& name, GameObject& parent, glm::vec2 anchor, glm::vec2 position,
              glm::vec2 size, const std::string& key, float fontSize, TextAlign alignment) {
  Text& t = uiText(e, name, parent, anchor, position, size, translate(e, key), fontSize, alignment);
  // The text above is already translated; the key lets this component replace it when the language
  // changes.
  t.gameObject().addComponent<TranslatedLabel>().key = key;
  return t;
}

Button& uiButton(Engine& e, const std::string& name, GameObject& parent, glm::vec2 anchor, glm::vec2 position,
                 glm::vec2 size, glm::vec4 colour, const std::string& labelKey, float fontSize,
                 std::function<void()> onClick) {
  GameObject& o = uiObject(e, name, parent, anchor, position, size);
  o.addComponent<Image>().colour = colour;
  Button& b = o.addComponent<Button>();
  // An empty function is not added, because calling one would throw.
  if (onClick) b.addListener(std::move(onClick));
  if (!labelKey.empty()) {
    GameObject& l = e.createObject(name + "Label", &o);
    // The caption fills the button except for a margin of 6 units on each side.
    l.addComponent<RectTransform>().stretch(6.0f);
    Text& t = l.addComponent<Text>();
    t.text = translate(e, labelKey);
    t.fontSize = fontSize;
    t.shadowColour = {0.0f, 0.0f, 0.0f, 0.5f};
    l.addComponent<TranslatedLabel>().key = labelKey;
  }
  return b;
}

GameObject& uiFrame(Engine& e, const std::string& name, GameObject& parent, float outside, float width,
                    glm::vec4 colour) {
  GameObject& frame = e.createObject(name, &parent);
  // stretch takes a distance inwards, so the minus sign moves the frame's edges out past the
  // parent's.
  frame.addComponent<RectTransform>().stretch(-outside);
  // Along a bar the two anchors span the frame and the size adds 0; across it the anchors
  // coincide, so the size is the thickness. The pivot lies on the frame's edge, so the bars grow
  // inwards: with outside 4 and width 4 they fill the strip that ends at the parent's edge.
  struct Bar {
    glm::vec2 anchorMin, anchorMax, pivot, size;
  };
  // Top and bottom span the width; left and right the height between them.
  for (const Bar& b : {Bar{{0, 0}, {1, 0}, {0.5f, 0}, {0, width}}, Bar{{0, 1}, {1, 1}, {0.5f, 1}, {0, width}},
                       Bar{{0, 0}, {0, 1}, {0, 0.5f}, {width, 0}}, Bar{{1, 0}, {1, 1}, {1, 0.5f}, {width, 0}}}) {
    GameObject& bar = e.createObject(name + "Bar", &frame);
    RectTransform& rt = bar.addComponent<RectTransform>();
    rt.anchorMin = b.anchorMin;
    rt.anchorMax = b.anchorMax;
    rt.pivot = b.pivot;
    rt.sizeDelta = b.size;
    Image& image = bar.addComponent<Image>();
    image.colour = colour;
    image.raycastTarget = false;
  }
  return frame;
}

}  // namespace vt
