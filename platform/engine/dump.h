#pragma once

#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace vt {

class Engine;

// A JSON snapshot of a running game: frame, time, timeScale, scene and every
// object with its components' public fields. Sections added by the layers
// above (the preferences, the game manager's state) go at the top level.
using DumpSection = std::function<void(const Engine&, nlohmann::json&)>;

// Sections are registered on the engine (Engine::addDumpSection).
nlohmann::json dumpEngine(const Engine& engine);

}  // namespace vt
