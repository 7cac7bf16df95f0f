/*
 * Lays out the pause panel under the canvas and hands its parts to the menu script: a dimming
 * layer, a card on it with a title and three buttons, and the animator that moves the panel in and
 * out. Nothing here reacts to a click or opens the panel.
 */
#include "scenes/pause_menu_ui.h"

#include "platform/engine/engine.h"
#include "platform/ui/animator.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_button.h"
#include "scenes/ui_builder.h"
#include "screens/menu_pause_script.h"

namespace vt {

void buildPauseMenu(Engine& e, GameObject& canvas, MenuPauseScript& menu, Button& pause) {
  // The menu binds its buttons at its start.
  menu.pauseBt = &pause;

  // The panel's dimming catches the clicks meant for the ride's buttons.
  GameObject& panel = uiLayer(e, "popupPause", canvas, ui_colour::kDim);
  GameObject& card =
      uiPanel(e, "popupPauseCard", panel, {0.5f, 0.5f}, {0.0f, 0.0f}, {480.0f, 470.0f}, ui_colour::kCard).gameObject();
  uiLabel(e, "popupPauseTitle", card, {0.5f, 0.0f}, {0.0f, 26.0f}, {440.0f, 70.0f}, "pause_title", 54.0f).colour =
      ui_colour::kGold;
  // Offsets run down from the card's top edge. The first button covers 120 to 204 and the next
  // starts at 230, so 26 units part them; the last ends at 424 of the card's 470.
  auto button = [&](const char* name, float y, glm::vec4 colour, const char* key) {
    return Ref<Button>(&uiButton(e, name, card, {0.5f, 0.0f}, {0.0f, y}, {360.0f, 84.0f}, colour, key, 36.0f, {}));
  };
  menu.btResume = button("btResume", 120.0f, ui_colour::kGo, "pause_resume");
  menu.btReplay = button("btReplay", 230.0f, {0.23f, 0.43f, 0.66f, 1.0f}, "action_ride_again");
  menu.btHome = button("btHome", 340.0f, ui_colour::kPlain, "pause_home");

  Animator& animator = panel.addComponent<Animator>();
  Animator::Layer& layer = animator.addLayer("Base Layer");
  layer.states = {{"Hidden", panelOut(0.0f)}, {"Show", panelIn()}, {"Hide", panelOut()}};
  // One "show" parameter drives both ways: true leads into Show, false leads from Show to Hide.
  layer.transitions = {{"", "Show", "show", true}, {"Show", "Hide", "show", false}};
  panel.setActive(false);
  menu.popupPause = &panel;
}

}  // namespace vt
