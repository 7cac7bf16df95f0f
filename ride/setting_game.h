#pragma once

#include "platform/engine/engine.h"

namespace vt {

// Marks its object to survive scene loads, from its start on.
class SettingGame final : public Component {
  VT_COMPONENT(SettingGame)
 public:
  void Start() override;
};

}  // namespace vt
