#pragma once
// Rigid bodies, box colliders and contact reports for one scene.
//
// Bodies are of three kinds: static colliders (no rigid body), kinematic
// rigid bodies and dynamic rigid bodies. Contact events follow these rules:
// - a trigger event needs a rigid body on at least one side (kinematic counts);
// - a collision event needs a dynamic rigid body on at least one side;
// - two static colliders never raise anything;
// - a pair is reported once when it begins touching, however many boxes of
//   the two objects touch; it can begin again after it has stopped.
// A body that is disabled or removed ends its contacts silently.
//
// The same calls in the same order give the same results, bit for bit.
// Calls with an empty or stale id do nothing; queries on it give zero, false
// or the identity pose.

#include <memory>
#include <span>

#include "platform/physics/physics_types.h"

namespace vt::physics {

class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  BodyId add(const BodyDesc& desc);
  void remove(BodyId id);
  // Frees what the body simulates with and leaves it an empty id that only
  // remove() takes. Its slot is not reused until then, so bodies made later
  // are numbered as they would have been: contacts of one step are reported
  // in the order of their bodies' numbers.
  void release(BodyId id);
  bool contains(BodyId id) const;  // false for a released body

  // A disabled body keeps its settings but leaves the simulation.
  void setEnabled(BodyId id, bool enabled);
  bool isEnabled(BodyId id) const;

  // A teleport for any kind of body; velocities are kept.
  void setPose(BodyId id, const glm::vec3& position, const glm::quat& rotation);
  // A move from where the body stands: setPose, except that a body made with
  // sweepMoves stops just inside the first static solid it would pass
  // through on the way.
  void moveTo(BodyId id, const glm::vec3& position, const glm::quat& rotation);
  Pose pose(BodyId id) const;

  bool hasRigidbody(BodyId id) const;
  bool isKinematic(BodyId id) const;
  bool isDynamic(BodyId id) const;  // a rigid body that is not kinematic

  // Rigid-body settings; ignored for static colliders.
  void setUseGravity(BodyId id, bool useGravity);
  void setKinematic(BodyId id, bool kinematic);
  // kFreeze* bits in world axes. Freezing also stops motion along those axes.
  void setConstraints(BodyId id, uint8_t freezePosition, uint8_t freezeRotation);
  void setMass(BodyId id, float mass);  // clamped to a small positive minimum
  float mass(BodyId id) const;

  glm::vec3 velocity(BodyId id) const;
  void setVelocity(BodyId id, const glm::vec3& v);
  glm::vec3 angularVelocity(BodyId id) const;  // radians per second, world axes
  void setAngularVelocity(BodyId id, const glm::vec3& w);
  // Through the centre of mass; dynamic bodies only. A Force is gathered and
  // acts during the next step only.
  void addForce(BodyId id, const glm::vec3& force, ForceMode mode = ForceMode::Force);
  // World axes; dynamic bodies only, and only about their free axes. A Force
  // torque acts during the next step only.
  void addTorque(BodyId id, const glm::vec3& torque, ForceMode mode = ForceMode::Force);

  void setGravity(const glm::vec3& g);
  glm::vec3 gravity() const;

  // Exactly one step of `dt` seconds; the caller owns the fixed-step loop.
  void step(float dt);
  // Collision detection alone, at the poses the bodies have now: no time
  // passes and nothing moves. Bodies placed since the last step are seen
  // touching at once instead of at the next step.
  void detectContacts();
  // The contacts that began at the last step or detection; valid until the next.
  std::span<const ContactEvent> contactsBegun() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace vt::physics
