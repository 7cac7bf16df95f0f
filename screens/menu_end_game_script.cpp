#include "screens/menu_end_game_script.h"

#include "platform/inspector.h"

namespace vt {

void MenuEndGameScript::ShowButtonsEndGame() { endShown = true; }

void MenuEndGameScript::inspect(Inspector& in) {
  in.field("denBao", denBao);
  in.field("coin", coin);
  in.field("endShown", endShown);
}

}  // namespace vt
