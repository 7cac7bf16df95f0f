#pragma once

#include <memory>

namespace vt {

class Engine;
struct Content;

inline constexpr const char* kSceneBegin = "Begin";

// "Begin", the main menu and the first scene a player sees: the long-lived
// objects are made here.
void registerBeginScene(Engine& engine, std::shared_ptr<const Content> content);

}  // namespace vt
