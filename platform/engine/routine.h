#pragma once
// Timed routines as C++20 coroutines:
//
//   Routine MotobicleScript::UpdateBonus(float t) {
//     co_await seconds(t);
//     startRoutine(WaitBonus(0.5f));
//   }
//
// A routine runs as soon as it is started, up to its first wait. Waits count
// game time, so they stand still while the time scale is 0.

#include <cstdint>
#include <exception>

// libc++ 13 (the web build's) has the coroutine types only as experimental.
#if __has_include(<coroutine>)
#include <coroutine>
namespace vt::co {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace vt::co
#else
#include <experimental/coroutine>
namespace vt::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace vt::co
#endif

namespace vt {

enum class RoutineWait : uint8_t { None, Seconds, NextFrame, EndOfFrame };

class Routine {
 public:
  struct promise_type {
    RoutineWait wait = RoutineWait::None;
    float waitSeconds = 0.0f;

    Routine get_return_object() { return Routine(co::coroutine_handle<promise_type>::from_promise(*this)); }
    co::suspend_always initial_suspend() noexcept { return {}; }
    co::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = co::coroutine_handle<promise_type>;

  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
  Routine& operator=(Routine&&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }
  // The engine takes the coroutine over when the routine is started.
  Handle release() {
    Handle h = handle_;
    handle_ = nullptr;
    return h;
  }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_;
};

struct RoutineAwaiter {
  RoutineWait wait;
  float secondsToWait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = wait;
    h.promise().waitSeconds = secondsToWait;
  }
  void await_resume() const noexcept {}
};

// Wait `t` seconds of game time.
inline RoutineAwaiter seconds(float t) { return {RoutineWait::Seconds, t}; }
// Wait until after the next frame's updates.
inline RoutineAwaiter nextFrame() { return {RoutineWait::NextFrame, 0.0f}; }
// Wait until the end of this frame, after it is drawn.
inline RoutineAwaiter endOfFrame() { return {RoutineWait::EndOfFrame, 0.0f}; }

struct RoutineHandle {
  uint64_t id = 0;  // 0: no routine
  explicit operator bool() const { return id != 0; }
};

}  // namespace vt
