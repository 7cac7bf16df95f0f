#pragma once

#include <memory>

namespace vt {

class Engine;
struct Content;

// Registers every scene the game knows by name.
void registerAllScenes(Engine& engine, std::shared_ptr<const Content> content);

// Everything a new engine needs before its first scene: the constants'
// settings, the dump sections, the scenes.
void setUpGame(Engine& engine, std::shared_ptr<const Content> content);

}  // namespace vt
