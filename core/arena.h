#pragma once
// A monotonic arena and the allocator that draws from it, for containers
// that are built once, read and dropped together (a parsed save file).
// Allocation bumps a pointer through a caller's buffer, then through blocks
// from the heap; nothing is freed before the arena goes. A default-made
// allocator, with no arena, is the plain heap's.
//
// Written out here because one of the game's toolchains (libc++ 13, the web
// build's) has no <memory_resource>.

#include <cstddef>
#include <map>
#include <memory>
#include <new>
#include <set>
#include <vector>

namespace vt {

class Arena {
 public:
  Arena(std::byte* buffer, std::size_t size) : next_(buffer), left_(size) {}
  Arena(const Arena&) = delete;
  Arena& operator=(const Arena&) = delete;
  ~Arena();

  void* allocate(std::size_t bytes, std::size_t alignment);

 private:
  struct Block {
    Block* previous;
  };
  std::byte* next_;
  std::size_t left_;
  Block* blocks_ = nullptr;       // the heap's blocks, newest first
  std::size_t nextBlock_ = 4096;  // doubles with each block
};

template <class T>
class ArenaAllocator {
 public:
  using value_type = T;

  ArenaAllocator() noexcept = default;
  ArenaAllocator(Arena* arena) noexcept : arena_(arena) {}  // NOLINT: converts like a memory resource
  template <class U>
  ArenaAllocator(const ArenaAllocator<U>& other) noexcept : arena_(other.arena()) {}

  T* allocate(std::size_t n) {
    if (n > std::size_t(-1) / sizeof(T)) throw std::bad_array_new_length();
    if (!arena_) return std::allocator<T>().allocate(n);
    return static_cast<T*>(arena_->allocate(n * sizeof(T), alignof(T)));
  }
  void deallocate(T* p, std::size_t n) noexcept {
    if (!arena_) std::allocator<T>().deallocate(p, n);
  }

  Arena* arena() const noexcept { return arena_; }
  template <class U>
  bool operator==(const ArenaAllocator<U>& other) const noexcept {
    return arena_ == other.arena();
  }

 private:
  Arena* arena_ = nullptr;
};

template <class T>
using ArenaVector = std::vector<T, ArenaAllocator<T>>;
template <class K, class V, class Less = std::less<K>>
using ArenaMap = std::map<K, V, Less, ArenaAllocator<std::pair<const K, V>>>;
template <class K, class Less = std::less<K>>
using ArenaSet = std::set<K, Less, ArenaAllocator<K>>;

}  // namespace vt
