#pragma once

#include <functional>

namespace vt {

class Engine;

// One plain request to the build's connectivity address, answered within its
// `connectivityTimeout`: `done` learns on the frame loop whether the device
// is online. The address may be empty (none set): the service then answers
// as its backend decides. Nothing happens without an HTTP service.
void probeConnection(Engine& engine, std::function<void(bool ok)> done);

}  // namespace vt
