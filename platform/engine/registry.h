#pragma once
// What one engine keeps one of: the game's single instances, the records a
// scene keeps (a traffic line), the configuration read at start-up, the
// services. Two engines in one process (tests) share none of it; nothing of a
// game lives in a process-wide variable.
//
// Entries are keyed by type. An owned entry lives until the engine goes,
// after its objects are destroyed; entries go in the reverse of the order
// they were made in, so one made from another outlives it never.

#include <atomic>
#include <cstdint>
#include <utility>
#include <vector>

namespace vt {

class Registry {
 public:
  Registry() = default;
  Registry(const Registry&) = delete;
  Registry& operator=(const Registry&) = delete;
  ~Registry() { clear(); }

  // The engine's one T, made with T() at first use.
  template <class T>
  T& get() {
    if (T* found = find<T>()) return *found;
    return emplace<T>();
  }

  // The engine's one T; null when none was made.
  template <class T>
  T* find() const {
    const uint32_t index = indexOf<T>();
    return index < entries_.size() ? static_cast<T*>(entries_[index].object) : nullptr;
  }

  // Makes the engine's one T, in place of the one there was.
  template <class T, class... Args>
  T& emplace(Args&&... args) {
    const uint32_t index = indexOf<T>();
    if (index >= entries_.size()) entries_.resize(index + 1);
    drop(index);  // the old one goes before the new one is made
    T* made = new T(std::forward<Args>(args)...);
    entries_[index] = Entry{made, [](void* p) { delete static_cast<T*>(p); }};
    order_.push_back(index);
    return *made;
  }

  // Where the registered T is kept, for a T that lives elsewhere (a component
  // on a kept object): null until one registers. The place stays put for the
  // engine's life, so a caller may hold on to it.
  template <class T>
  T*& instance() {
    return get<InstancePlace<T>>().pointer;
  }
  template <class T>
  T* instance() const {
    const InstancePlace<T>* place = find<InstancePlace<T>>();
    return place ? place->pointer : nullptr;
  }

  // Destroys every entry, newest first.
  void clear() {
    while (!order_.empty()) {
      const uint32_t index = order_.back();
      order_.pop_back();
      Entry entry = std::exchange(entries_[index], Entry{});
      entry.destroy(entry.object);
    }
  }

 private:
  struct Entry {
    void* object = nullptr;
    void (*destroy)(void*) = nullptr;
  };
  template <class T>
  struct InstancePlace {
    T* pointer = nullptr;
  };

  // Every type asked for gets a small number of its own, the same in every
  // engine, so a lookup is an index and never a search.
  static uint32_t nextIndex() {
    static std::atomic<uint32_t> next{0};
    return next++;
  }
  template <class T>
  static uint32_t indexOf() {
    static const uint32_t index = nextIndex();
    return index;
  }

  void drop(uint32_t index) {
    Entry entry = std::exchange(entries_[index], Entry{});
    if (!entry.object) return;
    std::erase(order_, index);
    entry.destroy(entry.object);
  }

  std::vector<Entry> entries_;
  std::vector<uint32_t> order_;  // indices of entries_, in the order they were made
};

}  // namespace vt
