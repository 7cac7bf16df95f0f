#pragma once

#include <functional>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/field_list.h"

namespace vt {

// A button: click listeners run in the order they were added. Backends call
// click() when a pointer or touch is released over it; scripts click by name.
class Button final : public Component {
  VT_COMPONENT(Button)
 public:
  void addListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
  void removeAllListeners() { listeners_.clear(); }
  void click();
  size_t listenerCount() const { return listeners_.size(); }

  bool interactable = true;
  // The keys and a gamepad can move to it. Off for buttons of the ride's
  // head-up display, so the arrows keep steering while nothing else is shown.
  bool focusable = true;
  static constexpr Field kFields[] = {VT_FIELD(interactable), VT_FIELD(focusable),
                                      VT_FIELD_NAMED("listeners", listenerCount)};

 private:
  std::vector<std::function<void()>> listeners_;
};

}  // namespace vt
