/*
 * Builds popups from their templates. A prefab holds its template and runs buildPopup for each
 * copy, which lays out a card with the title at the top, the message in the middle and a row of
 * buttons at the bottom, then adds the animator. Each button's click reaches the Popup on the same
 * card through bind.
 */
#include "scenes/popup_prefabs.h"

#include "platform/services/translated_label.h"
#include "platform/ui/animator.h"
#include "platform/ui/focus_holder.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_button.h"
#include "screens/popup.h"

namespace vt {

namespace {

// The height at the 30-unit text size; buildPopup scales it with the text, while the gap and the
// margin stay fixed.
constexpr float kButtonHeight = 76.0f;
constexpr float kButtonGap = 20.0f;
constexpr float kMargin = 28.0f;

// A text that follows the player's language.
Text& translated(GameObject& o, const PopupText& text, float size) {
  Text& t = o.addComponent<Text>();
  t.text = text.english;
  t.fontSize = size;
  o.addComponent<TranslatedLabel>().key = text.key;
  return t;
}

// The operation is picked once, when the button is built, and any name but the two tested runs
// Close. The listener checks its reference at each click, so a click with no popup behind it does
// nothing.
void bind(Button& button, Popup& popup, const std::string& operation) {
  Ref<Popup> target(&popup);
  void (Popup::*op)() = operation == "Rate"            ? &Popup::Rate
                        : operation == "DontShowAgain" ? &Popup::DontShowAgain
                                                       : &Popup::Close;
  button.addListener([target, op] {
    if (target) (target.get()->*op)();
  });
}

GameObject& buildPopup(Engine& e, const PopupTemplate& look) {
  GameObject& root = e.createObject(look.name);
  root.addComponent<RectTransform>().pin({0.5f, 0.5f}, {0.0f, 0.0f}, look.size);
  root.addComponent<Image>().colour = glm::vec4(look.card, 1.0f);
  Popup& popup = root.addComponent<Popup>();
  // Its `first` is set only by a button named "Close"; a template without one leaves it as it is.
  FocusHolder& holder = root.addComponent<FocusHolder>();
  popup.backgroundColor = look.dim;

  GameObject& title = e.createObject(look.name + "Title", &root);
  // Rows grow with the text, as laid out for the 30-unit text.
  const float k = look.textSize / 30.0f;
  const float titleSize = look.textSize * 1.5f;
  const float buttonHeight = kButtonHeight * k;
  title.addComponent<RectTransform>().pin({0.5f, 0.0f}, {0.0f, kMargin}, {look.size.x - 2 * kMargin, 64.0f * k});
  translated(title, look.title, titleSize).colour = glm::vec4(look.accent, 1.0f);

  GameObject& body = e.createObject(look.name + "Text", &root);
  const float bodyTop = kMargin + 80.0f * k;
  // What is left between the title and the button row, less one margin above the row and one below
  // it. On a 600 by 340 card with 30-unit text: 340 - 108 - 76 - 56 = 100.
  const float bodyHeight = look.size.y - bodyTop - buttonHeight - 2 * kMargin;
  body.addComponent<RectTransform>().pin({0.5f, 0.0f}, {0.0f, bodyTop}, {look.size.x - 2 * kMargin, bodyHeight});
  translated(body, look.text, look.textSize);

  // The buttons share the bottom row evenly.
  const float n = static_cast<float>(look.buttons.size());
  // Two buttons on a 600-wide card get (600 - 56 - 20) / 2 = 262 each, at x 28 and 310, so the
  // second ends at 572, one margin from the edge. readPopup refuses an empty list, which would
  // make n zero here.
  const float width = (look.size.x - 2 * kMargin - (n - 1) * kButtonGap) / n;
  for (size_t i = 0; i < look.buttons.size(); ++i) {
    const PopupTemplate::ButtonLook& b = look.buttons[i];
    GameObject& o = e.createObject(b.name, &root);
    const float x = kMargin + static_cast<float>(i) * (width + kButtonGap);
    o.addComponent<RectTransform>().pin({0.0f, 1.0f}, {x, -kMargin}, {width, buttonHeight});
    o.addComponent<Image>().colour = glm::vec4(b.colour, 1.0f);
    Button& button = o.addComponent<Button>();
    bind(button, popup, b.name);
    // Enter closes the popup: a key pressed in a hurry rates nothing.
    if (b.name == "Close") holder.first = &button;
    GameObject& label = e.createObject(b.name + "Label", &o);
    label.addComponent<RectTransform>().stretch();
    translated(label, b.label, look.textSize);
  }

  Animator& animator = root.addComponent<Animator>();
  Animator::Layer& layer = animator.addLayer("Base Layer");
  layer.states = {{"Open", panelIn()}, {"Close", panelOut()}};
  return root;
}

}  // namespace

Prefab makePopupPrefab(const PopupTemplate& look) {
  // The template is captured by value, so the prefab does not depend on the content it was made
  // from.
  return Prefab{look.name, [look](Engine& e) -> GameObject& { return buildPopup(e, look); }};
}

PopupPrefabs makePopupPrefabs(const PopupContent& content) {
  return {makePopupPrefab(content.coinVideo), makePopupPrefab(content.coinShare), makePopupPrefab(content.coinRate),
          makePopupPrefab(content.rate)};
}

}  // namespace vt
