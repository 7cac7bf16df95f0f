#include "platform/engine/transform.h"

#include <algorithm>
#include <string_view>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"

namespace vt {

namespace {

// Apart from moved(), which would otherwise save every register the queue's
// growth needs on each move, body or none: most moves reach no body.
[[gnu::noinline]] void queueForPhysics(GameObject& owner) {
  // A body is made by the physics, which is there from then on.
  owner.engine().physics()->movedBodies.push_back(owner.id());
}

}  // namespace

// Needs only the parent's matrix, so this transform's own may stay stale. With a parent at (10, 0,
// 0), turned 90 degrees about y and at scale 1, local (0, 0, 1) gives world (11, 0, 0).
glm::vec3 Transform::positionBelowParent() const {
  return glm::vec3(parent_->localToWorld() * glm::vec4(localPosition_, 1.0f));
}

glm::vec3 Transform::positionInParent(const glm::vec3& p) const {
  return glm::vec3(glm::inverse(parent_->localToWorld()) * glm::vec4(p, 1.0f));
}

// The world rotation is parent times local, so the inverse of the parent's goes on the left.
// Normalizing keeps rounding error from growing over repeated turns.
glm::quat Transform::localRotationFor(const glm::quat& q) const {
  return glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

void Transform::setPosition(const glm::vec3& p) {
  localPosition_ = localPositionFor(p);
  localChanged();
}

glm::quat Transform::rotationBelowParent() const {
  if (worldStale_) updateWorld();
  return worldRotation_;
}

void Transform::setRotation(const glm::quat& q) {
  localRotation_ = localRotationFor(q);
  localChanged();
}

void Transform::setPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
  // The parent's kept values stay valid: only this subtree moves.
  localPosition_ = localPositionFor(p);
  localRotation_ = localRotationFor(q);
  localChanged();
}

glm::vec3 Transform::eulerAngles() const { return quatToEuler(rotation()); }
void Transform::setEulerAngles(const glm::vec3& degrees) { setRotation(eulerToQuat(degrees)); }

const glm::mat4& Transform::localToWorld() const {
  if (worldStale_) updateWorld();
  return world_;
}

void Transform::updateWorld() const {
  if (localStale_) {
    // Acts on a point from right to left: scale, then rotation, then translation.
    local_ = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
             glm::scale(glm::mat4(1.0f), localScale_);
    localStale_ = false;
  }
  if (parent_) {
    // localToWorld refreshes a stale parent before this transform is marked fresh, so that nothing
    // fresh lies below a stale one; moved relies on it to skip subtrees.
    world_ = parent_->localToWorld() * local_;
    worldRotation_ = parent_->rotation() * localRotation_;
  } else {
    world_ = local_;
    worldRotation_ = localRotation_;
  }
  worldStale_ = false;
}

void Transform::setLocalPosition(const glm::vec3& p) {
  localPosition_ = p;
  localChanged();
}

void Transform::setLocalRotation(const glm::quat& q) {
  localRotation_ = glm::normalize(q);
  localChanged();
}

void Transform::setLocalScale(const glm::vec3& s) {
  localScale_ = s;
  localChanged();
}

void Transform::setLocalEulerAngles(const glm::vec3& degrees) { setLocalRotation(eulerToQuat(degrees)); }

void Transform::translate(const glm::vec3& delta) { setPosition(position() + rotation() * delta); }

void Transform::rotate(const glm::vec3& degrees) {
  // Multiplying on the right turns about the object's own axes; on the left it would turn about
  // the parent's.
  localRotation_ = glm::normalize(localRotation_ * eulerToQuat(degrees));
  localChanged();
}

void Transform::lookAt(const glm::vec3& target, const glm::vec3& up) {
  setRotation(lookRotation(target - position(), up));
}

void Transform::setParent(Transform* parent, bool keepWorld) {
  if (parent == parent_) return;
  // The world placement is read only when it is to be kept.
  glm::vec3 worldPos(0.0f);
  glm::quat worldRot(1, 0, 0, 0);
  if (keepWorld) {
    // Has to be read while the old parent is still linked, since both values are derived through
    // it.
    worldPos = position();
    worldRot = rotation();
  }
  if (parent_) {
    std::erase(parent_->children_, this);
    if (listenersBelow_) parent_->countListeners(-static_cast<int>(listenersBelow_));
  }
  parent_ = parent;
  if (parent_) {
    // Three fit the allocator's smallest block, which one alone takes too:
    // most parents get two or three, each a move of the list saved.
    if (parent_->children_.empty()) parent_->children_.reserve(3);
    parent_->children_.push_back(this);
    if (listenersBelow_) parent_->countListeners(static_cast<int>(listenersBelow_));
  }
  owner_.refreshShown();
  if (keepWorld) {
    // Local position and rotation are worked out against the new parent. The local scale stays as
    // it is, so under a parent of scale 2 a child of scale 1 doubles in size.
    setPositionAndRotation(worldPos, worldRot);
  } else {
    // The local values did not change, so the kept local matrix stays valid and only the world
    // values go stale.
    moved();
  }
}

int Transform::siblingIndex() const {
  if (!parent_) return 0;
  const auto& siblings = parent_->children_;
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::setSiblingIndex(int index) {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  const int last = static_cast<int>(siblings.size()) - 1;
  const int from = siblingIndex();
  const int to = std::clamp(index, 0, last);
  if (from < to) {
    // Moving A to index 2 in A B C D turns the range A B C into B C A, giving B C A D.
    std::rotate(siblings.begin() + from, siblings.begin() + from + 1, siblings.begin() + to + 1);
  } else if (to < from) {
    // Moving D to index 1 in A B C D turns the range B C D into D B C, giving A D B C.
    std::rotate(siblings.begin() + to, siblings.begin() + from, siblings.begin() + from + 1);
  }
}

Transform* Transform::find(std::string_view childName) const {
  for (Transform* child : children_) {
    if (child->gameObject().name() == childName) return child;
  }
  return nullptr;
}

void Transform::moved() {
  const bool wasStale = worldStale_;
  worldStale_ = true;
  const bool body = owner_.hasPhysicsBody();
  if (body && !owner_.physicsQueued_) {  // once between steps
    owner_.physicsQueued_ = true;
    queueForPhysics(owner_);
  }
  MoveWatcher* watcher = owner_.moveWatcher_;
  if (watcher) watcher->objectMoved(owner_);
  // Below a stale transform every one is stale already: only bodies and
  // watched objects there need telling. A car moved each frame skips its
  // dozens of parts here.
  if (wasStale && listenersBelow_ == (body ? 1u : 0u) + (watcher ? 1u : 0u)) return;
  for (Transform* child : children_) {
    if (!child->worldStale_ || child->listenersBelow_ > 0) child->moved();
  }
}

void Transform::countListeners(int delta) {
  for (Transform* t = this; t; t = t->parent_)
    t->listenersBelow_ = static_cast<uint32_t>(static_cast<int>(t->listenersBelow_) + delta);
}

}  // namespace vt
