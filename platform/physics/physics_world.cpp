#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/physics/box_mass.h"
#include "platform/physics/box_sweep.h"
#include "platform/physics/contact_tracker.h"
#include "platform/physics/sparse_dynamics_world.h"

#include <LinearMath/btAabbUtil2.h>

namespace vt::physics {
namespace {

btVector3 toBt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
btQuaternion toBt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
glm::vec3 toGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
glm::quat toGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

glm::vec3 freeAxes(uint8_t frozen) {
  return {(frozen & kFreezeX) ? 0.0f : 1.0f, (frozen & kFreezeY) ? 0.0f : 1.0f, (frozen & kFreezeZ) ? 0.0f : 1.0f};
}

constexpr float kMinMass = 1e-4f;
constexpr float kMinHalfExtent = 1e-4f;
// How far a swept move goes into the solid it meets, across its face: enough
// that this step's contacts see the two touch, well under any solid's
// thickness.
constexpr float kSweptPenetration = 0.05f;

enum class Kind : uint8_t { Static, Kinematic, Dynamic };

// Broadphase groups, one bit per (kind, trigger). A pair that could neither
// move anything nor raise an event is dropped before the narrow phase: this is
// what keeps thousands of static triggers cheap, and it also lets a kinematic
// body meet a static trigger, which the library's default groups would not.
enum Group : int {
  kDynamicSolid = 1 << 0,
  kDynamicTrigger = 1 << 1,
  kKinematicSolid = 1 << 2,
  kKinematicTrigger = 1 << 3,
  kStaticSolid = 1 << 4,
  kStaticTrigger = 1 << 5,
};
constexpr int kAnyDynamic = kDynamicSolid | kDynamicTrigger;
constexpr int kAnyKinematic = kKinematicSolid | kKinematicTrigger;
constexpr int kAnyGroup = (1 << 6) - 1;

int groupOf(Kind kind, bool trigger) {
  switch (kind) {
    case Kind::Dynamic: return trigger ? kDynamicTrigger : kDynamicSolid;
    case Kind::Kinematic: return trigger ? kKinematicTrigger : kKinematicSolid;
    case Kind::Static: break;
  }
  return trigger ? kStaticTrigger : kStaticSolid;
}

// Symmetric: a pairs with b exactly when b pairs with a.
int maskOf(int group) {
  switch (group) {
    case kKinematicSolid: return kAnyDynamic | kKinematicTrigger | kStaticTrigger;
    case kStaticSolid: return kAnyDynamic | kKinematicTrigger;
    case kStaticTrigger: return kAnyDynamic | kAnyKinematic;
    default: return kAnyGroup;
  }
}

bool raisesEvent(Kind a, Kind b, bool trigger) {
  if (trigger) return a != Kind::Static || b != Kind::Static;
  return a == Kind::Dynamic || b == Kind::Dynamic;
}

// The boxes of one object that share a trigger flag, as one collision object.
struct Part {
  std::vector<std::unique_ptr<btBoxShape>> children;  // of `shape` when it is a compound
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCollisionObject> object;  // empty when the object has no such boxes
  glm::vec3 offset{0.0f};                     // the shape's origin in the object's frame
  bool isTrigger = false;
  bool hasBoxes = false;
  // The size of its bounds in its own frame: the shape never changes, and a
  // swept move asks for it every frame.
  glm::vec3 ownExtent{0.0f};
  // A static single box keeps the rotation it was last placed at, with the
  // half size of its bounds and its offset turned by it: a move that does not
  // turn it (traffic driving on) only shifts them.
  bool boundsKept = false;
  glm::quat boundsRotation{1.0f, 0.0f, 0.0f, 0.0f};
  btVector3 boundsExtent{0.0f, 0.0f, 0.0f};
  glm::vec3 turnedOffset{0.0f};
};

Part makePart(const std::vector<BoxShape>& boxes, const glm::vec3& scale, bool trigger) {
  Part part;
  part.isTrigger = trigger;
  part.hasBoxes = !boxes.empty();
  auto halfExtents = [&](const BoxShape& b) {
    return toBt(glm::max(glm::abs(b.size * scale) * 0.5f, glm::vec3(kMinHalfExtent)));
  };
  if (boxes.empty()) {
    part.shape = std::make_unique<btEmptyShape>();
  } else if (boxes.size() == 1) {
    part.offset = boxes[0].center * scale;
    part.shape = std::make_unique<btBoxShape>(halfExtents(boxes[0]));
  } else {
    // The origin sits at the centroid so that, for a rigid body, it is also
    // the centre of mass the solver turns about.
    part.offset = boxMass(boxes, scale).centroid;
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(boxes.size()));
    for (const BoxShape& b : boxes) {
      auto child = std::make_unique<btBoxShape>(halfExtents(b));
      btTransform local(btQuaternion::getIdentity(), toBt(b.center * scale - part.offset));
      compound->addChildShape(local, child.get());
      part.children.push_back(std::move(child));
    }
    part.shape = std::move(compound);
  }
  btVector3 lo, hi;
  part.shape->getAabb(btTransform::getIdentity(), lo, hi);
  part.ownExtent = toGlm(hi - lo);
  return part;
}

// A box of a collision object where it stands.
OrientedBox orientedBox(const btBoxShape& box, const btTransform& at) {
  OrientedBox b;
  const btVector3& o = at.getOrigin();
  b.centre = {o.x(), o.y(), o.z()};
  const btMatrix3x3& basis = at.getBasis();
  for (int i = 0; i < 3; ++i) b.axes[i] = {basis[0][i], basis[1][i], basis[2][i]};
  const btVector3 half = box.getHalfExtentsWithMargin();
  b.half = {half.x(), half.y(), half.z()};
  return b;
}

// Calls `visit` with each box of a shape and where it stands.
template <typename Visit>
void forEachBox(const btCollisionShape& shape, const btTransform& at, Visit&& visit) {
  if (shape.getShapeType() == BOX_SHAPE_PROXYTYPE) {
    visit(static_cast<const btBoxShape&>(shape), at);
  } else if (shape.getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
    const auto& compound = static_cast<const btCompoundShape&>(shape);
    for (int i = 0; i < compound.getNumChildShapes(); ++i) {
      forEachBox(*compound.getChildShape(i), at * compound.getChildTransform(i), visit);
    }
  }
}

bool touching(const OrientedBox& a, const OrientedBox& b) { return sweepBox(a, glm::dvec3(0.0), b).has_value(); }

// Whether a box that ends a move along `line` at `end` reaches out past the
// far face of `wall`, across the face the move crosses most for the wall's
// thickness there (a barrier's side, a car's back).
bool comesOutPast(const OrientedBox& end, const glm::dvec3& line, const OrientedBox& wall) {
  int crossed = 0;
  double most = -1.0;
  for (int i = 0; i < 3; ++i) {
    const double share = std::abs(glm::dot(line, wall.axes[i])) / wall.half[i];
    if (share > most) {
      most = share;
      crossed = i;
    }
  }
  const glm::dvec3 across = glm::dot(line, wall.axes[crossed]) < 0.0 ? -wall.axes[crossed] : wall.axes[crossed];
  const double lead = glm::dot(end.centre, across) + 0.5 * thicknessAlong(end, across);
  return lead > glm::dot(wall.centre, across) + wall.half[crossed];
}

// The static solids whose bounds meet a swept move's bounds.
struct StaticSolidsNear final : btBroadphaseAabbCallback {
  bool process(const btBroadphaseProxy* proxy) override {
    if (proxy->m_collisionFilterGroup == kStaticSolid) {
      found.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    return true;
  }
  std::vector<const btCollisionObject*> found;
};

struct Body {
  uint32_t generation = 1;
  bool alive = false;
  bool released = false;  // holds nothing but its slot, until removed
  bool enabled = true;
  Kind kind = Kind::Static;
  uint64_t user = 0;
  // Solid boxes when there are any, else the trigger boxes.
  Part primary;
  // The trigger boxes of an object that also has solid ones; it follows the
  // primary part and never takes part in the solver.
  Part secondary;
  btRigidBody* rigid = nullptr;  // primary.object when the object has a rigid body
  glm::vec3 unitInertia{1.0f / 6.0f};
  float mass = 1.0f;
  bool useGravity = true;
  uint8_t freezePosition = 0;
  uint8_t freezeRotation = 0;
  bool sweepMoves = false;
  // Where the body stood after the last step, which every move until the
  // next step is swept from: moves are pushed once a frame, and a frame's
  // move alone may start too close to a solid for the cast to see it.
  Pose stepPose;
  uint64_t stepPoseOf = ~uint64_t{0};  // the step count stepPose belongs to
  // The rotation moveTo was last given, as given and normalised: traffic
  // moves without turning, and the same value normalises to the same result.
  // The identity they start at normalises to itself.
  glm::quat moveRotationIn{1.0f, 0.0f, 0.0f, 0.0f};
  glm::quat moveRotation{1.0f, 0.0f, 0.0f, 0.0f};
  // Its last move left it a static single box in the world, and nothing
  // else, turned as moveRotation says with its bounds kept: the next move
  // given the same rotation only shifts the box. Any turn or leaving the
  // world clears it.
  bool shifts = false;
};

btTransform partTransform(const Part& part, const glm::vec3& position, const glm::quat& rotation) {
  return btTransform(toBt(rotation), toBt(position + rotation * part.offset));
}

}  // namespace

struct PhysicsWorld::Impl {
  Impl() { world.setGravity(toBt(gravity)); }

