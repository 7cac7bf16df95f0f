#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/field_list.h"

namespace vt {

class Button;
class Image;
class Text;

// The player's settings, over the main menu: the music and effects volumes
// (under the one sound switch), steering sensitivity, the language, the
// render scale, the speed effects and the ghost of the best ride, each stepped with a pair of arrows
// and kept at once in a key of its own; and a page of the controls, one
// input at a time. Pointers, touch, the keys and a pad all drive it: it is
// made of buttons, and "back" leaves the controls page, then the screen.
class SettingsScreen final : public Component {
  VT_COMPONENT(SettingsScreen)
 public:
  enum class Row : uint8_t { Music, Effects, Steering, Language, RenderScale, SpeedEffects, Ghost };
  static constexpr int kRows = 7;
  enum class Input : uint8_t { Keys, Mouse, Pad, Touch };
  static constexpr int kInputs = 4;

  ObjectRef panel;                       // the whole screen with its dimming layer
  ObjectRef settingsPage;                // the rows
  ObjectRef controlsPage;                // the controls, one input at a time
  Ref<Button> btSettings;                // the menu's button: the focus goes back to it
  Ref<Button> firstRowMore;              // where the focus starts on the settings page
  std::vector<Ref<Text>> values;         // by Row
  std::vector<ObjectRef> controlsLists;  // by Input
  std::vector<Ref<Image>> controlsTabs;  // by Input
  int32_t shownInput = 0;

  void Open();
  void Close();
  void ShowControls();
  void ShowSettings();
  // The controls page's back button and "back": the button sound, then the settings.
  void BackFromControls();
  // A tab: the button sound, then that input's list.
  void ChooseInput(int32_t input);
  void ShowInput(int32_t input);
  // One step of a row's value: +1 the right arrow, -1 the left one.
  void Step(Row row, int direction);
  // Writes every row's value in the current language.
  void RefreshValues();

 private:
  std::string valueText(Row row);

 public:
  static constexpr Field kFields[] = {VT_FIELD(panel), VT_FIELD(controlsPage), VT_FIELD(shownInput)};
};

}  // namespace vt
