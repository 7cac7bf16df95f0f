#pragma once

#include "platform/engine/engine.h"

namespace vt {

class Animator;
class Button;

// The ride's pause menu on "Menu": pause, then resume, ride again or go home.
// A pause is the pair time scale 0 and PAUSE; the panel follows the
// animator's "show". Escape (a gamepad's B or Start) pauses, and resumes an
// open panel.
class MenuPauseScript final : public Component {
  VT_COMPONENT(MenuPauseScript)
 public:
  ObjectRef popupPause;  // the panel; its animator has the bool "show"
  Ref<Button> pauseBt;
  Ref<Button> btResume;
  Ref<Button> btReplay;
  Ref<Button> btHome;
  // Read by the rider and the traffic; false at start and never set by the
  // game, which stops them through the game state instead.
  bool ispause = false;

  void Start() override;
  void inspect(Inspector& in) override;

  void ClickBtPause();
  void ClickResume();
  void ClickRePlay();
  void ClickHome();

 private:
  // Back: resumes while the panel is open, else asks for a pause.
  void Back();

  Ref<Animator> animator;
};

}  // namespace vt