  ~Impl() {
    for (Body& b : bodies) {
      if (b.alive && b.enabled) leaveWorld(b);
    }
  }

  Body* find(BodyId id) {
    Body* b = findSlot(id);
    return b && !b->released ? b : nullptr;
  }
  Body* findSlot(BodyId id) {
    if (id.generation == 0 || id.index >= bodies.size()) return nullptr;
    Body& b = bodies[id.index];
    return b.alive && b.generation == id.generation ? &b : nullptr;
  }

  // Mass, kind and constraint settings of a rigid body.
  void configureRigid(Body& b) {
    btRigidBody& rb = *b.rigid;
    if (b.kind == Kind::Kinematic) {
      rb.setMassProps(0, btVector3(0, 0, 0));  // infinitely heavy to the solver
    } else {
      rb.setMassProps(b.mass, toBt(b.unitInertia * b.mass));
    }
    // After setMassProps, which marks a zero mass as static.
    int flags =
        rb.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (b.kind == Kind::Kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    rb.setCollisionFlags(flags);

    rb.setLinearFactor(toBt(freeAxes(b.freezePosition)));
    rb.setAngularFactor(toBt(freeAxes(b.freezeRotation)));
    // The implicit gyroscopic term ignores the angular factor, so it would
    // leak spin into a frozen axis.
    int bodyFlags = b.freezeRotation ? 0 : BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY;
    if (!b.useGravity) bodyFlags |= BT_DISABLE_WORLD_GRAVITY;
    rb.setFlags(bodyFlags);
    rb.setGravity(b.useGravity ? toBt(gravity) : btVector3(0, 0, 0));
    rb.updateInertiaTensor();
  }

  void enterPart(Body& b, Part& part) {
    const int group = part.hasBoxes ? groupOf(b.kind, part.isTrigger) : 0;
    const int mask = part.hasBoxes ? maskOf(group) : 0;
    if (b.rigid && part.object.get() == b.rigid) {
      world.addRigidBody(b.rigid, group, mask);
      return;
    }
    if (b.kind == Kind::Static) {
      world.addCollisionObject(part.object.get(), group, mask);
      part.object->forceActivationState(ISLAND_SLEEPING);
    } else {
      world.addRider(part.object.get(), group, mask);
      part.object->forceActivationState(DISABLE_DEACTIVATION);
    }
  }

  void enterWorld(Body& b) {
    enterPart(b, b.primary);
    if (b.secondary.object) enterPart(b, b.secondary);
  }

  void leavePart(Body& b, Part& part) {
    if (b.rigid && part.object.get() == b.rigid) {
      world.removeRigidBody(b.rigid);
    } else if (b.kind == Kind::Static) {
      world.removeCollisionObject(part.object.get());
    } else {
      world.removeRider(part.object.get());
    }
  }

  void leaveWorld(Body& b) {
    if (b.secondary.object) leavePart(b, b.secondary);
    leavePart(b, b.primary);
  }

  // Leaving the world, as opposed to the world going away.
  void leave(Body& b, uint32_t index) {
    b.shifts = false;
    leaveWorld(b);
    tracker.forget(index);
  }

  // Bounds of a static single box as updateSingleAabb makes them, the same
  // values by the same steps, from the half size kept for its rotation.
  // Inline: it is most of a car's move, made once a frame for every car.
  [[gnu::always_inline]] void placeStaticBox(Part& part, const btVector3& origin) {
    const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
    btVector3 lo = origin - part.boundsExtent;
    btVector3 hi = origin + part.boundsExtent;
    lo -= threshold;
    hi += threshold;
    world.getBroadphase()->setAabb(part.object->getBroadphaseHandle(), lo, hi, world.getDispatcher());
  }

  // A static single box in the broadphase: the kind that keeps its bounds.
  static bool isStaticBox(const Body& b, const Part& part) {
    return b.kind == Kind::Static && part.hasBoxes && part.children.empty() && part.object->getBroadphaseHandle();
  }

  // Moved without turning: its basis and bounds' half size stay, and the
  // offset turned by the same rotation gives the same origin as turning it
  // anew.
  [[gnu::always_inline]] void shiftStaticBox(Part& part, const glm::vec3& position) {
    const btVector3 origin = toBt(position + part.turnedOffset);
    // Same start and end of the step: a teleport, not a sweep.
    part.object->getWorldTransform().setOrigin(origin);
    part.object->getInterpolationWorldTransform().setOrigin(origin);
    placeStaticBox(part, origin);
  }

  void placePart(Body& b, Part& part, const glm::vec3& position, const glm::quat& rotation) {
    if (part.boundsKept && part.boundsRotation == rotation && isStaticBox(b, part)) {
      shiftStaticBox(part, position);
      return;
    }
    placeTurned(b, part, position, rotation);
  }

  // Whether a body just placed at its move rotation can take the next move
  // at that rotation as a shift of its box (Body::shifts).
  static bool shiftsNext(const Body& b) {
    return !b.secondary.object && b.primary.boundsKept && b.primary.boundsRotation == b.moveRotation &&
           isStaticBox(b, b.primary);
  }

  // Out of line, so that the common move above stays short.
  [[gnu::noinline]] void placeTurned(Body& b, Part& part, const glm::vec3& position, const glm::quat& rotation) {
    b.shifts = false;
    const bool staticBox = isStaticBox(b, part);
    const btTransform t = partTransform(part, position, rotation);
    if (part.object.get() == b.rigid) {
      b.rigid->setCenterOfMassTransform(t);
    } else {
      part.object->setWorldTransform(t);
    }
    // Same start and end of the step: a teleport, not a sweep that would
    // give a kinematic body a velocity.
    part.object->setInterpolationWorldTransform(t);
    // Placed out of the world it keeps nothing: it may be turned there, and
    // what it kept would no longer match its basis once it is back.
    part.boundsKept = staticBox;
    if (staticBox) {
      auto& box = static_cast<const btBoxShape&>(*part.shape);
      btVector3 lo, hi;
      btTransformAabb(box.getHalfExtentsWithoutMargin(), box.getMargin(), btTransform(t.getBasis()), lo, hi);
      part.boundsExtent = hi;
      part.boundsRotation = rotation;
      part.turnedOffset = rotation * part.offset;
      placeStaticBox(part, t.getOrigin());
    } else if (b.kind == Kind::Static && part.object->getBroadphaseHandle()) {
      world.updateSingleAabb(part.object.get());
    }
  }

  void place(Body& b, const glm::vec3& position, const glm::quat& rotation) {
    if (b.primary.object) placePart(b, b.primary, position, rotation);
    if (b.secondary.object) placePart(b, b.secondary, position, rotation);
  }

  // Where a sweepMoves body moved to `to` stops: just inside the nearest
  // static solid the move would carry it into and out past its far face,
  // crossed by more than the body's own thickness across the face; at `to`
  // when there is none. Anything else (a graze, a slide along the floor, a
  // solid the end is still in, one it starts in) is left to the step's
  // contacts, so a car run into from behind is met where the frame left the
  // rider.
  glm::vec3 sweptPosition(const Body& b, const glm::vec3& to, const glm::quat& rotation) {
    const Part& part = b.primary;
    if (!part.hasBoxes || part.isTrigger || !b.enabled) return to;
    const Pose& from = b.stepPose;
    const glm::vec3 move = to - from.position;
    // A move within the body's own extent along each of its axes leaves the
    // start and end overlapping: nothing solid lies wholly between them, and
    // the step finds what the end touches.
    const glm::vec3 local = glm::inverse(from.rotation) * move;
    if (glm::all(glm::lessThanEqual(glm::abs(local), part.ownExtent))) return to;

    const btTransform start = partTransform(part, from.position, from.rotation);
    const btTransform end = partTransform(part, to, rotation);
    btVector3 startMin, startMax, endMin, endMax;
    part.shape->getAabb(start, startMin, startMax);
    part.shape->getAabb(end, endMin, endMax);
    startMin.setMin(endMin);
    startMax.setMax(endMax);
    nearSolids.found.clear();
    world.getBroadphase()->aabbTest(startMin, startMax, nearSolids);

    double fraction = 1.0;
    forEachBox(*part.shape, btTransform::getIdentity(), [&](const btBoxShape& box, const btTransform& inPart) {
      const OrientedBox first = orientedBox(box, start * inPart);
      const OrientedBox last = orientedBox(box, end * inPart);
      // Swept at its final turn: a frame turns the body by a few degrees.
      OrientedBox moving = last;
      moving.centre = first.centre;
      const glm::dvec3 line = last.centre - first.centre;
      for (const btCollisionObject* solid : nearSolids.found) {
        forEachBox(*solid->getCollisionShape(), solid->getWorldTransform(),
                   [&](const btBoxShape& solidBox, const btTransform& at) {
                     const OrientedBox wall = orientedBox(solidBox, at);
                     const std::optional<BoxSweepHit> hit = sweepBox(moving, line, wall);
                     if (!hit || hit->entry >= fraction || hit->exit < 0.0) return;
                     if (touching(first, wall)) return;
                     const double into = std::abs(glm::dot(hit->normal, line));
                     if (into <= thicknessAlong(moving, hit->normal)) return;
                     if (!comesOutPast(last, line, wall)) return;
                     fraction = std::min(fraction, std::max(hit->entry, 0.0) + kSweptPenetration / into);
                   });
      }
    });
    if (fraction >= 1.0) return to;
    return from.position + move * static_cast<float>(fraction);
  }

  // Out of line, so that the moves of bodies that do not sweep stay short.
  [[gnu::noinline]] void sweptMove(Body& b, const glm::vec3& position, const glm::quat& rotation) {
    if (b.stepPoseOf != steps) {
      b.stepPose = poseOf(b);
      b.stepPoseOf = steps;
    }
    place(b, sweptPosition(b, position, rotation), rotation);
  }

  Pose poseOf(const Body& b) const {
    const btTransform& t = b.primary.object->getWorldTransform();
    Pose p;
    p.rotation = toGlm(t.getRotation());
    p.position = toGlm(t.getOrigin()) - p.rotation * b.primary.offset;
    return p;
  }

  // Trigger boxes riding on a dynamic body follow where the solver put it.
  void followPrimaries() {
    const auto& moving = world.getNonStaticRigidBodies();
    for (int i = 0; i < moving.size(); ++i) {
      Body& b = bodies[static_cast<uint32_t>(moving[i]->getUserIndex())];
      if (!b.secondary.object || b.kind != Kind::Dynamic) continue;
      const Pose p = poseOf(b);
      const btTransform t = partTransform(b.secondary, p.position, p.rotation);
      b.secondary.object->setWorldTransform(t);
      b.secondary.object->setInterpolationWorldTransform(t);
    }
  }

  void gatherContacts() {
    tracker.beginStep();
    btDispatcher& dispatcher = *world.getDispatcher();
    const int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
      const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
      // Points stay in a manifold until the bodies part by more than a small
      // threshold, which keeps a resting contact from flickering.
      if (m->getNumContacts() == 0) continue;
      const btCollisionObject* a = m->getBody0();
      const btCollisionObject* b = m->getBody1();
      const auto ia = static_cast<uint32_t>(a->getUserIndex());
      const auto ib = static_cast<uint32_t>(b->getUserIndex());
      if (ia == ib) continue;
      const bool trigger = a->getUserIndex2() != 0 || b->getUserIndex2() != 0;
      if (!raisesEvent(bodies[ia].kind, bodies[ib].kind, trigger)) continue;
      tracker.touch(ia, ib, trigger);
    }
    tracker.endStep(begun);
    events.clear();
    for (const ContactTracker::Pair& p : begun) {
      events.push_back({bodies[p.a].user, bodies[p.b].user, p.isTrigger});
    }
  }

