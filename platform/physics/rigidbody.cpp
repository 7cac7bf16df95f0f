/*
 * Passes a component's rigid-body settings, velocities and forces to the physics world, or holds
 * them while its object has no body there. Settings are written to the component's own fields in
 * either case; velocities and forces go to the pending fields only when there is no body. The body
 * is looked up afresh on each use, so no id is kept here that could go stale.
 */
#include "platform/physics/rigidbody.h"

#include "platform/engine/engine.h"
#include "platform/physics/physics_bridge.h"
#include "platform/physics/physics_world.h"

namespace vt {

namespace {

// A null result means the object has no body yet: id is then empty, and callers keep to their own
// fields.
physics::PhysicsWorld* worldWithBody(const Component& c, physics::BodyId& id) {
  PhysicsBridge& bridge = PhysicsBridge::of(c.engine());
  id = bridge.bodyOf(c.gameObject());
  return id ? &bridge.world() : nullptr;
}

}  // namespace

Rigidbody::Rigidbody(float mass, bool useGravity, bool isKinematic, uint8_t freezePosition, uint8_t freezeRotation)
    : mass_(mass),
      useGravity_(useGravity),
      isKinematic_(isKinematic),
      freezePosition_(freezePosition),
      freezeRotation_(freezeRotation) {}

void Rigidbody::Awake() {
  gameObject().markPhysicsBody();
  PhysicsBridge::of(engine()).bodyChanged(gameObject());
}

void Rigidbody::setMass(float m) {
  // Stored as given, while the world clamps its copy: after setMass(0), mass() reads 0 but an
  // existing body simulates with a small positive mass.
  mass_ = m;
  physics::BodyId id;
  if (auto* w = worldWithBody(*this, id)) w->setMass(id, m);
}

void Rigidbody::setUseGravity(bool on) {
  useGravity_ = on;
  physics::BodyId id;
  if (auto* w = worldWithBody(*this, id)) w->setUseGravity(id, on);
}

void Rigidbody::setKinematic(bool on) {
  isKinematic_ = on;
  physics::BodyId id;
  if (auto* w = worldWithBody(*this, id)) w->setKinematic(id, on);
}

void Rigidbody::setConstraints(uint8_t freezePosition, uint8_t freezeRotation) {
  freezePosition_ = freezePosition;
  freezeRotation_ = freezeRotation;
  physics::BodyId id;
  if (auto* w = worldWithBody(*this, id)) w->setConstraints(id, freezePosition, freezeRotation);
}

glm::vec3 Rigidbody::velocity() const {
  physics::BodyId id;
  auto* w = worldWithBody(*this, id);
  return w ? w->velocity(id) : pendingVelocity_.value_or(glm::vec3(0.0f));
}

void Rigidbody::setVelocity(const glm::vec3& v) {
  physics::BodyId id;
  if (auto* w = worldWithBody(*this, id)) {
    w->setVelocity(id, v);
  } else {
    // A later call replaces the earlier one, unlike forces, which add up.
    pendingVelocity_ = v;
  }
}

glm::vec3 Rigidbody::angularVelocity() const {
  physics::BodyId id;
  auto* w = worldWithBody(*this, id);
  return w ? w->angularVelocity(id) : pendingAngularVelocity_.value_or(glm::vec3(0.0f));
}

void Rigidbody::setAngularVelocity(const glm::vec3& v) {
  physics::BodyId id;
  if (auto* w = worldWithBody(*this, id)) {
    w->setAngularVelocity(id, v);
  } else {
    pendingAngularVelocity_ = v;
  }
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
  physics::BodyId id;
  if (auto* w = worldWithBody(*this, id)) {
    w->addForce(id, force, mode);
  } else if (mode == ForceMode::Force) {
    // Summed apart from impulses because a Force acts over a step and an Impulse at once; two
    // calls with (1, 0, 0) leave (2, 0, 0).
    pendingForce_ += force;
  } else {
    pendingImpulse_ += force;
  }
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
  physics::BodyId id;
  if (auto* w = worldWithBody(*this, id)) {
    w->addTorque(id, torque, mode);
  } else if (mode == ForceMode::Force) {
    pendingTorque_ += torque;
  } else {
    pendingTorqueImpulse_ += torque;
  }
}

// Announces the object just as Rigidbody does, since a static collider has no Rigidbody to do it.
void BoxCollider::Awake() {
  gameObject().markPhysicsBody();
  PhysicsBridge::of(engine()).bodyChanged(gameObject());
}

}  // namespace vt
