#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/move_watcher.h"
#include "platform/engine/object_ref.h"
#include "platform/engine/slot_list.h"
#include "platform/engine/transform.h"

namespace vt {

class Engine;

// A scene object: name, tag, active flag, placement and the components it owns.
// Made only by the engine (Engine::createObject, Engine::instantiate).
class GameObject {
 public:
  GameObject(Engine& engine, ObjectId id, std::string name);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  Engine& engine() const { return engine_; }
  ObjectId id() const { return id_; }

  const std::string& name() const { return name_; }
  void setName(std::string name);
  static constexpr std::string_view kUntagged = "Untagged";  // the tag of a new object
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag);
  bool compareTag(std::string_view t) const { return tag_ == t; }
  // The tag contains `word`: kinds of things are told apart by a word in their tag.
  bool tagContains(std::string_view word) const { return tag_.find(word) != std::string::npos; }

  // Shown or hidden. Hiding stops the routines of this object and its children.
  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const { return shown_; }
  void setActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  // Adds a component; on an object that is already awake its Awake runs now.
  template <class T, class... Args>
  T& addComponent(Args&&... args);
  template <class T>
  T* getComponent() const;
  template <class T>
  T* getComponentInChildren() const;  // this object first, then its descendants
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Kept when another scene loads.
  bool keptAcrossLoads() const { return keepAcrossLoads_; }
  int sceneIndex() const { return sceneIndex_; }

  bool destroyPending() const { return destroyPending_; }

  // Left out of the dump with everything below it: for what only shows
  // something and takes no part in the game (the ghost of a past ride), so a
  // ride dumps the same with it or without it.
  void leaveOutOfDump() { inDump_ = false; }
  bool inDump() const;

  // Set while the object carries a collider or a rigid body; it stays set.
  bool hasPhysicsBody() const { return hasPhysicsBody_; }
  void markPhysicsBody();

  // Tells `watcher` of every change of this object's world pose as it
  // happens, whether this object or one above it moved; null stops it. One
  // watcher an object, which must outlive the watch or the object.
  void watchMoves(MoveWatcher* watcher);

  // Engine bookkeeping.
  uint64_t creationSequence() const { return sequence_; }

 private:
  friend class Engine;
  friend class PhysicsHooks;
  friend class Transform;
  void addComponentUntyped(std::unique_ptr<Component> component, TypeKey type, uint32_t hooks);
  // Works out shown_ again for this subtree, after its flag or its parent changed.
  void refreshShown();

  Engine& engine_;
  ObjectId id_;
  uint64_t sequence_ = 0;
  // Its places in the engine's lists, so that it leaves them in constant time.
  uint32_t orderPlace_ = 0;
  uint32_t namePlace_ = 0;
  uint32_t tagPlace_ = 0;
  // The engine's lists of its name and of its tag (never erased).
  SlotList<GameObject, &GameObject::namePlace_>* nameBucket_ = nullptr;
  SlotList<GameObject, &GameObject::tagPlace_>* tagBucket_ = nullptr;
  std::string name_;
  std::string tag_{kUntagged};
  bool active_ = true;
  bool shown_ = true;  // active, and so is every object above it
  bool keepAcrossLoads_ = false;
  bool inDump_ = true;
  bool destroyPending_ = false;
  bool born_ = false;           // Awake may run (the builder that made it has finished)
  bool allAwake_ = true;        // every component it has has woken
  bool physicsQueued_ = false;  // on the physics' list of moved bodies (PhysicsHooks)
  bool freezeQueued_ = false;   // to freeze at the end of the frame
  bool freezing_ = false;       // its destroy leaves it frozen
  int sceneIndex_ = 0;
  Transform transform_;
  bool hasPhysicsBody_ = false;
  MoveWatcher* moveWatcher_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T, class... Args>
T& GameObject::addComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>);
  auto owned = std::make_unique<T>(std::forward<Args>(args)...);
  T& ref = *owned;
  addComponentUntyped(std::move(owned), typeKeyOf<T>(), hookMaskOf<T>());
  return ref;
}

template <class T>
T* GameObject::getComponent() const {
  if constexpr (std::is_final_v<T>) {
    // Nothing derives from T: its key alone says it, without a cast.
    for (const auto& c : components_) {
      if (c->typeKey() == typeKeyOf<T>()) return static_cast<T*>(c.get());
    }
  } else {
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
  }
  return nullptr;
}

template <class T>
T* GameObject::getComponentInChildren() const {
  if (T* t = getComponent<T>()) return t;
  for (Transform* child : transform_.children()) {
    if (T* t = child->gameObject().getComponentInChildren<T>()) return t;
  }
  return nullptr;
}

template <class T>
Ref<T>::Ref(T* component) : object_(component ? &component->gameObject() : nullptr), component_(component) {}

inline Transform& Component::transform() const { return object_->transform(); }
inline Engine& Component::engine() const { return object_->engine(); }

}  // namespace vt
