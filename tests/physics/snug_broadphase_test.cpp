// The game's broadphase takes a short way through the library's setAabb. It
// must leave exactly the state the library leaves: the same pairs in the same
// order, the same entries in each stage's list and tree, or contacts would
// come in another order and a ride would go another way.
#include "platform/physics/sparse_dynamics_world.h"

#include <memory>
#include <random>
#include <vector>

#include <gtest/gtest.h>

namespace vt::physics {
namespace {

struct Scene {
  std::unique_ptr<btDbvtBroadphase> broadphase;
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  std::vector<btBroadphaseProxy*> proxies;
};

// Pairs as their proxies' places in the scene, in the cache's order.
std::vector<std::pair<int, int>> pairsOf(const Scene& s) {
  std::vector<std::pair<int, int>> out;
  const btBroadphasePairArray& pairs = s.broadphase->m_paircache->getOverlappingPairArray();
  for (int i = 0; i < pairs.size(); ++i)
    out.emplace_back(pairs[i].m_pProxy0->m_uniqueId, pairs[i].m_pProxy1->m_uniqueId);
  return out;
}

// Each stage's list, front to back, as unique ids.
std::vector<std::vector<int>> stagesOf(const Scene& s) {
  std::vector<std::vector<int>> out;
  for (btDbvtProxy* p : s.broadphase->m_stageRoots) {
    out.emplace_back();
    for (; p; p = p->links[1]) out.back().push_back(p->m_uniqueId);
  }
  return out;
}

TEST(SnugBroadphase, LeavesThePairsListsAndTreesTheLibraryLeaves) {
  Scene stock, snug;
  stock.broadphase = std::make_unique<btDbvtBroadphase>();
  snug.broadphase = std::make_unique<SnugBroadphase>();
  for (Scene* s : {&stock, &snug}) {
    s->broadphase->m_prediction = 4.0f;
    s->broadphase->m_deferedcollide = false;
  }
  // A row of resting boxes and a few that drive along it, now and then
  // jumping away (a teleport) or stopping (left to go to the resting tree).
  constexpr int kResting = 40, kMoving = 6;
  std::vector<btVector3> at;
  for (int i = 0; i < kResting + kMoving; ++i) {
    at.emplace_back(static_cast<float>(i % 3) * 2.0f, 0.0f, static_cast<float>(i) * 1.5f);
  }
  const btVector3 half(0.5f, 0.5f, 1.0f);
  for (Scene* s : {&stock, &snug}) {
    for (const btVector3& p : at) {
      s->proxies.push_back(
          s->broadphase->createProxy(p - half, p + half, BOX_SHAPE_PROXYTYPE, nullptr, 1, -1, &s->dispatcher));
    }
  }
  std::mt19937 random(7);
  std::uniform_real_distribution<float> step(-0.05f, 0.6f);
  for (int frame = 0; frame < 600; ++frame) {
    for (int m = 0; m < kMoving; ++m) {
      const int i = kResting + m;
      // Stands still a while, long enough to go to the resting tree, and is
      // then set again where it stood.
      const int phase = (frame / 20 + m) % 7;
      if (phase == 0) continue;
      btVector3& p = at[static_cast<size_t>(i)];
      if (phase == 1 && frame % 20 < 2) {
        // in place
      } else if ((frame + 3 * m) % 151 == 0) {
        p.setZ(p.z() - 30.0f);
      } else {
        p += btVector3(m == 0 ? step(random) * 0.2f : 0.0f, 0.0f, step(random));
      }
      btVector3 lo = p - half, hi = p + half;
      // Now and then a box given inside out across the road, its low side
      // within its entry and its high side far past the entry's low one: the
      // library's call decides what comes of it.
      if ((frame + 5 * m) % 97 == 0) {
        lo.setX(p.x() + half.x());
        hi.setX(p.x() - 50.0f);
      }
      for (Scene* s : {&stock, &snug}) {
        s->broadphase->setAabb(s->proxies[static_cast<size_t>(i)], lo, hi, &s->dispatcher);
      }
    }
    // The step's own pass moves entries between the stages and trees.
    if (frame % 6 != 5) {
      for (Scene* s : {&stock, &snug}) s->broadphase->calculateOverlappingPairs(&s->dispatcher);
    }
    ASSERT_EQ(pairsOf(stock), pairsOf(snug)) << "frame " << frame;
    ASSERT_EQ(stagesOf(stock), stagesOf(snug)) << "frame " << frame;
    for (int t = 0; t < 2; ++t) {
      ASSERT_EQ(stock.broadphase->m_sets[t].m_leaves, snug.broadphase->m_sets[t].m_leaves) << "frame " << frame;
    }
    for (size_t i = 0; i < at.size(); ++i) {
      const auto* a = static_cast<const btDbvtProxy*>(stock.proxies[i]);
      const auto* b = static_cast<const btDbvtProxy*>(snug.proxies[i]);
      ASSERT_EQ(a->stage, b->stage);
      ASSERT_EQ(a->m_aabbMin, b->m_aabbMin);
      ASSERT_EQ(a->m_aabbMax, b->m_aabbMax);
      ASSERT_EQ(a->leaf->volume.Mins(), b->leaf->volume.Mins());
      ASSERT_EQ(a->leaf->volume.Maxs(), b->leaf->volume.Maxs());
    }
    ASSERT_EQ(stock.broadphase->m_updates_call, snug.broadphase->m_updates_call);
  }
  // The short way was taken, or the test showed nothing.
  EXPECT_LT(snug.broadphase->m_updates_done, snug.broadphase->m_updates_call / 2);
  for (Scene* s : {&stock, &snug}) {
    for (btBroadphaseProxy* p : s->proxies) s->broadphase->destroyProxy(p, &s->dispatcher);
  }
}

}  // namespace
}  // namespace vt::physics
