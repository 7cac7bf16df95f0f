#pragma once

#include <future>

namespace vt {

// Whether this build can start threads. A browser page built without
// pthreads has only the thread it runs on: there std::thread throws and
// std::async(std::launch::async, ...) never finishes.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kHaveThreads = false;
#else
inline constexpr bool kHaveThreads = true;
#endif

// The launch policy for work that may run beside its caller: on a thread of
// its own where there are threads, else on the caller's, at the first get().
inline constexpr std::launch kAlongside = kHaveThreads ? std::launch::async : std::launch::deferred;

}  // namespace vt
