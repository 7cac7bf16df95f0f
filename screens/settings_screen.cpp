/*
 * Runs the settings screen on top of the player's stored settings. Open goes through ShowSettings,
 * which swaps the pages, refreshes the values and places the focus; ShowControls and ChooseInput
 * both end in ShowInput. An arrow press comes in through Step, which changes the setting, applies
 * volumes and language at once, and has RefreshValues write the rows again through valueText. The
 * rows are read back from the settings each time, so the screen holds no copy of them.
 */
#include "screens/settings_screen.h"

#include <array>
#include <string>

#include "core/constant.h"
#include "core/player_settings.h"
#include "platform/engine/set_shown.h"
#include "platform/services/language_manager.h"
#include "platform/services/services.h"
#include "platform/storage/preference_store.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_focus.h"
#include "screens/menu_begin_script.h"
#include "services/device_language.h"
#include "services/language_index.h"
#include "services/multi_language_text.h"
#include "services/sound_effects_helper.h"

namespace vt {

namespace {

// The chosen tab in the screens' "go" green, the others in their plain colour.
constexpr glm::vec4 kTabChosen{0.16f, 0.62f, 0.3f, 1.0f};
constexpr glm::vec4 kTab{0.2f, 0.23f, 0.3f, 0.92f};

// -1 (the device's language), then the table's languages in its order.
constexpr std::array<int32_t, 20> kLanguageChoices{-1, 0,  1,  2,  3,  4,  5,  6,  7,  8,
                                                   9,  10, 11, 12, 13, 14, 15, 16, 17, 18};
// One more than the table, for the leading -1: 19 codes make 20 choices. A language added to the
// table alone stops the build here.
static_assert(kLanguageChoices.size() == kLanguageCodes.size() + 1);
static_assert(player_settings::kLanguage.max == static_cast<int32_t>(kLanguageCodes.size()) - 1);
constexpr std::array<int32_t, 2> kOnOff{0, 1};

void buttonSound(Engine& e) {
  if (SoundEffectsHelper* sounds = SoundEffectsHelper::Instance(e)) sounds->MakeButtonSound();
}

std::string percent(Engine& e, int32_t value) {
  return formatText(translate(e, "settings_percent"), {std::to_string(value)});
}

// What a language step does at a launch: the choice stands in for the
// device's language, so the rules that store "Key_Language" from the device's
// language run again and the package loads the result.
void takeLanguageAgain(Engine& e) {
  // Has to come first: it clears the given-for-run mark, and while that is set deviceLanguage
  // passes over the stored choice.
  languageChosenNow(e);
  if (MultiLanguageText* text = MultiLanguageText::instance(e)) {
    text->FollowDeviceLanguage();
  } else {
    // Without the localisation component the same steps are done here. A choice of 5 makes
    // deviceLanguage return "de", which is mapped to an index just as a device's own tag would be.
    const int32_t index = languageIndexOf(systemLanguageOf(deviceLanguage(e)));
    PreferenceStore::of(e).setInt(Constant::Key_Language, index);
    if (const auto& languages = ServiceHub::of(e).localisation) languages->ChangeLanguage(languageCodeOf(index));
  }
  // The menu's tutorial is the one text under the screen that no label keeps.
  if (MenuBeginScript* menu = e.findObjectOfType<MenuBeginScript>()) menu->SetTextTutorial();
}

}  // namespace

void SettingsScreen::Open() {
  buttonSound(engine());
  setShown(panel, true);
  ShowSettings();
}

void SettingsScreen::Close() {
  buttonSound(engine());
  setShown(panel, false);
  UiFocus::of(engine()).select(btSettings.get());
}

// Makes no sound itself: Open and BackFromControls play it before they call, so one here would be
// heard twice.
void SettingsScreen::ShowSettings() {
  setShown(controlsPage, false);
  setShown(settingsPage, true);
  RefreshValues();
  UiFocus::of(engine()).select(firstRowMore.get());
}

void SettingsScreen::BackFromControls() {
  buttonSound(engine());
  ShowSettings();
}

void SettingsScreen::ShowControls() {
  buttonSound(engine());
  setShown(settingsPage, false);
  setShown(controlsPage, true);
  // shownInput is kept when the page is left, so the controls come back on the input last looked
  // at.
  ShowInput(shownInput);
}

void SettingsScreen::ChooseInput(int32_t input) {
  buttonSound(engine());
  ShowInput(input);
}

void SettingsScreen::ShowInput(int32_t input) {
  if (input < 0 || input >= kInputs) return;
  shownInput = input;
  // For input 2 (Pad), list 2 is shown and lists 0, 1 and 3 are hidden. Lists and tabs are walked
  // by their own sizes, so a screen with fewer than four of either still works.
  for (size_t i = 0; i < controlsLists.size(); ++i) setShown(controlsLists[i], static_cast<int32_t>(i) == input);
  for (size_t i = 0; i < controlsTabs.size(); ++i) {
    if (Image* tab = controlsTabs[i].get()) tab->colour = static_cast<int32_t>(i) == input ? kTabChosen : kTab;
  }
  if (static_cast<size_t>(input) < controlsTabs.size() && controlsTabs[static_cast<size_t>(input)])
    UiFocus::of(engine()).select(controlsTabs[static_cast<size_t>(input)]->gameObject().getComponent<Button>());
}

void SettingsScreen::Step(Row row, int direction) {
  Engine& e = engine();
  SoundEffectsHelper* sounds = SoundEffectsHelper::Instance(e);
  switch (row) {
    case Row::Music:
      stepSetting(e, player_settings::kMusicVolume, direction);
      if (sounds) sounds->ApplyVolumes();
      break;
    case Row::Effects:
      stepSetting(e, player_settings::kEffectsVolume, direction);
      if (sounds) sounds->ApplyVolumes();
      break;
    case Row::Steering: stepSetting(e, player_settings::kSteeringSensitivity, direction); break;
    case Row::Language:
      stepChoice(e, player_settings::kLanguage, kLanguageChoices.data(), kLanguageChoices.size(), direction);
      // Must run before RefreshValues below, which translates the rows' texts; the other way round
      // they would stay in the old language.
      takeLanguageAgain(e);
      break;
    case Row::RenderScale:
      stepChoice(e, player_settings::kRenderScale, player_settings::kRenderScaleChoices.data(),
                 player_settings::kRenderScaleChoices.size(), direction);
      break;
    case Row::SpeedEffects:
      stepChoice(e, player_settings::kReducedMotion, kOnOff.data(), kOnOff.size(), direction);
      break;
    case Row::Ghost: stepChoice(e, player_settings::kGhostRider, kOnOff.data(), kOnOff.size(), direction); break;
  }
  // After the volumes are set, so the click is heard at the new level.
  if (sounds) sounds->MakeButtonSound();
  RefreshValues();
}

std::string SettingsScreen::valueText(Row row) {
  Engine& e = engine();
  switch (row) {
    case Row::Music: return percent(e, readSetting(e, player_settings::kMusicVolume));
    case Row::Effects: return percent(e, readSetting(e, player_settings::kEffectsVolume));
    case Row::Steering: return percent(e, readSetting(e, player_settings::kSteeringSensitivity));
    case Row::Language: {
      const int32_t chosen = readSetting(e, player_settings::kLanguage);
      // A choice of 4 shows as "Français". For -1 the stored choice has no code, so deviceLanguage
      // below goes on to the device's own language.
      if (chosen >= 0) return std::string(languageOwnName(chosen));
      // The language the device's own would give, as the game's rules pick it.
      const int32_t device = languageIndexOf(systemLanguageOf(deviceLanguage(e)));
      return formatText(translate(e, "settings_device_language"), {languageOwnName(device)});
    }
    case Row::RenderScale: {
      const int32_t scale = readSetting(e, player_settings::kRenderScale);
      // A scale under 50 is not shown as a number: 75 would read as a percentage, 0 as automatic.
      return scale >= 50 ? percent(e, scale) : translate(e, "settings_automatic");
    }
    case Row::SpeedEffects:
      // The setting holds reduced motion while the row names the speed effects, so the words are
      // swapped: a stored 1 reads as off.
      return translate(e, readSetting(e, player_settings::kReducedMotion) == 1 ? "settings_off" : "settings_on");
    case Row::Ghost:
      return translate(e, readSetting(e, player_settings::kGhostRider) == 1 ? "settings_on" : "settings_off");
  }
  return {};
}

void SettingsScreen::RefreshValues() {
  // The texts must stand in the order of Row: values[3] gets the language. The second bound keeps
  // the cast inside the enum if there are more texts than rows.
  for (size_t i = 0; i < values.size() && i < static_cast<size_t>(kRows); ++i) {
    if (Text* t = values[i].get()) t->text = valueText(static_cast<Row>(i));
  }
}

}  // namespace vt
