/*
 * Measures elapsed time as the gap between a steady-clock reading and one stored during static
 * initialisation.
 */
#include "app/startup_clock.h"

namespace vt {

namespace {
const std::chrono::steady_clock::time_point kProgramStart = std::chrono::steady_clock::now();
}

double millisecondsSinceStart() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kProgramStart).count();
}

}  // namespace vt
