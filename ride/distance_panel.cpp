#include "ride/distance_panel.h"

#include <algorithm>

#include "platform/ui/ui.h"
#include "ride/motobicle_script.h"
#include "ride/rider_ref.h"

namespace vt {

void DistancePanel::Start() { rider_ = findRider(engine()); }

void DistancePanel::Update() {
  const MotobicleScript* rider = rider_.get();
  const int positions = static_cast<int>(digits.size());
  int shown = 1;
  for (int32_t m = rider ? std::max(rider->meter, 0) : 0; m >= 10 && shown < positions; m /= 10) ++shown;
  if (shown == shown_) return;
  shown_ = shown;
  if (auto* panel = gameObject().getComponent<RectTransform>()) panel->sizeDelta.x = left + step * shown + right;
  for (int i = 0; i < positions; ++i) {
    GameObject* d = digits[static_cast<size_t>(i)].get();
    if (!d) continue;
    // The first shown digit takes place 0; the blank ones before it stack
    // there too, unseen, and keep counting as the counter's digits do.
    const int place = i - (positions - shown);
    if (auto* rect = d->getComponent<RectTransform>())
      rect->anchoredPosition.x = left + step * static_cast<float>(std::max(place, 0));
  }
}

}  // namespace vt
