#pragma once

namespace vt {

class Engine;
class GameObject;
class MenuEndGameScript;
struct Prefab;
struct UiSprites;

// The ride screen's own panels, wired into `screen`: the first rides'
// tutorial, the results that come up after the crash, the waiting overlay
// and the game-over panel with its actions.
// `ratePopup` is the template of the rate request.
void buildEndGameScreen(Engine& e, GameObject& canvas, MenuEndGameScript& screen, const UiSprites& icons,
                        const Prefab& ratePopup);

}  // namespace vt
