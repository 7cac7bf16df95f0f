#include "platform/ui/ui_button.h"

#include "platform/engine/inspector.h"

namespace vt {

void Button::click() {
  if (!interactable) return;
  // Copy: a listener may add or remove listeners.
  const auto listeners = listeners_;
  for (const auto& listener : listeners) listener();
}

void Button::inspect(Inspector& in) {
  in.field("interactable", interactable);
  in.field("focusable", focusable);
  in.field("listeners", static_cast<int32_t>(listeners_.size()));
}

}  // namespace vt
