#pragma once

namespace vt {

class Engine;

// "Demo": a small scene of engine features (not the game), for the runner's
// tests and as an example of a scene builder.
inline constexpr const char* kDemoScene = "Demo";
void registerDemoScene(Engine& engine);

}  // namespace vt
