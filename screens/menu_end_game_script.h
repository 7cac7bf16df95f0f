#pragma once

#include "platform/engine/engine.h"

namespace vt {

class Text;

// The ride and game-over screen on "Menu". The rider hides the start
// indicator `denBao`, writes the paid-out `coin` and schedules
// ShowButtonsEndGame 2.5 s after the fatal crash. For now the end of a ride
// shows one panel with the distance, the best distance, the coins and a
// replay button; the screen's full sequence (counting up, the rate popup,
// ads, the garage) comes with the game-over screen's own work.
class MenuEndGameScript final : public Component {
  VT_COMPONENT(MenuEndGameScript)
 public:
  ObjectRef denBao;       // the start indicator light
  int32_t coin = 0;       // the ride's paid-out coins
  ObjectRef panelEnd;     // shown by ShowButtonsEndGame; may be empty
  Ref<Text> textResult;   // the distance, best distance and coins, on the panel

  void ShowButtonsEndGame();
  // Rides again: PLAYING, then the ride scene loads afresh.
  void RePlay();
  void inspect(Inspector& in) override;
};

}  // namespace vt
