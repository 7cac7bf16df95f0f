#pragma once

#include <memory>

#include "platform/engine/engine.h"
#include "platform/services/language_manager.h"

namespace vt {

// Today's best of the ride of the day, in the Text on its own object, in the
// player's language, and again whenever the language changes; empty before
// today's first ride of the day.
class DailyRideBestLabel final : public Component {
  VT_COMPONENT(DailyRideBestLabel)
 public:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void Refresh();

 private:
  LanguageManager::ListenerId listener_ = 0;
  std::weak_ptr<LanguageManager> languages_;
};

}  // namespace vt
