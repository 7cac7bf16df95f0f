#pragma once

#include "platform/engine/engine.h"
#include "platform/engine/field_list.h"

namespace vt {

class Canvas;

// Opens one kind of popup: a copy of its template, scaled, on the current
// scene's "Canvas". The openers on the game manager outlive the scene they
// started in, so a canvas that has gone is looked up again.
class PopupOpener : public Component {
  VT_COMPONENT(PopupOpener)
 public:
  Prefab popupTemplate;  // carries a Popup
  Ref<Canvas> m_canvas;
  static constexpr Field kFields[] = {VT_FIELD(popupTemplate), VT_FIELD(m_canvas)};

  void Start() override;

  virtual void OpenPopup() { OpenPopup(1.0f); }
  virtual void OpenPopup(float scale);
};

}  // namespace vt
