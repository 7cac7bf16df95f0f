#pragma once

namespace vt {

class Engine;
class GameObject;
class MenuPauseScript;

// The ride's pause button (top left) and the pause panel with resume, replay
// and home, wired into `menu`. The panel starts hidden; its animator's "show"
// plays it in and out.
void buildPauseMenu(Engine& e, GameObject& canvas, MenuPauseScript& menu);

}  // namespace vt
