/*
 * Builds the settings overlay as one hidden panel: a card with two full-size pages, the settings
 * rows and the list of controls, of which only the first starts active. The builders create the
 * objects and record those the SettingsScreen component works with in its fields, while clicks and
 * "back" reach its methods through onScreen. The tables at the top decide names, labels and order.
 * Rows are built before the focus holder is set up, because it starts on a button they create.
 */
#include "scenes/settings_panel.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "platform/ui/back_handler.h"
#include "platform/ui/focus_holder.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_button.h"
#include "scenes/ui_builder.h"
#include "screens/settings_screen.h"

namespace vt {

namespace {

using Row = SettingsScreen::Row;

constexpr glm::vec2 kCard{1100.0f, 660.0f};
constexpr float kNarrowCard = 0.62f;  // 1100 units to 682 of the upright canvas's 720
// Seven rows between the title and the two buttons at the card's foot.
constexpr float kRowsTop = 92.0f;
// The seventh row starts at 92 + 66 * 6 = 488 and ends at 544, which leaves 18 units above the
// buttons, whose top edge is at 660 - 22 - 76 = 562.
constexpr float kRowStep = 66.0f;
constexpr float kRowHeight = 56.0f;
constexpr float kFont = 32.0f;

struct RowLook {
  Row row;
  const char* name;  // of its buttons: <name>Less, <name>More, and of its value, <name>Value
  const char* label;
};
// In order from top to bottom on the page. The length is fixed by SettingsScreen::kRows, so a new
// row needs its entry here too: a missing one would leave null names, from which buildRows cannot
// make a string.
constexpr std::array<RowLook, SettingsScreen::kRows> kRowLooks{{
    {Row::Music, "settingsMusic", "settings_music"},
    {Row::Effects, "settingsEffects", "settings_effects"},
    {Row::Steering, "settingsSteering", "settings_steering"},
    {Row::Language, "settingsLanguage", "settings_language"},
    {Row::RenderScale, "settingsRenderScale", "settings_render_scale"},
    {Row::SpeedEffects, "settingsSpeedEffects", "settings_speed_effects"},
    {Row::Ghost, "settingsGhost", "settings_ghost"},
}};

// What each input does, as the game reads it, action by action.
struct Binding {
  const char* action;
  const char* how;
};
struct InputLook {
  const char* tab;  // the tab's button name
  const char* label;
  std::vector<Binding> bindings;
};

// The order counts: an input's position here is the index its tab passes to ChooseInput, and also
// its place in controlsTabs and controlsLists. buildControls works out the tabs' places for
// exactly four inputs.
std::vector<InputLook> inputLooks() {
  return {
      {"controlsKeys",
       "controls_keys",
       {{"controls_accelerate", "bind_keys_accelerate"},
        {"controls_steer", "bind_keys_steer"},
        {"controls_pause", "bind_keys_pause"},
        {"controls_menus", "bind_keys_menus"},
        {"controls_ride_again", "bind_keys_ride_again"},
        {"controls_sound", "bind_keys_sound"},
        {"controls_daily_ride", "bind_keys_daily_ride"},
        {"controls_fullscreen", "bind_keys_fullscreen"}}},
      {"controlsMouse",
       "controls_mouse",
       {{"controls_accelerate", "bind_mouse_accelerate"},
        {"controls_steer", "bind_mouse_steer"},
        {"controls_menus", "bind_mouse_menus"}}},
      {"controlsPad",
       "controls_pad",
       {{"controls_accelerate", "bind_pad_accelerate"},
        {"controls_steer", "bind_pad_steer"},
        {"controls_pause", "bind_pad_pause"},
        {"controls_menus", "bind_pad_menus"},
        {"controls_ride_again", "bind_pad_ride_again"},
        {"controls_daily_ride", "bind_pad_daily_ride"}}},
      {"controlsTouch",
       "controls_touch",
       {{"controls_accelerate", "bind_touch_accelerate"},
        {"controls_steer", "bind_touch_steer"},
        {"controls_pause", "bind_touch_pause"},
        {"controls_menus", "bind_touch_menus"}}},
  };
}

// Wraps a call on the screen as a click or "back" listener. The reference is resolved when the
// listener runs, not when it is made, so a listener that outlives the screen does nothing.
template <class F>
std::function<void()> onScreen(Ref<SettingsScreen> screen, F f) {
  return [screen, f] {
    if (SettingsScreen* s = screen.get()) f(*s);
  };
}

Text& pageTitle(Engine& e, GameObject& page, const char* name, const char* key) {
  Text& t = uiLabel(e, name, page, {0.5f, 0.0f}, {0.0f, 14.0f}, {1000.0f, 70.0f}, key, 48.0f);
  t.colour = ui_colour::kGold;
  return t;
}

void buildRows(Engine& e, GameObject& page, SettingsScreen& screen, Ref<SettingsScreen> self) {
  // Sized before the loop because the texts are stored by the row's own number, not appended. Each
  // Row value must therefore be below kRows.
  screen.values.resize(SettingsScreen::kRows);
  for (size_t i = 0; i < kRowLooks.size(); ++i) {
    const RowLook& look = kRowLooks[i];
    const float y = kRowsTop + kRowStep * static_cast<float>(i);
    const std::string name = look.name;
    uiLabel(e, name + "Label", page, {0.0f, 0.0f}, {40.0f, y}, {416.0f, kRowHeight}, look.label, kFont,
            TextAlign::MiddleLeft);
    const Row row = look.row;
    // The value has the most room: a device's language reads "Device: " and its name.
    uiButton(e, name + "Less", page, {1.0f, 0.0f}, {-556.0f, y}, {72.0f, kRowHeight}, ui_colour::kPlain,
             "arrow_previous", 36.0f, onScreen(self, [row](SettingsScreen& s) { s.Step(row, -1); }));
    // From the right edge inwards: the More button covers 40 to 112, the value 124 to 544 and the
    // Less button 556 to 628, with 12 units between them. On a card 1100 wide, Less starts at 472,
    // just clear of the label, which ends at 456.
    Text& value = uiText(e, name + "Value", page, {1.0f, 0.0f}, {-124.0f, y}, {420.0f, kRowHeight}, "", kFont);
    // Indexed by the row and not by i, so the table can be reordered without mixing up the values.
    screen.values[static_cast<size_t>(row)] = &value;
    Button& more = uiButton(e, name + "More", page, {1.0f, 0.0f}, {-40.0f, y}, {72.0f, kRowHeight}, ui_colour::kPlain,
                            "arrow_next", 36.0f, onScreen(self, [row](SettingsScreen& s) { s.Step(row, 1); }));
    // Kept as the place where keyboard focus starts when the panel shows.
    if (i == 0) screen.firstRowMore = &more;
  }
}

void buildControls(Engine& e, GameObject& page, SettingsScreen& screen, Ref<SettingsScreen> self) {
  const std::vector<InputLook> inputs = inputLooks();
  constexpr float kTabWidth = 240.0f, kTabGap = 12.0f;
  // Centre of the first tab, measured from the page's middle. Four tabs of 240 and three gaps of
  // 12 take 996 units, so the centres lie at -378, -126, 126 and 378.
  const float tabsLeft = -0.5f * (kTabWidth * 4 + kTabGap * 3) + 0.5f * kTabWidth;
  for (size_t i = 0; i < inputs.size(); ++i) {
    const InputLook& input = inputs[i];
    const auto index = static_cast<int32_t>(i);
    Button& tab =
        uiButton(e, input.tab, page, {0.5f, 0.0f}, {tabsLeft + (kTabWidth + kTabGap) * static_cast<float>(i), 96.0f},
                 {kTabWidth, 64.0f}, ui_colour::kPlain, input.label, 30.0f,
                 onScreen(self, [index](SettingsScreen& s) { s.ChooseInput(index); }));
    // The tab's background image is kept rather than the button. Its list is added in the same
    // pass, so both vectors share one index.
    screen.controlsTabs.push_back(tab.gameObject().getComponent<Image>());

    GameObject& list =
        uiObject(e, std::string(input.tab) + "List", page, {0.5f, 0.0f}, {0.0f, 176.0f}, {1000.0f, 380.0f});
    // Rows 54 apart, closer when more of them would reach the button below the list.
    const float step = std::min(54.0f, 380.0f / static_cast<float>(input.bindings.size()));
    // Never more than the step, so lines cannot overlap. The eight key bindings get a step of 380
    // / 8 = 47.5 and the same height; up to seven lines keep 54 and 50.
    const float height = std::min(50.0f, step);
    for (size_t k = 0; k < input.bindings.size(); ++k) {
      const float y = step * static_cast<float>(k);
      // Numbered within its tab, as in controlsKeys0Action and controlsKeys0How, which keeps the
      // names distinct across the four lists.
      const std::string line = std::string(input.tab) + std::to_string(k);
      uiLabel(e, line + "Action", list, {0.0f, 0.0f}, {0.0f, y}, {360.0f, height}, input.bindings[k].action, 30.0f,
              TextAlign::MiddleLeft)
          .colour = ui_colour::kGold;
      // The second column starts 20 units after the first one ends and fills the list's width: 380
      // + 620 = 1000.
      uiLabel(e, line + "How", list, {0.0f, 0.0f}, {380.0f, y}, {620.0f, height}, input.bindings[k].how, 30.0f,
              TextAlign::MiddleLeft);
    }
    screen.controlsLists.push_back(&list);
  }
}

}  // namespace

SettingsScreen& buildSettingsPanel(Engine& e, GameObject& canvas, Button& opener) {
  GameObject& panel = uiLayer(e, "Settings", canvas, ui_colour::kDim);
  SettingsScreen& screen = panel.addComponent<SettingsScreen>();
  const Ref<SettingsScreen> self(&screen);
  screen.panel = &panel;
  screen.btSettings = &opener;
  // The opener lies outside the panel, so it can still be pressed while the panel is inactive.
  opener.addListener(onScreen(self, [](SettingsScreen& s) { s.Open(); }));
  panel.addComponent<BackHandler>().onBack = onScreen(self, [](SettingsScreen& s) { s.Close(); });

  // Opaque: the menu's title and buttons would show through the rows.
  Image& card = uiPanel(e, "SettingsCard", panel, {0.5f, 0.5f}, {0.0f, 0.0f}, kCard,
                        glm::vec4(glm::vec3(ui_colour::kCard), 1.0f));
  // Upright, the whole card shrinks to the canvas's width (its texts stay
  // above 18 px at 720 px across).
  card.gameObject().addComponent<NarrowPin>(kNarrowCanvas, glm::vec2(0.5f), glm::vec2(0.0f), kCard, 1.0f, kNarrowCard);

  // Alpha 0 gives the page no image of its own, so the card behind serves as the background for
  // both pages.
  GameObject& settings = uiLayer(e, "SettingsPage", card.gameObject(), glm::vec4(0.0f));
  screen.settingsPage = &settings;
  pageTitle(e, settings, "SettingsTitle", "settings_title");
  buildRows(e, settings, screen, self);
  uiButton(e, "settingsControls", settings, {0.5f, 1.0f}, {-200.0f, -22.0f}, {360.0f, 76.0f}, ui_colour::kPlain,
           "settings_controls", 32.0f, onScreen(self, [](SettingsScreen& s) { s.ShowControls(); }));
  uiButton(e, "settingsDone", settings, {0.5f, 1.0f}, {200.0f, -22.0f}, {360.0f, 76.0f}, ui_colour::kGo,
           "settings_done", 32.0f, onScreen(self, [](SettingsScreen& s) { s.Close(); }));

  GameObject& controls = uiLayer(e, "ControlsPage", card.gameObject(), glm::vec4(0.0f));
  screen.controlsPage = &controls;
  pageTitle(e, controls, "ControlsTitle", "controls_title");
  buildControls(e, controls, screen, self);
  uiButton(e, "controlsBack", controls, {0.5f, 1.0f}, {0.0f, -22.0f}, {360.0f, 76.0f}, ui_colour::kGo, "settings_back",
           32.0f, onScreen(self, [](SettingsScreen& s) { s.BackFromControls(); }));
  // Asked before the panel's own: "back" on the controls goes to the settings.
  controls.addComponent<BackHandler>().onBack = onScreen(self, [](SettingsScreen& s) { s.BackFromControls(); });
  // Both pages fill the same card and would lie over each other, so the controls stay inactive
  // until they are asked for.
  controls.setActive(false);

  // While it shows, the keys stay on its rows and pages, above any card below.
  panel.addComponent<FocusHolder>().first = screen.firstRowMore.get();
  panel.setActive(false);
  return screen;
}

}  // namespace vt
