#pragma once

#include "platform/engine.h"

namespace vt {

// The ride and game-over screen on "Menu". The rider hides the start indicator
// `denBao`, writes the paid-out `coin` and schedules ShowButtonsEndGame; the
// screen's own sequence lands with the game-over screen's work.
class MenuEndGameScript final : public Component {
  VT_COMPONENT(MenuEndGameScript)
 public:
  ObjectRef denBao;     // the start indicator light
  int32_t coin = 0;     // the ride's paid-out coins, counted up on the screen
  bool endShown = false;

  void ShowButtonsEndGame();
  void inspect(Inspector& in) override;
};

}  // namespace vt
