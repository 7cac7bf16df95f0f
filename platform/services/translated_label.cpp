#include "platform/services/translated_label.h"

#include "platform/services/services.h"
#include "platform/ui/ui.h"

namespace vt {

void TranslatedLabel::Awake() {
  // Awake runs when the object is first shown, before it is drawn: the
  // scene's placeholder text never reaches the screen.
  const std::shared_ptr<LanguageManager>& languages = ServiceHub::of(engine()).localisation;
  if (languages) {
    languages_ = languages;
    listener_ = languages->addOnChangeLanguage([this](LanguageManager&) { Refresh(); });
  }
  Refresh();
}

void TranslatedLabel::Start() { Refresh(); }

void TranslatedLabel::OnDestroy() {
  if (std::shared_ptr<LanguageManager> languages = languages_.lock()) languages->removeOnChangeLanguage(listener_);
}

void TranslatedLabel::Refresh() {
  std::shared_ptr<LanguageManager> languages = languages_.lock();
  Text* label = gameObject().getComponent<Text>();
  if (!languages || !label || key.empty()) return;
  label->text = languages->GetTextValue(key);
}

}  // namespace vt
