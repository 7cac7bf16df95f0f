#pragma once

#include <cstdint>

#include "platform/engine/component.h"

namespace vt {

// Opens one kind of popup over the current scene's canvas. The popup itself
// (template copy, dimming layer, canvas lookup) comes with the popups screen
// work; until then an opening is only recorded and logged, so callers and
// their tests already see when and at what scale a popup would open.
class PopupOpener : public Component {
  VT_COMPONENT(PopupOpener)
 public:
  float lastScale = 0.0f;  // scale of the latest opening; 0 before the first
  int32_t openCount = 0;   // openings since creation

  // The popup will open here, scaled by `scale` on all three axes.
  void OpenPopup(float scale = 1.0f);
  void inspect(Inspector& in) override;
};

}  // namespace vt
