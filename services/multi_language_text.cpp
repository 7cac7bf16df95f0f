/*
 * Keeps the game's language in step with the device's, or with the choice that stands in for it.
 * Start and FollowDeviceLanguage take the same path: the language becomes an index stored under
 * Key_Language, the index is read back, and its code goes to the language manager. Start also adds
 * a listener, through which a language change refreshes the tutorial text held here.
 */
#include "services/multi_language_text.h"

#include "core/constant.h"
#include "platform/engine/single_instance.h"
#include "platform/services/device_facts.h"
#include "platform/services/services.h"
#include "platform/storage/preference_store.h"
#include "services/device_language.h"
#include "services/language_index.h"

namespace vt {

void MultiLanguageText::Awake() { registerSingleInstance(*this); }

void MultiLanguageText::Start() {
  // No device facts: a language that cannot be determined, which is English.
  myLanguage = systemLanguageOf(deviceLanguage(engine()));
  SetDefaultLanguage();
  languageManager = ServiceHub::of(engine()).localisation;
  if (languageManager) {
    // Added before SetLanguage below, so that it is in place for the first change of language.
    listener_ = languageManager->addOnChangeLanguage([this](LanguageManager& m) { OnChangeLanguage(m); });
  }
  SetLanguage(PreferenceStore::of(engine()).getInt(Constant::Key_Language));
}

void MultiLanguageText::FollowDeviceLanguage() {
  myLanguage = systemLanguageOf(deviceLanguage(engine()));
  SetDefaultLanguage();
  SetLanguage(PreferenceStore::of(engine()).getInt(Constant::Key_Language));
}

void MultiLanguageText::OnDestroy() {
  // The listener captures this object, so it must not stay with the manager once the object is
  // gone.
  if (languageManager) languageManager->removeOnChangeLanguage(listener_);
  unregisterSingleInstance(*this);
}

void MultiLanguageText::SetDefaultLanguage() {
  PreferenceStore::of(engine()).setInt(Constant::Key_Language, languageIndexOf(myLanguage));
}

void MultiLanguageText::SetLanguage(int index) {
  const std::string_view code = languageCodeOf(index);
  // An index outside 0..18, or no language manager, leaves the current language as it is.
  if (code.empty() || !languageManager) return;
  languageManager->ChangeLanguage(code);
}

void MultiLanguageText::OnChangeLanguage(LanguageManager& thisLanguageManager) {
  textTutorialBegin = thisLanguageManager.GetTextValue(tutorialKey(engine()));
}

std::string_view tutorialKey(Engine& engine) {
  const DeviceFacts* device = ServiceHub::of(engine).device.get();
  // No device facts: the phone the game was made for.
  const bool keys = device && device->controls() == DeviceControls::KeysAndMouse;
  return keys ? "textTutorialBegin_keys" : "textTutorialBegin";
}

// Uses the text held by the component when there is one, else translates the key afresh.
std::string tutorialText(Engine& engine) {
  if (const MultiLanguageText* text = MultiLanguageText::instance(engine)) return text->textTutorialBegin;
  return translate(engine, tutorialKey(engine));
}

}  // namespace vt
