/*
 * Writes today's best distance into the Text beside it, at start and again on a language change.
 */
#include "screens/daily_ride_best_label.h"

#include <string>

#include "core/daily_ride.h"
#include "platform/services/services.h"
#include "platform/ui/ui.h"

namespace vt {

void DailyRideBestLabel::Awake() {
  if (const std::shared_ptr<LanguageManager>& languages = ServiceHub::of(engine()).localisation) {
    // Held weakly, so the label does not keep the language manager alive.
    languages_ = languages;
    listener_ = languages->addOnChangeLanguage([this](LanguageManager&) { Refresh(); });
  }
}

void DailyRideBestLabel::Start() { Refresh(); }

void DailyRideBestLabel::OnDestroy() {
  // The listener captures `this`, so it must not outlive the label.
  if (std::shared_ptr<LanguageManager> languages = languages_.lock()) languages->removeOnChangeLanguage(listener_);
}

void DailyRideBestLabel::Refresh() {
  Text* label = gameObject().getComponent<Text>();
  if (!label) return;
  const int32_t metres = dailyRideBest(engine(), todayUtc(engine()));
  label->text = metres > 0 ? formatText(translate(engine(), "daily_best"), {std::to_string(metres)}) : "";
}

}  // namespace vt
