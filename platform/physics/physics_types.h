#pragma once
// Plain data at the interface of the physics world. Nothing here knows the
// engine's objects: a body carries an opaque `user` value that the caller maps
// back to its own object when a contact is reported.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace vt::physics {

// A body is a slot index plus the slot's generation; removing the body bumps
// the generation, so an old id reads as absent instead of reaching a new body.
struct BodyId {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 is never a live generation: the id is empty
  explicit operator bool() const { return generation != 0; }
  bool operator==(const BodyId&) const = default;
};

// Bits of BodyDesc::freezePosition and freezeRotation (world axes).
inline constexpr uint8_t kFreezeX = 1;
inline constexpr uint8_t kFreezeY = 2;
inline constexpr uint8_t kFreezeZ = 4;
inline constexpr uint8_t kFreezeAll = kFreezeX | kFreezeY | kFreezeZ;

// An axis-aligned box in the object's own frame, before the object's scale.
struct BoxShape {
  glm::vec3 center{0.0f};
  glm::vec3 size{1.0f};
  bool isTrigger = false;  // reports overlaps, never pushes anything
};

struct BodyDesc {
  uint64_t user = 0;  // handed back in contact events
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 scale{1.0f};        // applies to the boxes' centres and sizes
  std::vector<BoxShape> boxes;  // may be empty: a rigid body without collider

  // Without a rigid body the object is a static collider; it still moves
  // when its pose is set, but nothing else moves it.
  bool hasRigidbody = false;
  float mass = 1.0f;
  bool useGravity = true;
  bool isKinematic = false;    // moved only by its pose, pushes dynamic bodies
  uint8_t freezePosition = 0;  // kFreeze* bits
  uint8_t freezeRotation = 0;
  // Moves (PhysicsWorld::moveTo) longer than the body's own size are swept
  // against static solids and stop just inside the first one they would
  // carry the body out past, so no move takes the body through a wall
  // without a contact.
  bool sweepMoves = false;
};

enum class ForceMode {
  Force,    // acts over the next fixed step: impulse = force * step
  Impulse,  // changes the momentum at once
};

struct Pose {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// Two bodies that touch at this step and did not at the previous one.
// `isTrigger` is true when a trigger box of either side is in the pair; an
// object with both kinds of box may raise one of each against the same body.
struct ContactEvent {
  uint64_t userA = 0;
  uint64_t userB = 0;
  bool isTrigger = false;
};

}  // namespace vt::physics
