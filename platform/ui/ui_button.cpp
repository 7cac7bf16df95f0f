#include "platform/ui/ui_button.h"

namespace vt {

void Button::click() {
  if (!interactable) return;
  // Copy: a listener may add or remove listeners.
  const auto listeners = listeners_;
  for (const auto& listener : listeners) listener();
}

}  // namespace vt
