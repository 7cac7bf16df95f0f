#include "screens/popup_opener.h"

#include "platform/ui/ui.h"
#include "screens/popup.h"

namespace vt {

namespace {

Canvas* sceneCanvas(Engine& engine) {
  GameObject* o = engine.find("Canvas");
  return o ? o->getComponent<Canvas>() : nullptr;
}

}  // namespace

void PopupOpener::Start() { m_canvas = sceneCanvas(engine()); }

void PopupOpener::OpenPopup(float scale) {
  if (!popupTemplate) return;
  GameObject& popup = engine().instantiate(popupTemplate);
  popup.setActive(true);
  popup.transform().setLocalScale(glm::vec3(scale));
  if (!m_canvas) m_canvas = sceneCanvas(engine());
  // As the canvas's newest child it draws above the rest; a scene without a
  // canvas shows nothing of it, as a phone's would.
  if (m_canvas) popup.transform().setParent(&m_canvas->transform(), false);
  if (Popup* p = popup.getComponent<Popup>()) p->Open();
}

}  // namespace vt
