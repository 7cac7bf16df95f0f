#pragma once

#include "platform/engine/engine.h"

namespace vt {

// The ride's pause menu on "Menu". The rider and the traffic read `ispause`;
// the menu's buttons land with the pause menu's own work.
class MenuPauseScript final : public Component {
  VT_COMPONENT(MenuPauseScript)
 public:
  bool ispause = false;
  void inspect(Inspector& in) override;
};

}  // namespace vt
