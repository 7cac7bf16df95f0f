#pragma once

#include <cstddef>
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
  static constexpr uint32_t kAbsent = UINT32_MAX;  // the place of an entry that left

  void push(T* item) {
    item->*Place = static_cast<uint32_t>(items_.size());
    items_.push_back(item);
  }

  void remove(T* item) {
    vacate(item);
    compactIfSparse();
  }

  // Leaves without closing up, so a walk by index stays valid; the owner
  // calls compactIfSparse once the walk is over.
  void vacate(T* item) {
    items_[item->*Place] = nullptr;
    item->*Place = kAbsent;
    ++holes_;
  }
  // Drops the empties at the end, so an insertOrdered of the newest entry
  // stops at once: where old entries stay and new ones come and go (the coins
  // a ride leaves behind, and the ones it picks up), the end fills with
  // empties long before half the list is empty. Not during a walk by index.
  void dropTrailingHoles() {
    while (!items_.empty() && !items_.back()) {
      items_.pop_back();
      --holes_;
    }
  }
  void compactIfSparse() {
    if (holes_ * 2 > items_.size()) compact();
  }
  // Only for an item that was pushed at least once.
  bool holds(const T* item) const { return item->*Place != kAbsent; }

  // Puts `item` among entries kept sorted by `before` (a renamed object among
  // its namesakes by age, a component shown again among the others by wake
  // order), at index `from` or later, without closing up; returns its index
  // (the entries from there on move up by one). Empties tell no order, so
  // `from` is how a caller that knows more keeps it.
  template <class Less>
  size_t insertOrdered(T* item, Less before, size_t from = 0) {
    size_t at = items_.size();
    while (at > from && (!items_[at - 1] || before(item, items_[at - 1]))) --at;
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(at), item);
    for (size_t i = at; i < items_.size(); ++i) {
      if (items_[i]) items_[i]->*Place = static_cast<uint32_t>(i);
    }
    return at;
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
