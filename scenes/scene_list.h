#pragma once

#include <memory>

namespace vt {

class Engine;
struct Content;

// Registers every scene the game knows by name.
void registerAllScenes(Engine& engine, std::shared_ptr<const Content> content);

}  // namespace vt
