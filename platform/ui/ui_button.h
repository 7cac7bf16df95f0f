#pragma once

#include <functional>
#include <vector>

#include "platform/engine/component.h"

namespace vt {

// A button: click listeners run in the order they were added. Backends call
// click() when a pointer or touch is released over it; scripts click by name.
class Button final : public Component {
  VT_COMPONENT(Button)
 public:
  void addListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
  void removeAllListeners() { listeners_.clear(); }
  void click();
  void inspect(Inspector& in) override;

  bool interactable = true;
  // The keys and a gamepad can move to it. Off for buttons of the ride's
  // head-up display, so the arrows keep steering while nothing else is shown.
  bool focusable = true;

 private:
  std::vector<std::function<void()>> listeners_;
};

}  // namespace vt
