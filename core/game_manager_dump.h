#pragma once

namespace vt {

class Engine;

// Adds the game manager's state to the engine's dump, at the top level:
// gameState and typeGame by name, coin, carIndexNow, bgIndexNow, and the two
// unlock tables as arrays of [key, value] pairs in table order (a JSON object
// would lose that order, and the order is the file's). Nothing is added while
// no manager is registered. The app calls this once.
void registerGameManagerDump(Engine& engine);

}  // namespace vt
