#include "platform/physics/sparse_dynamics_world.h"

#include <algorithm>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

#include <LinearMath/btAabbUtil2.h>

namespace vt::physics {

namespace {
// A moving box's entry in the broadphase tree reaches this many of its half
// sizes ahead in the direction it moves, so that a box moved a little every
// step is re-inserted and queried against the trees only once in many steps.
// Pairs found early only cost narrow-phase tests that find no contact.
constexpr float kBroadphasePrediction = 4.0f;
// The library's near callback, less the narrow phase of two boxes whose
// bounds are apart and whose manifold holds no point: it would find no point
// and refresh none, so it would change nothing. Most pairs the fattened
// broadphase entries make are such: traffic the rider has not reached yet.
void skipApartBoxes(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
  const btBroadphaseProxy* a = pair.m_pProxy0;
  const btBroadphaseProxy* b = pair.m_pProxy1;
  const auto* objectA = static_cast<const btCollisionObject*>(a->m_clientObject);
  const auto* objectB = static_cast<const btCollisionObject*>(b->m_clientObject);
  // The bounds carry the contact threshold, so boxes apart by them are apart
  // by more than any rounding of the box test.
  if (pair.m_algorithm && objectA->getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE &&
      objectB->getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE &&
      !TestAabbAgainstAabb2(a->m_aabbMin, a->m_aabbMax, b->m_aabbMin, b->m_aabbMax)) {
    thread_local btManifoldArray manifolds;
    manifolds.resize(0);
    pair.m_algorithm->getAllContactManifolds(manifolds);
    bool empty = true;
    for (int i = 0; i < manifolds.size(); ++i) empty = empty && manifolds[i]->getNumContacts() == 0;
    if (empty) return;
  }
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

// Whether `volume` holds the box from `lo` to `hi` and the box is not inside
// out. A comparison with a NaN is false, as the library's are.
bool holds(const btDbvtVolume& volume, const btVector3& lo, const btVector3& hi) {
#if defined(__SSE__)
  // The fourth lane of each vector is left out.
  const __m128 boxLo = _mm_loadu_ps(lo.m_floats), boxHi = _mm_loadu_ps(hi.m_floats);
  const __m128 in = _mm_and_ps(_mm_cmple_ps(_mm_loadu_ps(volume.Mins().m_floats), boxLo),
                               _mm_cmple_ps(boxHi, _mm_loadu_ps(volume.Maxs().m_floats)));
  return (_mm_movemask_ps(_mm_and_ps(in, _mm_cmple_ps(boxLo, boxHi))) & 7) == 7;
#else
  const btVector3& a = volume.Mins();
  const btVector3& b = volume.Maxs();
  return (a.x() <= lo.x()) & (a.y() <= lo.y()) & (a.z() <= lo.z()) & (hi.x() <= b.x()) & (hi.y() <= b.y()) &
         (hi.z() <= b.z()) & (lo.x() <= hi.x()) & (lo.y() <= hi.y()) & (lo.z() <= hi.z());
#endif
}

}  // namespace

// Same effect as the stock versions for the objects they touch; static and
// kinematic objects keep island tag -1, which is where they start.
void DynamicIslandManager::updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) {
  int index = 0;
  for (int i = 0; i < moving_.size(); ++i) {
    btRigidBody* body = moving_[i];
    if (body->isStaticOrKinematicObject()) continue;
    body->setIslandTag(index++);
    body->setCompanionId(-1);
    body->setHitFraction(1);
  }
  initUnionFind(index);
  // Walks the broadphase pairs, which only ever involve a moving object.
  findUnions(dispatcher, world);
}

void DynamicIslandManager::storeIslandActivationState(btCollisionWorld*) {
  int index = 0;
  for (int i = 0; i < moving_.size(); ++i) {
    btRigidBody* body = moving_[i];
    if (body->isStaticOrKinematicObject()) {
      body->setIslandTag(-1);
      body->setCompanionId(-2);
      continue;
    }
    body->setIslandTag(getUnionFind().find(index));
    // The island builder finds the body again by its place in the world.
    getUnionFind().getElement(index).m_sz = body->getWorldArrayIndex();
    body->setCompanionId(-1);
    ++index;
  }
}

void SnugBroadphase::setAabb(btBroadphaseProxy* absproxy, const btVector3& aabbMin, const btVector3& aabbMax,
                             btDispatcher* dispatcher) {
  auto* proxy = static_cast<btDbvtProxy*>(absproxy);
  // Anything else (an entry in the resting tree, one outgrown or left
  // behind, a box given inside out) is re-inserted and queried against the
  // trees: the library's work. A box that is not inside out and lies in the
  // entry meets it too, which is what the library asks before it finds the
  // entry holds it. Every comparison is made, without a branch for each.
  if (proxy->stage == STAGECOUNT) {
    btDbvtBroadphase::setAabb(absproxy, aabbMin, aabbMax, dispatcher);
    return;
  }
  if (!holds(proxy->leaf->volume, aabbMin, aabbMax)) {
    btDbvtBroadphase::setAabb(absproxy, aabbMin, aabbMax, dispatcher);
    return;
  }
  ++m_updates_call;
  // Off its stage's list and onto the head of this step's, as the library
  // does, so that the entries leave for the resting tree in the same order.
  btDbvtProxy*& from = m_stageRoots[proxy->stage];
  if (proxy->links[0]) {
    proxy->links[0]->links[1] = proxy->links[1];
  } else {
    from = proxy->links[1];
  }
  if (proxy->links[1]) proxy->links[1]->links[0] = proxy->links[0];
  proxy->m_aabbMin = aabbMin;
  proxy->m_aabbMax = aabbMax;
  proxy->stage = m_stageCurrent;
  btDbvtProxy*& to = m_stageRoots[m_stageCurrent];
  proxy->links[0] = nullptr;
  proxy->links[1] = to;
  if (to) to->links[0] = proxy;
  to = proxy;
}

SparseDynamicsWorld::SparseDynamicsWorld()
    : btDiscreteDynamicsWorld(&dispatcher, &broadphase, &solver, &config), islands_(m_nonStaticRigidBodies) {
  // The base made its own manager with the aligned allocator.
  m_islandManager->~btSimulationIslandManager();
  btAlignedFree(m_islandManager);
  m_islandManager = &islands_;
  m_ownsIslandManager = false;
  broadphase.m_prediction = kBroadphasePrediction;
  // Pairs are found as entries are placed, not in the broadphase's pass:
  // the contacts between steps rely on it.
  broadphase.m_deferedcollide = false;
  dispatcher.setNearCallback(skipApartBoxes);
}

SparseDynamicsWorld::~SparseDynamicsWorld() = default;

void SparseDynamicsWorld::addRider(btCollisionObject* object, int group, int mask) {
  addCollisionObject(object, group, mask);
  riders_.push_back(object);
}

void SparseDynamicsWorld::removeRider(btCollisionObject* object) {
  removeCollisionObject(object);
  riders_.erase(std::find(riders_.begin(), riders_.end(), object));
}

void SparseDynamicsWorld::updateAabbs() {
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    btRigidBody* body = m_nonStaticRigidBodies[i];
    if (body->isActive()) updateSingleAabb(body);
  }
  for (btCollisionObject* object : riders_) updateSingleAabb(object);
}

void SparseDynamicsWorld::saveKinematicState(btScalar timeStep) {
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    btRigidBody* body = m_nonStaticRigidBodies[i];
    if (body->isKinematicObject() && body->getActivationState() != ISLAND_SLEEPING) {
      body->saveKinematicState(timeStep);  // the velocity it moved at
    }
  }
}

void SparseDynamicsWorld::detectContactsBetweenSteps() {
  updateAabbs();
  m_dispatcher1->dispatchAllCollisionPairs(m_broadphasePairCache->getOverlappingPairCache(), getDispatchInfo(),
                                           m_dispatcher1);
}

void SparseDynamicsWorld::rebuildRestingTreeIfGrown() {
  // The broadphase keeps objects that stayed put for a few steps in its
  // second tree.
  btDbvt& resting = broadphase.m_sets[1];
  constexpr int kSmallTree = 64;
  if (resting.m_leaves < kSmallTree || 2 * resting.m_leaves < 3 * restingLeavesAtRebuild_) return;
  // Splits top-down to groups of 8; the default of 128 pairs up leaves in
  // cubic time and costs twenty times as much.
  resting.optimizeTopDown(8);
  restingLeavesAtRebuild_ = resting.m_leaves;
}

}  // namespace vt::physics
