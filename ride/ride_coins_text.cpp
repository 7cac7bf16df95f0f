/*
 * Compares the rider's coin count with the number last shown and rewrites the label only on a
 * difference; shown_ starts at -1, so a count of 0 is written too.
 */
#include "ride/ride_coins_text.h"

#include <string>

#include "platform/ui/ui.h"
#include "ride/motobicle_script.h"

namespace vt {

void RideCoinsText::Update() {
  const MotobicleScript* rider = rider_.get(engine());
  Text* label = gameObject().getComponent<Text>();
  if (!rider || !label || rider->collectedCoin() == shown_) return;
  shown_ = rider->collectedCoin();
  label->text = std::to_string(shown_);
}

}  // namespace vt
