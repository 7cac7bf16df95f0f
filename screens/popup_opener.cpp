#include "screens/popup_opener.h"

#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/inspector.h"

namespace vt {

void PopupOpener::OpenPopup(float scale) {
  lastScale = scale;
  ++openCount;
  engine().log().write("PopupOpener " + gameObject().name() + ": open at scale " + std::to_string(scale));
}

void PopupOpener::inspect(Inspector& in) {
  in.field("lastScale", lastScale);
  in.field("openCount", openCount);
}

}  // namespace vt
