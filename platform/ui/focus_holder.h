#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"

namespace vt {

class Button;

// A card or popup that holds the menus' focus while it shows: the keys move
// only among its own buttons, Enter presses its own button, and once it is
// hidden or gone the focus goes back to the button it had before (or to the
// one a screen chose in the meantime). The newest shown holder holds it.
class FocusHolder final : public Component {
  VT_COMPONENT(FocusHolder)
 public:
  Ref<Button> first;  // the focus when it shows; empty: its first button, top to bottom
};

}  // namespace vt
