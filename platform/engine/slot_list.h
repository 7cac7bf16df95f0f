#pragma once

#include <cstdint>
#include <vector>

namespace vt {

// A list in insertion order from which an entry leaves in constant time: each
// entry keeps its own place in the list (the member `Place`), leaving empties
// it, and the list closes up once more than half of it is empty. Entries may
// be null while one iterates; the engine compacts only between passes.
template <class T, uint32_t T::*Place>
class SlotList {
 public:
  void push(T* item) {
    item->*Place = static_cast<uint32_t>(items_.size());
    items_.push_back(item);
  }

  void remove(T* item) {
    items_[item->*Place] = nullptr;
    if (++holes_ * 2 > items_.size()) compact();
  }

  // Puts `item` before the first entry that `before(item, entry)` holds for,
  // keeping the rest in order: for a list kept sorted by something other
  // than insertion (a rename moves an object among its namesakes).
  template <class Less>
  void insertSorted(T* item, Less before) {
    compact();
    size_t at = items_.size();
    while (at > 0 && before(item, items_[at - 1])) --at;
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(at), item);
    for (size_t i = at; i < items_.size(); ++i) items_[i]->*Place = static_cast<uint32_t>(i);
  }

  void compact() {
    if (holes_ == 0) return;
    size_t kept = 0;
    for (T* item : items_) {
      if (!item) continue;
      item->*Place = static_cast<uint32_t>(kept);
      items_[kept++] = item;
    }
    items_.resize(kept);
    holes_ = 0;
  }

  // Null where an entry left.
  size_t size() const { return items_.size(); }
  T* operator[](size_t i) const { return items_[i]; }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  void reserve(size_t n) { items_.reserve(n); }

 private:
  std::vector<T*> items_;
  size_t holes_ = 0;
};

}  // namespace vt
