#pragma once
// Internal to the physics layer: this header brings in Bullet, so only the
// .cpp files of platform/physics and their tests may include it.

#include <vector>

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <btBulletDynamicsCommon.h>

namespace vt::physics {

// Island bookkeeping over the dynamic bodies alone. The stock manager walks
// every collision object twice a step to find the few that can move.
class DynamicIslandManager : public btSimulationIslandManager {
 public:
  // `moving` is the world's list of non-static rigid bodies.
  explicit DynamicIslandManager(const btAlignedObjectArray<btRigidBody*>& moving) : moving_(moving) {}

  void updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) override;
  void storeIslandActivationState(btCollisionWorld* world) override;

 private:
  const btAlignedObjectArray<btRigidBody*>& moving_;
};

// The library's broadphase, with a short way through its commonest call: a
// box moved within the fattened entry it already has, which only files it as
// moved this step. The state it leaves is the one the full call leaves, so
// pairs, their order and the rides come out the same.
class SnugBroadphase : public btDbvtBroadphase {
 public:
  void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
               btDispatcher* dispatcher) override;
};

// The pieces a world is built on; a base class so that they exist before it.
struct BulletParts {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  SnugBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
};

// A dynamics world whose per-step work grows with the moving objects, not
// with the resting ones (the coins a long ride leaves behind).
//
// What it asks of its user:
// - static objects are refreshed only by updateSingleAabb, when they move;
// - a collision object that is not a rigid body but moves with the
//   simulation is added with addRider, so that its bounds follow it;
// - a rigid body switches between kinematic and dynamic only while it is out
//   of the world.
class SparseDynamicsWorld : private BulletParts, public btDiscreteDynamicsWorld {
 public:
  SparseDynamicsWorld();
  ~SparseDynamicsWorld() override;

  void addRider(btCollisionObject* object, int group, int mask);
  void removeRider(btCollisionObject* object);

  void updateAabbs() override;

  // Rebuilds the broadphase tree of resting objects once it has grown by half
  // since the last rebuild. Objects inserted one by one along the road make a
  // lopsided tree that every moving object then pays for; rebuilding at
  // geometric steps keeps the total cost at O(n log n).
  void rebuildRestingTreeIfGrown();

  // The narrow phase of the pairs the broadphase holds, at the poses the
  // objects have now. The broadphase's own pass is left to the next step: it
  // would count as a step of its staging and move boxes pushed this frame
  // into the resting tree, only to take them out again at their next move.
  // Pairs a move or a new object begins are already held, since the
  // broadphase finds them as an entry is placed.
  void detectContactsBetweenSteps();

 protected:
  void saveKinematicState(btScalar timeStep) override;

 private:
  DynamicIslandManager islands_;
  std::vector<btCollisionObject*> riders_;
  int restingLeavesAtRebuild_ = 0;
};

}  // namespace vt::physics
