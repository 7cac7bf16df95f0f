/*
 * Changes an object's own state and tells the engine, which keeps lists by name, tag and
 * visibility. Visibility is cached per object and pushed down the tree on a change, so reading it
 * walks no parents.
 */
#include "platform/engine/game_object.h"

#include "platform/engine/engine.h"

namespace vt {

GameObject::GameObject(Engine& engine, ObjectId id, std::string name)
    : engine_(engine), id_(id), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::setName(std::string name) {
  if (name == name_) return;
  name_ = std::move(name);
  engine_.objectRenamed(*this);
}

void GameObject::setTag(std::string tag) {
  if (tag == tag_) return;
  tag_ = std::move(tag);
  engine_.objectRetagged(*this);
}

bool GameObject::inDump() const {
  // One object left out anywhere on the way to the root leaves this one out too.
  for (const GameObject* o = this; o; o = o->transform_.parent() ? &o->transform_.parent()->gameObject() : nullptr) {
    if (!o->inDump_) return false;
  }
  return true;
}

void GameObject::setActive(bool active) {
  if (active == active_) return;
  active_ = active;
  // Must come first: activeInHierarchy below reads what it works out. Under a hidden parent the
  // object stays hidden, and objectActivated is not called.
  refreshShown();
  if (active) {
    if (activeInHierarchy()) engine_.objectActivated(*this);
  } else {
    engine_.objectDeactivated(*this);
  }
}

void GameObject::refreshShown() {
  const Transform* parent = transform_.parent();
  const bool shown = active_ && (!parent || parent->gameObject().shown_);
  // What is below follows this one alone: unchanged, it is right already.
  if (shown == shown_) return;
  // The engine is told while shown_ still holds the old value, and before the children change.
  engine_.shownChanged(*this, shown);
  shown_ = shown;
  for (Transform* child : transform_.children()) child->gameObject().refreshShown();
}

void GameObject::addComponentUntyped(std::unique_ptr<Component> component, TypeKey type, uint32_t hooks) {
  component->object_ = this;
  component->typeKey_ = type;
  component->hooks_ = hooks;
  // Taken before the move below empties the pointer.
  Component& c = *component;
  if (components_.empty()) components_.reserve(3);  // as Transform's children
  components_.push_back(std::move(component));
  engine_.componentAdded(*this, c);
}

void GameObject::markPhysicsBody() {
  if (hasPhysicsBody_) return;
  hasPhysicsBody_ = true;
  transform_.countListeners(1);
}

void GameObject::watchMoves(MoveWatcher* watcher) {
  // Counted with the bodies, so that a move above walks down to it.
  if (watcher && !moveWatcher_) transform_.countListeners(1);
  // Replacing one watcher with another changes no count; only the first and the last do.
  if (!watcher && moveWatcher_) transform_.countListeners(-1);
  moveWatcher_ = watcher;
}

}  // namespace vt
