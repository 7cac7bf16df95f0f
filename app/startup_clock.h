#pragma once

#include <chrono>

namespace vt {

// Milliseconds since the program started: since its static objects were made,
// which is after the dynamic loader has done its work.
double millisecondsSinceStart();

}  // namespace vt
