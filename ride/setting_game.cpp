/*
 * Asks the engine, at start, to keep this object across loads.
 */
#include "ride/setting_game.h"

namespace vt {

void SettingGame::Start() { engine().keepAcrossLoads(gameObject()); }

}  // namespace vt
