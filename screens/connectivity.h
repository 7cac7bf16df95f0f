#pragma once

#include <functional>

namespace vt {

class Engine;

// One plain request to the build's connectivity address: `done` learns on
// the frame loop whether the device is online. Nothing happens without an
// HTTP service.
void probeConnection(Engine& engine, std::function<void(bool ok)> done);

}  // namespace vt
