#pragma once

#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace vt {

class GameObject;

// Placement of an object: local position, rotation and scale relative to its
// parent, with ordered children. The world matrix and rotation are kept once
// computed, until this transform or one above it changes.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return owner_; }

  // World space.
  glm::vec3 position() const { return parent_ ? positionBelowParent() : localPosition_; }
  void setPosition(const glm::vec3& p);
  glm::quat rotation() const { return parent_ ? rotationBelowParent() : localRotation_; }
  void setRotation(const glm::quat& q);
  // Both at once, with one notification: what setPosition then setRotation give.
  void setPositionAndRotation(const glm::vec3& p, const glm::quat& q);
  glm::vec3 eulerAngles() const;  // degrees, each in [0, 360)
  void setEulerAngles(const glm::vec3& degrees);
  const glm::mat4& localToWorld() const;

  // Parent space.
  const glm::vec3& localPosition() const { return localPosition_; }
  void setLocalPosition(const glm::vec3& p);
  const glm::quat& localRotation() const { return localRotation_; }
  void setLocalRotation(const glm::quat& q);
  const glm::vec3& localScale() const { return localScale_; }
  void setLocalScale(const glm::vec3& s);
  void setLocalEulerAngles(const glm::vec3& degrees);

  // Moves by `delta` expressed in this object's own axes.
  void translate(const glm::vec3& delta);
  // Turns by Euler angles (degrees) about this object's own axes.
  void rotate(const glm::vec3& degrees);
  // Turns so that the forward axis (+z) points at `target`.
  void lookAt(const glm::vec3& target, const glm::vec3& up = {0, 1, 0});

  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

  Transform* parent() const { return parent_; }
  // Keeps the world placement when `keepWorld` is true, else the local one.
  // The object becomes the parent's last child.
  void setParent(Transform* parent, bool keepWorld = true);
  const std::vector<Transform*>& children() const { return children_; }
  // Place among the parent's children; 0 for an object without a parent.
  // The UI draws children in this order, later on top.
  int siblingIndex() const;
  // Moves to `index` (clamped) among the siblings; the others keep their order.
  void setSiblingIndex(int index);
  Transform* find(std::string_view childName) const;  // direct children only
  // Objects in this subtree that a move must reach, this one included:
  // those with a physics body or a move watcher.
  uint32_t listenersBelow() const { return listenersBelow_; }

 private:
  friend class Engine;
  friend class GameObject;
  // This subtree's world pose changed: its kept values go stale, the objects
  // in it with a physics body are queued for the next step, and those
  // watched are told.
  void moved();
  // Its own local values changed: the kept local matrix too.
  void localChanged() {
    localStale_ = true;
    moved();
  }
  void updateWorld() const;
  glm::vec3 positionBelowParent() const;
  glm::quat rotationBelowParent() const;
  // The local values that put this transform at world `p` and `q`. A root's
  // local position is its world one: most moved objects are roots (cars),
  // which then skip the call.
  glm::vec3 localPositionFor(const glm::vec3& p) const { return parent_ ? positionInParent(p) : p; }
  glm::vec3 positionInParent(const glm::vec3& p) const;
  glm::quat localRotationFor(const glm::quat& q) const;
  // Adds to the count of listeners of this transform and those above it.
  void countListeners(int delta);

  GameObject& owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1, 0, 0, 0};
  glm::vec3 localScale_{1.0f};
  // A move tells nothing to a subtree without a body or a watcher whose
  // kept values are stale already.
  uint32_t listenersBelow_ = 0;
  // Stale implies that every transform below is stale too.
  mutable bool worldStale_ = true;
  // The local matrix is kept apart: a part carried by a moving parent (a
  // wheel, an exhaust) keeps its own while its world one changes each frame.
  mutable bool localStale_ = true;
  mutable glm::mat4 local_{1.0f};
  mutable glm::quat worldRotation_{1, 0, 0, 0};
  mutable glm::mat4 world_{1.0f};
};

}  // namespace vt
