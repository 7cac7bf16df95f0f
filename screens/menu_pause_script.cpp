#include "screens/menu_pause_script.h"

#include "platform/engine/inspector.h"

namespace vt {

void MenuPauseScript::inspect(Inspector& in) { in.field("ispause", ispause); }

}  // namespace vt
