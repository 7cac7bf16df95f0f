#pragma once

#include <functional>

#include "platform/engine/component.h"

namespace vt {

// What "back" (Escape, a gamepad's B or Start) does while this object is
// shown: a popup closes, the ride pauses, a garage page goes back. The newest
// shown handler is the one asked, so a popup answers before the screen under it.
class BackHandler final : public Component {
  VT_COMPONENT(BackHandler)
 public:
  std::function<void()> onBack;
};

}  // namespace vt
