#pragma once

#include "platform/engine/engine.h"
#include "scenes/popup_content.h"

namespace vt {

// The popup templates: a card with its title, message and buttons, a Popup,
// and an animator whose first layer plays "Open" and "Close".
struct PopupPrefabs {
  Prefab coinVideo;
  Prefab coinShare;
  Prefab coinRate;
  Prefab rate;
};

Prefab makePopupPrefab(const PopupTemplate& look);
PopupPrefabs makePopupPrefabs(const PopupContent& content);

}  // namespace vt
