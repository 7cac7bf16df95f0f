#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/object_ref.h"

namespace vt {

class GameObject;

// The table an ObjectId indexes: a slot's object and its generation, which
// goes up when the object is freed, so that every handle to it reads empty.
// Each use of a handle reads it (ObjectRef::get, Engine::resolve), so it is
// inline here, apart from the rest of the engine's bookkeeping.
class ObjectSlots {
 public:
  struct Slot {
    GameObject* object = nullptr;
    uint32_t generation = 1;  // never 0, the generation of the empty id
  };

  GameObject* resolve(ObjectId id) const {
    if (!id || id.index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
  }

  void reserve(size_t count) { slots_.reserve(count); }
  // A slot for an object about to be made, a freed one first.
  uint32_t claim() {
    if (free_.empty()) {
      slots_.emplace_back();
      return static_cast<uint32_t>(slots_.size() - 1);
    }
    const uint32_t index = free_.back();
    free_.pop_back();
    return index;
  }
  // Its object is gone: the ids of it read empty from now on.
  void release(uint32_t index) {
    Slot& slot = slots_[index];
    slot.object = nullptr;
    if (++slot.generation == 0) slot.generation = 1;
    free_.push_back(index);
  }
  Slot& operator[](uint32_t index) { return slots_[index]; }
  std::vector<Slot>::iterator begin() { return slots_.begin(); }
  std::vector<Slot>::iterator end() { return slots_.end(); }

 private:
  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
};

}  // namespace vt
