#include "scenes/popup_prefabs.h"

#include "platform/ui/animator.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_button.h"
#include "screens/popup.h"

namespace vt {

namespace {

constexpr float kButtonHeight = 76.0f;
constexpr float kButtonGap = 20.0f;
constexpr float kMargin = 28.0f;

Text& label(Engine& e, const std::string& name, GameObject& parent, const std::string& text, float size) {
  GameObject& o = e.createObject(name, &parent);
  o.addComponent<RectTransform>().stretch();
  Text& t = o.addComponent<Text>();
  t.text = text;
  t.fontSize = size;
  return t;
}

void bind(Button& button, Popup& popup, const std::string& operation) {
  Ref<Popup> target(&popup);
  void (Popup::*op)() = operation == "Rate" ? &Popup::Rate : operation == "DontShowAgain" ? &Popup::DontShowAgain : &Popup::Close;
  button.addListener([target, op] {
    if (target) (target.get()->*op)();
  });
}

GameObject& buildPopup(Engine& e, const PopupTemplate& look) {
  GameObject& root = e.createObject(look.name);
  root.addComponent<RectTransform>().pin({0.5f, 0.5f}, {0.0f, 0.0f}, look.size);
  root.addComponent<Image>().colour = glm::vec4(look.card, 1.0f);
  Popup& popup = root.addComponent<Popup>();
  popup.backgroundColor = look.dim;

  GameObject& title = e.createObject(look.name + "Title", &root);
  title.addComponent<RectTransform>().pin({0.5f, 0.0f}, {0.0f, kMargin}, {look.size.x - 2 * kMargin, 64.0f});
  Text& titleText = title.addComponent<Text>();
  titleText.text = look.title;
  titleText.fontSize = 46.0f;
  titleText.colour = glm::vec4(look.accent, 1.0f);

  GameObject& body = e.createObject(look.name + "Text", &root);
  const float bodyTop = kMargin + 80.0f;
  const float bodyHeight = look.size.y - bodyTop - kButtonHeight - 2 * kMargin;
  body.addComponent<RectTransform>().pin({0.5f, 0.0f}, {0.0f, bodyTop}, {look.size.x - 2 * kMargin, bodyHeight});
  Text& bodyText = body.addComponent<Text>();
  bodyText.text = look.text;
  bodyText.fontSize = 30.0f;

  // The buttons share the bottom row evenly.
  const float n = static_cast<float>(look.buttons.size());
  const float width = (look.size.x - 2 * kMargin - (n - 1) * kButtonGap) / n;
  for (size_t i = 0; i < look.buttons.size(); ++i) {
    const PopupTemplate::ButtonLook& b = look.buttons[i];
    GameObject& o = e.createObject(b.name, &root);
    const float x = kMargin + static_cast<float>(i) * (width + kButtonGap);
    o.addComponent<RectTransform>().pin({0.0f, 1.0f}, {x, -kMargin}, {width, kButtonHeight});
    o.addComponent<Image>().colour = glm::vec4(b.colour, 1.0f);
    bind(o.addComponent<Button>(), popup, b.name);
    label(e, b.name + "Label", o, b.label, 30.0f);
  }

  Animator& animator = root.addComponent<Animator>();
  Animator::Layer& layer = animator.addLayer("Base Layer");
  layer.states = {{"Open", panelIn()}, {"Close", panelOut()}};
  return root;
}

}  // namespace

Prefab makePopupPrefab(const PopupTemplate& look) {
  return Prefab{look.name, [look](Engine& e) -> GameObject& { return buildPopup(e, look); }};
}

PopupPrefabs makePopupPrefabs(const PopupContent& content) {
  return {makePopupPrefab(content.coinVideo), makePopupPrefab(content.coinShare), makePopupPrefab(content.coinRate),
          makePopupPrefab(content.rate)};
}

}  // namespace vt
