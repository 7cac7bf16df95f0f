#pragma once

#include "platform/engine/engine.h"
#include "platform/engine/field_list.h"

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
  static constexpr Field kFields[] = {VT_FIELD(popupPause), VT_FIELD(pauseBt), VT_FIELD(btResume),
                                      VT_FIELD(btReplay),   VT_FIELD(btHome),  VT_FIELD(ispause)};

  void Start() override;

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
