#pragma once

#include <optional>

#include <glm/glm.hpp>

#include "platform/engine/component.h"
#include "platform/engine/field_list.h"
#include "platform/physics/physics_types.h"

namespace vt {

using ForceMode = physics::ForceMode;

// A physics body on its object. Settings made before the body exists (in a
// builder) are taken when it is made at the next fixed step.
class Rigidbody final : public Component {
  VT_COMPONENT(Rigidbody)
 public:
  Rigidbody(float mass = 1.0f, bool useGravity = true, bool isKinematic = false, uint8_t freezePosition = 0,
            uint8_t freezeRotation = 0);

  float mass() const { return mass_; }
  void setMass(float m);
  bool useGravity() const { return useGravity_; }
  void setUseGravity(bool on);
  bool isKinematic() const { return isKinematic_; }
  void setKinematic(bool on);
  uint8_t freezePosition() const { return freezePosition_; }
  uint8_t freezeRotation() const { return freezeRotation_; }
  void setConstraints(uint8_t freezePosition, uint8_t freezeRotation);
  void releaseConstraints() { setConstraints(0, 0); }
  // Moves set through the transform are swept against static solids (see
  // physics::BodyDesc::sweepMoves). Read when the body is made.
  bool sweepMoves() const { return sweepMoves_; }
  void setSweepMoves(bool on) { sweepMoves_ = on; }

  glm::vec3 velocity() const;
  void setVelocity(const glm::vec3& v);
  glm::vec3 angularVelocity() const;
  void setAngularVelocity(const glm::vec3& w);
  // A Force acts over the next fixed step; an Impulse at once.
  void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
  // Turns the body about its centre of mass, world axes, with the same modes.
  void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);

  static constexpr Field kFields[] = {VT_FIELD(mass), VT_FIELD(useGravity), VT_FIELD(isKinematic), VT_FIELD(velocity)};

  void Awake() override;

 private:
  float mass_;
  bool useGravity_;
  bool isKinematic_;
  uint8_t freezePosition_;
  uint8_t freezeRotation_;
  bool sweepMoves_ = false;
  // Forces and velocities asked for before the body exists wait for it.
  glm::vec3 pendingForce_{0.0f};
  glm::vec3 pendingImpulse_{0.0f};
  glm::vec3 pendingTorque_{0.0f};
  glm::vec3 pendingTorqueImpulse_{0.0f};
  std::optional<glm::vec3> pendingVelocity_;
  std::optional<glm::vec3> pendingAngularVelocity_;
  friend class PhysicsBridge;
};

// A box collider; several on one object make one compound body.
class BoxCollider final : public Component {
  VT_COMPONENT(BoxCollider)
 public:
  BoxCollider(glm::vec3 center = glm::vec3(0.0f), glm::vec3 size = glm::vec3(1.0f), bool isTrigger = false)
      : center(center), size(size), isTrigger(isTrigger) {}
  void Awake() override;

  glm::vec3 center;
  glm::vec3 size;
  bool isTrigger;
  static constexpr Field kFields[] = {VT_FIELD(center), VT_FIELD(size), VT_FIELD(isTrigger)};
};

}  // namespace vt
