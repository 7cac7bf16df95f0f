#pragma once

#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/field_list.h"
#include "platform/services/language_manager.h"

namespace vt {

// Shows the localisation package's text for `key` in the Text on its own
// object, at once and again whenever the language changes; hidden labels
// follow too, so a panel shown later is already in the right language.
// Without a package or a Text it leaves the label as the scene made it.
class TranslatedLabel final : public Component {
  VT_COMPONENT(TranslatedLabel)
 public:
  std::string key;
  static constexpr Field kFields[] = {VT_FIELD(key)};

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Shows the key's text now; for a key set after the label woke.
  void Refresh();

 private:
  LanguageManager::ListenerId listener_ = 0;
  std::weak_ptr<LanguageManager> languages_;
};

}  // namespace vt
