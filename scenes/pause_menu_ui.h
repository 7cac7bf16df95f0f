#pragma once

namespace vt {

class Engine;
class GameObject;
class Button;
class MenuPauseScript;

// The pause panel with resume, replay and home, wired into `menu` with the
// head-up display's `pause` button. The panel starts hidden; its animator's
// "show" plays it in and out.
void buildPauseMenu(Engine& e, GameObject& canvas, MenuPauseScript& menu, Button& pause);

}  // namespace vt
