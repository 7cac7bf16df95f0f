#pragma once

namespace vt {

class Engine;

// Registers every scene the game knows by name.
void registerAllScenes(Engine& engine);

}  // namespace vt
