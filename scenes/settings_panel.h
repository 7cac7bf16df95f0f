#pragma once

namespace vt {

class Button;
class Engine;
class GameObject;
class SettingsScreen;

// The settings screen over the main menu's canvas, hidden until `opener`
// (the menu's button) is pressed. Built last, so it lies above the menu's
// cards and its "back" answers first.
SettingsScreen& buildSettingsPanel(Engine& engine, GameObject& canvas, Button& opener);

}  // namespace vt