  glm::vec3 gravity{0.0f, -9.81f, 0.0f};

  SparseDynamicsWorld world;

  std::vector<Body> bodies;
  std::vector<uint32_t> freeSlots;
  ContactTracker tracker;
  uint64_t steps = 0;
  // Reused from step to step so that a steady ride allocates nothing.
  std::vector<ContactTracker::Pair> begun;
  std::vector<ContactEvent> events;
  StaticSolidsNear nearSolids;
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

BodyId PhysicsWorld::add(const BodyDesc& desc) {
  uint32_t index;
  if (!impl_->freeSlots.empty()) {
    index = impl_->freeSlots.back();
    impl_->freeSlots.pop_back();
  } else {
    index = static_cast<uint32_t>(impl_->bodies.size());
    impl_->bodies.emplace_back();
  }
  Body& b = impl_->bodies[index];
  b.alive = true;
  b.enabled = true;
  b.user = desc.user;
  b.kind = !desc.hasRigidbody ? Kind::Static : desc.isKinematic ? Kind::Kinematic : Kind::Dynamic;
  b.mass = desc.mass > kMinMass ? desc.mass : kMinMass;
  b.useGravity = desc.useGravity;
  b.freezePosition = desc.freezePosition & kFreezeAll;
  b.freezeRotation = desc.freezeRotation & kFreezeAll;
  b.sweepMoves = desc.sweepMoves;

  std::vector<BoxShape> solid, trigger;
  for (const BoxShape& box : desc.boxes) (box.isTrigger ? trigger : solid).push_back(box);
  if (!solid.empty()) {
    b.primary = makePart(solid, desc.scale, false);
    if (!trigger.empty()) b.secondary = makePart(trigger, desc.scale, true);
  } else {
    b.primary = makePart(trigger, desc.scale, true);
  }
  b.unitInertia = boxMass(solid.empty() ? trigger : solid, desc.scale).unitInertia;

  if (desc.hasRigidbody) {
    btRigidBody::btRigidBodyConstructionInfo info(b.mass, nullptr, b.primary.shape.get());
    auto rigid = std::make_unique<btRigidBody>(info);
    b.rigid = rigid.get();
    b.primary.object = std::move(rigid);
    // Sleeping would keep a body from noticing a changed gravity or a floor
    // taken away; the ride has only a handful of rigid bodies.
    b.rigid->setActivationState(DISABLE_DEACTIVATION);
    impl_->configureRigid(b);
  } else {
    b.primary.object = std::make_unique<btCollisionObject>();
    b.primary.object->setCollisionShape(b.primary.shape.get());
  }
  if (b.secondary.shape) {
    b.secondary.object = std::make_unique<btCollisionObject>();
    b.secondary.object->setCollisionShape(b.secondary.shape.get());
    b.secondary.object->setCollisionFlags(b.kind == Kind::Static ? btCollisionObject::CF_STATIC_OBJECT
                                                                 : btCollisionObject::CF_KINEMATIC_OBJECT);
    b.secondary.object->setIgnoreCollisionCheck(b.primary.object.get(), true);
    b.primary.object->setIgnoreCollisionCheck(b.secondary.object.get(), true);
  }
  for (Part* part : {&b.primary, &b.secondary}) {
    if (!part->object) continue;
    if (part->isTrigger) {
      part->object->setCollisionFlags(part->object->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    }
    part->object->setUserIndex(static_cast<int>(index));
    part->object->setUserIndex2(part->isTrigger ? 1 : 0);
  }

  impl_->place(b, desc.position, glm::normalize(desc.rotation));
  impl_->enterWorld(b);
  return {index, b.generation};
}

void PhysicsWorld::remove(BodyId id) {
  Body* b = impl_->findSlot(id);
  if (!b) return;
  if (b->enabled && !b->released) impl_->leave(*b, id.index);
  const uint32_t next = b->generation + 1;
  *b = Body{};
  b->generation = next != 0 ? next : 1;
  impl_->freeSlots.push_back(id.index);
}

void PhysicsWorld::release(BodyId id) {
  Body* b = impl_->find(id);
  if (!b) return;
  if (b->enabled) impl_->leave(*b, id.index);
  const uint32_t generation = b->generation;
  *b = Body{};
  b->generation = generation;
  b->alive = true;
  b->released = true;
  b->enabled = false;
}

bool PhysicsWorld::contains(BodyId id) const { return impl_->find(id) != nullptr; }

void PhysicsWorld::setEnabled(BodyId id, bool enabled) {
  Body* b = impl_->find(id);
  if (!b || b->enabled == enabled) return;
  if (enabled) {
    b->enabled = true;
    impl_->enterWorld(*b);
  } else {
    impl_->leave(*b, id.index);
    b->enabled = false;
  }
}

bool PhysicsWorld::isEnabled(BodyId id) const {
  const Body* b = impl_->find(id);
  return b && b->enabled;
}

void PhysicsWorld::setPose(BodyId id, const glm::vec3& position, const glm::quat& rotation) {
  Body* b = impl_->find(id);
  if (!b) return;
  impl_->place(*b, position, glm::normalize(rotation));
  // A teleport is no move: later moves are swept from here.
  b->stepPose = impl_->poseOf(*b);
  b->stepPoseOf = impl_->steps;
}

void PhysicsWorld::moveTo(BodyId id, const glm::vec3& position, const glm::quat& rotation) {
  Body* b = impl_->find(id);
  if (!b) return;
  // Bits, not ==: 0 and -0 are equal, yet each normalises to its own sign.
  const bool sameRotation = std::memcmp(&b->moveRotationIn, &rotation, sizeof rotation) == 0;
  // A car driving on: only its box shifts.
  if (b->shifts && sameRotation) {
    impl_->shiftStaticBox(b->primary, position);
    return;
  }
  if (!sameRotation) {
    b->moveRotationIn = rotation;
    b->moveRotation = glm::normalize(rotation);
  }
  if (b->sweepMoves) {
    impl_->sweptMove(*b, position, b->moveRotation);
  } else {
    impl_->place(*b, position, b->moveRotation);
    b->shifts = Impl::shiftsNext(*b);
  }
}

Pose PhysicsWorld::pose(BodyId id) const {
  const Body* b = impl_->find(id);
  return b ? impl_->poseOf(*b) : Pose{};
}

bool PhysicsWorld::hasRigidbody(BodyId id) const {
  const Body* b = impl_->find(id);
  return b && b->kind != Kind::Static;
}

bool PhysicsWorld::isKinematic(BodyId id) const {
  const Body* b = impl_->find(id);
  return b && b->kind == Kind::Kinematic;
}

bool PhysicsWorld::isDynamic(BodyId id) const {
  const Body* b = impl_->find(id);
  return b && b->kind == Kind::Dynamic;
}

void PhysicsWorld::setUseGravity(BodyId id, bool useGravity) {
  Body* b = impl_->find(id);
  if (!b || !b->rigid || b->useGravity == useGravity) return;
  b->useGravity = useGravity;
  impl_->configureRigid(*b);
}

void PhysicsWorld::setKinematic(BodyId id, bool kinematic) {
  Body* b = impl_->find(id);
  if (!b || !b->rigid || (b->kind == Kind::Kinematic) == kinematic) return;
  // The broadphase group changes with the kind, which takes a fresh entry.
  if (b->enabled) impl_->leave(*b, id.index);
  b->kind = kinematic ? Kind::Kinematic : Kind::Dynamic;
  impl_->configureRigid(*b);
  if (kinematic) {
    b->rigid->setLinearVelocity(btVector3(0, 0, 0));
    b->rigid->setAngularVelocity(btVector3(0, 0, 0));
  }
  if (b->enabled) impl_->enterWorld(*b);
}

void PhysicsWorld::setConstraints(BodyId id, uint8_t freezePosition, uint8_t freezeRotation) {
  Body* b = impl_->find(id);
  if (!b || !b->rigid) return;
  b->freezePosition = freezePosition & kFreezeAll;
  b->freezeRotation = freezeRotation & kFreezeAll;
  impl_->configureRigid(*b);
  b->rigid->setLinearVelocity(b->rigid->getLinearVelocity() * b->rigid->getLinearFactor());
  b->rigid->setAngularVelocity(b->rigid->getAngularVelocity() * b->rigid->getAngularFactor());
}

void PhysicsWorld::setMass(BodyId id, float mass) {
  Body* b = impl_->find(id);
  if (!b || !b->rigid) return;
  b->mass = mass > kMinMass ? mass : kMinMass;
  impl_->configureRigid(*b);
}

float PhysicsWorld::mass(BodyId id) const {
  const Body* b = impl_->find(id);
  return b && b->rigid ? b->mass : 0.0f;
}

glm::vec3 PhysicsWorld::velocity(BodyId id) const {
  const Body* b = impl_->find(id);
  return b && b->rigid ? toGlm(b->rigid->getLinearVelocity()) : glm::vec3(0.0f);
}

void PhysicsWorld::setVelocity(BodyId id, const glm::vec3& v) {
  Body* b = impl_->find(id);
  if (b && b->rigid) b->rigid->setLinearVelocity(toBt(v * freeAxes(b->freezePosition)));
}

glm::vec3 PhysicsWorld::angularVelocity(BodyId id) const {
  const Body* b = impl_->find(id);
  return b && b->rigid ? toGlm(b->rigid->getAngularVelocity()) : glm::vec3(0.0f);
}

void PhysicsWorld::setAngularVelocity(BodyId id, const glm::vec3& w) {
  Body* b = impl_->find(id);
  if (b && b->rigid) b->rigid->setAngularVelocity(toBt(w * freeAxes(b->freezeRotation)));
}

void PhysicsWorld::addForce(BodyId id, const glm::vec3& force, ForceMode mode) {
  Body* b = impl_->find(id);
  if (!b || b->kind != Kind::Dynamic) return;
  // Both respect the frozen axes. A Force is summed and cleared by the step.
  if (mode == ForceMode::Force) {
    b->rigid->applyCentralForce(toBt(force));
  } else {
    b->rigid->applyCentralImpulse(toBt(force));
  }
}

void PhysicsWorld::addTorque(BodyId id, const glm::vec3& torque, ForceMode mode) {
  Body* b = impl_->find(id);
  if (!b || b->kind != Kind::Dynamic) return;
  if (mode == ForceMode::Force) {
    b->rigid->applyTorque(toBt(torque));
  } else {
    b->rigid->applyTorqueImpulse(toBt(torque));
  }
}

void PhysicsWorld::setGravity(const glm::vec3& g) {
  // The game sets it every frame; the same value, to the bit (a zero keeps
  // its sign), would reach every body for nothing.
  if (std::memcmp(&impl_->gravity, &g, sizeof g) == 0) return;
  impl_->gravity = g;
  // Reaches every enabled body that uses gravity; disabled ones pick it up
  // when they come back.
  impl_->world.setGravity(toBt(g));
}

glm::vec3 PhysicsWorld::gravity() const { return impl_->gravity; }

void PhysicsWorld::step(float dt) {
  impl_->followPrimaries();
  impl_->world.rebuildRestingTreeIfGrown();
  // No substeps: a maximum of 0 makes this one step of exactly dt.
  impl_->world.stepSimulation(dt, 0, dt);
  ++impl_->steps;
  impl_->gatherContacts();
}

void PhysicsWorld::detectContacts() {
  impl_->followPrimaries();
  impl_->world.detectContactsBetweenSteps();
  impl_->gatherContacts();
}

std::span<const ContactEvent> PhysicsWorld::contactsBegun() const { return impl_->events; }

}  // namespace vt::physics
