#pragma once
// Handles to objects and components that outlive a frame. They read empty once
// their target is destroyed: an object id is a slot index plus the slot's
// generation, which the engine bumps when the slot is freed.

#include <cstdint>

namespace vt {

class Engine;
class GameObject;

struct ObjectId {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 is never a live generation: the id is empty
  explicit operator bool() const { return generation != 0; }
  bool operator==(const ObjectId&) const = default;
};

class ObjectRef {
 public:
  ObjectRef() = default;
  ObjectRef(GameObject* object);  // NOLINT: a pointer converts to its handle
  GameObject* get() const;        // inline, in engine.h: it is read on every use
  GameObject* operator->() const { return get(); }
  GameObject& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  ObjectId id() const { return id_; }
  bool operator==(const ObjectRef& o) const { return id_ == o.id_; }

 private:
  const Engine* engine_ = nullptr;
  ObjectId id_;
};

// A component reached through its object's handle, so it reads empty with it.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* component);  // NOLINT: a pointer converts to its handle
  T* get() const { return object_ ? component_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  GameObject* object() const { return object_.get(); }

 private:
  ObjectRef object_;
  T* component_ = nullptr;
};

}  // namespace vt
