#pragma once
// Counts heap allocations made by the whole program, for the benchmarks and
// the game's --stats, which report allocations per frame. It replaces the
// global operator new, so include it in exactly one file of a program. A
// relaxed increment per allocation is cheap enough to leave in the game.

#include <atomic>
#include <cstdlib>
#include <new>

namespace vt {
inline std::atomic<long> allocations{0};  // stays 0 in sanitizer builds
}

// These replace the global operators, so malloc and free pair up here.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
// Sanitizer builds keep their own allocator, which checks every pairing.
#if !defined(__SANITIZE_ADDRESS__)
void* operator new(std::size_t size) {
  vt::allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  vt::allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
#endif
