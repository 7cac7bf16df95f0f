#pragma once

#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/field_list.h"
#include "platform/services/language_manager.h"
#include "platform/services/system_language.h"

namespace vt {

// Picks the interface language from the device's at every launch, stores
// its index under "Key_Language", has the localisation package load it, and
// keeps the tutorial text the menus copy into their tutorial labels. Lives
// for the whole process; callers reach it through instance(engine).
class MultiLanguageText final : public Component {
  VT_COMPONENT(MultiLanguageText)
 public:
  // The engine's registered one; empty before the first registers.
  static MultiLanguageText* instance(const Engine& engine) { return engine.registry().instance<MultiLanguageText>(); }

  // The tutorial in the current language, naming the controls of the device
  // in use (tutorialKey); until a language has loaded, what the scene set.
  std::string textTutorialBegin;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Takes the device's language again and loads it, as the start does: the
  // settings call it when the player chooses a language, which then stands
  // in for the device's.
  void FollowDeviceLanguage();

  // The package calls it whenever a language has loaded.
  void OnChangeLanguage(LanguageManager& thisLanguageManager);

 private:
  friend class MultiLanguageTextProbe;  // tests reach SetLanguage as the start does
  void SetDefaultLanguage();
  void SetLanguage(int index);

  SystemLanguage myLanguage = SystemLanguage::Unknown;
  std::shared_ptr<LanguageManager> languageManager;
  LanguageManager::ListenerId listener_ = 0;

 public:
  static constexpr Field kFields[] = {VT_FIELD(textTutorialBegin), VT_FIELD_AS(myLanguage, systemLanguageName)};
};

// The key of the tutorial for the device's controls: "textTutorialBegin"
// (touch and tilt) or "textTutorialBegin_keys" (keys and mouse).
std::string_view tutorialKey(Engine& engine);

// The tutorial text the menus show: the component's, and the package's text
// for its key where no component is (a scene started on its own).
std::string tutorialText(Engine& engine);

}  // namespace vt
