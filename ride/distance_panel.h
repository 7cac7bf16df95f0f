#pragma once

#include <vector>

#include "platform/engine/engine.h"

namespace vt {

class MotobicleScript;

// Keeps the distance counter's panel as wide as the number it shows. The
// digit positions are fixed, the highest first, and the leading ones stay
// blank until the distance reaches them; this slides the shown digits to
// the panel's left edge and narrows the panel to them, so a short distance
// does not sit in a half-empty panel. The blank digits stay where they are in
// the hierarchy, and go on counting; they are only moved under the first.
class DistancePanel final : public Component {
  VT_COMPONENT(DistancePanel)
 public:
  std::vector<ObjectRef> digits;  // every position, the highest first, the units last
  float left = 8.0f;              // canvas units before the first digit
  float step = 42.0f;             // from one digit to the next
  float right = 70.0f;            // after the last digit, for the unit

  void Start() override;
  void Update() override;

 private:
  Ref<MotobicleScript> rider_;
  int shown_ = -1;
};

}  // namespace vt
