/*
 * Builds a modal question on the menu's canvas and wires its answers. DELETE runs the menu's
 * ClearAll and then closes the question; CANCEL and the back handler share that same close, which
 * destroys the layer and leaves the data alone.
 */
#include "scenes/clear_all_confirm.h"

#include "platform/engine/engine.h"
#include "platform/ui/back_handler.h"
#include "platform/ui/focus_holder.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_button.h"
#include "scenes/ui_builder.h"
#include "screens/menu_begin_script.h"

namespace vt {

namespace {

constexpr const char* kName = "ClearAllConfirm";

}  // namespace

void askClearAll(Engine& e) {
  MenuBeginScript* menu = e.findObjectOfType<MenuBeginScript>();
  GameObject* canvas = e.find("Canvas");
  // The layer's name doubles as the mark that the question is up: a second call finds it and
  // returns, so no flag is kept.
  if (!menu || !canvas || e.find(kName)) return;

  // The dimming layer catches every pointer: only the card's buttons answer.
  GameObject& layer = uiLayer(e, kName, *canvas, ui_colour::kDim);
  // The callbacks check the layer and the menu when they run, as either may be gone by then; the
  // engine is captured by plain reference and must outlive them.
  ObjectRef self(&layer);
  Ref<MenuBeginScript> target(menu);
  auto close = [self, &e] {
    if (GameObject* o = self.get()) e.destroy(*o);
  };
  Image& card = uiPanel(e, "ClearAllCard", layer, {0.5f, 0.5f}, {0.0f, 0.0f}, {640.0f, 300.0f}, ui_colour::kCard);
  uiLabel(e, "ClearAllQuestion", card.gameObject(), {0.5f, 0.0f}, {0.0f, 28.0f}, {580.0f, 150.0f},
          "debug_clear_all_question", 30.0f);
  uiButton(e, "ClearAllDelete", card.gameObject(), {0.0f, 1.0f}, {40.0f, -28.0f}, {260.0f, 76.0f}, ui_colour::kBuy,
           "debug_clear_all_delete", 30.0f, [target, close] {
             if (target) target->ClearAll();
             close();
           });
  Button& cancel = uiButton(e, "ClearAllCancel", card.gameObject(), {1.0f, 1.0f}, {-40.0f, -28.0f}, {260.0f, 76.0f},
                            ui_colour::kPlain, "debug_clear_all_cancel", 30.0f, close);
  layer.addComponent<BackHandler>().onBack = close;
  // Enter on a question that deletes everything keeps it.
  layer.addComponent<FocusHolder>().first = &cancel;
}

}  // namespace vt
