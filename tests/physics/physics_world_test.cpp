#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace vt::physics {
namespace {

// Fifty steps make one second. Step counts and expected distances below follow from this, so a
// change here shifts them.
constexpr float kDt = 0.02f;
constexpr glm::quat kIdentity{1.0f, 0.0f, 0.0f, 0.0f};

enum class Kind { Static, Kinematic, Pinned /* dynamic, all frozen, no gravity */, Dynamic };

// Static means no rigidbody at all; the other kinds have one. Pinned leaves isKinematic false, so
// it counts as dynamic in the contact rules while its freezes hold it in place. Fields not set
// here keep BodyDesc's defaults, and callers may alter the result before adding it.
BodyDesc makeBody(uint64_t user, Kind kind, glm::vec3 position, std::vector<BoxShape> boxes) {
  BodyDesc d;
  d.user = user;
  d.position = position;
  d.boxes = std::move(boxes);
  d.hasRigidbody = kind != Kind::Static;
  d.isKinematic = kind == Kind::Kinematic;
  if (kind == Kind::Pinned) {
    d.useGravity = false;
    d.freezePosition = kFreezeAll;
    d.freezeRotation = kFreezeAll;
  }
  return d;
}

BoxShape box(glm::vec3 size = glm::vec3(1.0f), glm::vec3 center = glm::vec3(0.0f), bool trigger = false) {
  return {center, size, trigger};
}

// Begin events of the last step, by kind.
struct Tally {
  int collisions = 0;
  int triggers = 0;
};

// Adds to the tally instead of resetting it, so call it exactly once per step: a second call would
// count the same events again, and a skipped one would lose them.
void count(const PhysicsWorld& world, Tally& tally) {
  for (const ContactEvent& e : world.contactsBegun()) (e.isTrigger ? tally.triggers : tally.collisions)++;
}

// The box is 1 high and centred at y = -0.5, which puts its top face at y = 0. A resting body's
// height can then be read directly from its own shape.
BodyId addFloor(PhysicsWorld& world, bool trigger = false) {
  return world.add(makeBody(1, Kind::Static, {0, -0.5f, 0}, {box({20, 1, 20}, {}, trigger)}));
}

// Measures only how far the body's up axis leans, so a turn about the vertical gives 0. The clamp
// matters because rounding can push the dot product just past 1, where acos returns NaN.
float tiltDegrees(const glm::quat& q) {
  const float c = glm::dot(glm::normalize(q) * glm::vec3(0, 1, 0), glm::vec3(0, 1, 0));
  return glm::degrees(std::acos(glm::clamp(c, -1.0f, 1.0f)));
}

struct DropCase {
  std::string name;
  std::vector<BoxShape> boxes;
  bool floorIsTrigger;
  // Height of the body's origin, not of its lowest face.
  float restY;  // below -5 means it fell through
  int collisions;
  int triggers;
  // GoogleTest picks this up when it prints a parameter, so a failure shows the case's name
  // instead of the struct's bytes.
  friend void PrintTo(const DropCase& c, std::ostream* os) { *os << c.name; }
};

class DropTest : public testing::TestWithParam<DropCase> {};

TEST_P(DropTest, LandsOnceAndRests) {
  const DropCase& c = GetParam();
  PhysicsWorld world;
  addFloor(world, c.floorIsTrigger);
  const BodyId body = world.add(makeBody(2, Kind::Dynamic, {0, 2, 0}, c.boxes));

  Tally tally;
  // Four seconds is ample: a unit box falls the 1.5 m to the floor in about 0.55 s, or some 28
  // steps, and the rest of the run watches the contact at rest. With nothing to stop it, a body
  // would drop about 78 m, far past the -5 limit.
  for (int i = 0; i < 200; ++i) {
    world.step(kDt);
    count(world, tally);
  }
  // A resting contact must not flicker into fresh begin events.
  EXPECT_EQ(tally.collisions, c.collisions);
  EXPECT_EQ(tally.triggers, c.triggers);

  const Pose p = world.pose(body);
  // A body that fell through is still moving, so the checks for rest below do not apply to it.
  if (c.restY < -5.0f) {
    EXPECT_LT(p.position.y, -5.0f);
    return;
  }
  EXPECT_NEAR(p.position.y, c.restY, 0.03f);
  EXPECT_LT(glm::length(world.velocity(body)), 0.05f);
  EXPECT_LT(tiltDegrees(p.rotation), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, DropTest,
    testing::Values(
        DropCase{"UnitBox", {box()}, false, 0.5f, 1, 0},
        // The object's origin is at the bottom of its box.
        DropCase{"OffsetBox", {box({1, 1, 1}, {0, 0.5f, 0})}, false, 0.0f, 1, 0},
        // Two boxes touching the floor are still one pair.
        DropCase{"TwoBoxCompound", {box({1, 1, 1}, {-1, 0.5f, 0}), box({1, 1, 1}, {1, 0.5f, 0})}, false, 0.0f, 1, 0},
        // The trigger box hangs below and sinks into the floor without lifting it.
        DropCase{"TriggerBoxRidesAlong", {box(), box({0.5f, 0.5f, 0.5f}, {0, -0.75f, 0}, true)}, false, 0.5f, 1, 1},
        DropCase{"TriggerFloorPushesNothing", {box()}, true, -10.0f, 0, 1}),
    [](const auto& info) { return info.param.name; });

struct RuleCase {
  std::string name;
  Kind mover;
  bool moverIsTrigger;
  bool moverIsCompound;
  Kind target;
  bool targetIsTrigger;
  int collisions;  // per entry
  int triggers;
  friend void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }
};

class ContactRuleTest : public testing::TestWithParam<RuleCase> {};

// The mover is carried by setPose into the target, stays, leaves and comes back.
TEST_P(ContactRuleTest, ReportsEachEntryOnce) {
  const RuleCase& c = GetParam();
  PhysicsWorld world;
  std::vector<BoxShape> moverBoxes{box({1, 1, 1}, {}, c.moverIsTrigger)};
  // The second box overlaps the first, so both enter the target together, yet the pair must still
  // be reported as a single entry.
  if (c.moverIsCompound) moverBoxes.push_back(box({1, 1, 1}, {0.4f, 0, 0}, c.moverIsTrigger));
  const BodyId mover = world.add(makeBody(7, c.mover, {0, 0, -5}, moverBoxes));
  world.add(makeBody(9, c.target, {0, 0, 0}, {box({2, 2, 2}, {}, c.targetIsTrigger)}));

  Tally tally;
  // The pose is set before the step because contacts are found during the step. User ids are
  // compared through min and max, so the test does not depend on which body is reported as A.
  auto stepAt = [&](float z) {
    world.setPose(mover, {0, 0, z}, kIdentity);
    world.step(kDt);
    count(world, tally);
    for (const ContactEvent& e : world.contactsBegun()) {
      EXPECT_EQ(std::min(e.userA, e.userB), 7u);
      EXPECT_EQ(std::max(e.userA, e.userB), 9u);
    }
  };
  // The target reaches to z = -1 and the mover is 0.5 deep on each side, so they meet near z =
  // -1.5. Steps of 0.25 are exact in binary, so the 21st call lands on exactly 0.
  for (float z = -5.0f; z <= 0.0f; z += 0.25f) stepAt(z);
  for (int i = 0; i < 10; ++i) stepAt(0.0f);
  EXPECT_EQ(tally.collisions, c.collisions);
  EXPECT_EQ(tally.triggers, c.triggers);

  // Three steps far away let the contact end, so the jump back counts as a second entry and both
  // totals double. If leaving were reported as a begin event, the totals would be too high.
  for (int i = 0; i < 3; ++i) stepAt(-5.0f);
  for (int i = 0; i < 3; ++i) stepAt(0.0f);
  EXPECT_EQ(tally.collisions, 2 * c.collisions);
  EXPECT_EQ(tally.triggers, 2 * c.triggers);
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, ContactRuleTest,
    testing::Values(
        RuleCase{"KinematicIntoStaticTrigger", Kind::Kinematic, false, false, Kind::Static, true, 0, 1},
        RuleCase{"PinnedIntoStaticTrigger", Kind::Pinned, false, false, Kind::Static, true, 0, 1},
        RuleCase{"KinematicCompoundIntoStaticTrigger", Kind::Kinematic, false, true, Kind::Static, true, 0, 1},
        RuleCase{"KinematicTriggerIntoStaticSolid", Kind::Kinematic, true, false, Kind::Static, false, 0, 1},
        RuleCase{"StaticIntoKinematicTrigger", Kind::Static, false, false, Kind::Kinematic, true, 0, 1},
        RuleCase{"PinnedIntoStaticSolid", Kind::Pinned, false, false, Kind::Static, false, 1, 0},
        RuleCase{"KinematicIntoPinnedSolid", Kind::Kinematic, false, false, Kind::Pinned, false, 1, 0},
        RuleCase{"StaticIntoStaticTrigger", Kind::Static, false, false, Kind::Static, true, 0, 0},
        RuleCase{"StaticIntoStaticSolid", Kind::Static, false, false, Kind::Static, false, 0, 0},
        RuleCase{"KinematicIntoStaticSolid", Kind::Kinematic, false, false, Kind::Static, false, 0, 0},
        RuleCase{"KinematicIntoKinematicSolid", Kind::Kinematic, false, false, Kind::Kinematic, false, 0, 0}),
    [](const auto& info) { return info.param.name; });

// A long row of coins, laid in two batches as the road grows, swept by a
// player: each coin is entered exactly once.
TEST(PhysicsWorldTest, SweepEntersEveryCoinOfALongRowOnce) {
  PhysicsWorld world;
  constexpr int kCoins = 300;
  auto layCoins = [&](int from, int to) {
    for (int i = from; i < to; ++i) {
      // The user id carries the coin's index, offset by 1000 to stay clear of the player's 7. The
      // larger id of an event minus 1000 therefore gives the coin's place in entered.
      world.add(makeBody(1000 + i, Kind::Static, {0, 0, 2.0f * i}, {box({0.5f, 0.5f, 0.5f}, {}, true)}));
    }
  };
  const BodyId player = world.add(makeBody(7, Kind::Kinematic, {0, 0, -2}, {box()}));
  layCoins(0, kCoins / 2);
  std::vector<int> entered(kCoins, 0);
  // Player and coin overlap within about 0.75 of each other, a window of 1.5 in z, so steps of 0.3
  // spend about five steps in each coin and cannot skip one.
  for (float z = -2.0f; z < 2.0f * kCoins; z += 0.3f) {
    // The player's pose still holds the previous z here, so this is true only on the one pass that
    // crosses 100. The first batch reaches z = 298, so the second is laid well ahead of the
    // player.
    if (z > 100.0f && world.pose(player).position.z <= 100.0f) layCoins(kCoins / 2, kCoins);
    world.setPose(player, {0, 0, z}, kIdentity);
    world.step(kDt);
    for (const ContactEvent& e : world.contactsBegun()) ++entered[std::max(e.userA, e.userB) - 1000];
  }
  // Counts the coins with exactly one entry, so a missed coin and a coin entered twice both fail.
  EXPECT_EQ(std::count(entered.begin(), entered.end(), 1), kCoins);
}

TEST(PhysicsWorldTest, LeavingTheSimulationEndsContactsSilently) {
  PhysicsWorld world;
  const BodyId coin = world.add(makeBody(9, Kind::Static, {0, 0, 0}, {box({1, 1, 1}, {}, true)}));
  BodyId player = world.add(makeBody(7, Kind::Kinematic, {0, 0, 0}, {box()}));
  auto triggersOver = [&](int steps) {
    Tally t;
    for (int i = 0; i < steps; ++i) {
      world.step(kDt);
      count(world, t);
    }
    return t.triggers;
  };
  EXPECT_EQ(triggersOver(3), 1);

  // Hidden and shown again in place: a fresh entry, whichever side was hidden.
  for (BodyId hidden : {player, coin}) {
    world.setEnabled(hidden, false);
    EXPECT_EQ(triggersOver(3), 0);
    world.setEnabled(hidden, true);
    EXPECT_EQ(triggersOver(3), 1);
  }

  // A removed body's slot goes to the next body; the old id reads as absent
  // and the newcomer is not mistaken for the one that was already inside.
  world.remove(player);
  EXPECT_FALSE(world.contains(player));
  const BodyId newcomer = world.add(makeBody(8, Kind::Kinematic, {0, 0, 0}, {box()}));
  EXPECT_EQ(newcomer.index, player.index);
  EXPECT_NE(newcomer, player);
  // A write through the old id must do nothing, even though its index now belongs to the newcomer.
  world.setPose(player, {0, 50, 0}, kIdentity);
  EXPECT_EQ(world.pose(newcomer).position, glm::vec3(0.0f));
  EXPECT_EQ(triggersOver(3), 1);
}

TEST(PhysicsWorldTest, ReleasedConstraintsLetABodyFallAndTumble) {
  PhysicsWorld world;
  BodyDesc d = makeBody(2, Kind::Dynamic, {0, 10, 0}, {box()});
  d.freezePosition = kFreezeAll;
  d.freezeRotation = kFreezeAll;
  const BodyId body = world.add(d);

  // A spin given to a frozen body must not turn it. The pose checks after this second of steps are
  // exact, so even a tiny drift fails.
  world.setAngularVelocity(body, {3, 0, 0});
  for (int i = 0; i < 50; ++i) world.step(kDt);
  EXPECT_EQ(world.pose(body).position, glm::vec3(0, 10, 0));
  EXPECT_EQ(world.pose(body).rotation, kIdentity);

  world.setConstraints(body, 0, 0);
  world.setAngularVelocity(body, {3, 0, 0});
  for (int i = 0; i < 25; ++i) world.step(kDt);
  // Adding up 25 steps with the velocity updated first gives 9.81 * 0.02 * 0.02 * 325, about 1.28
  // m, a little over the smooth formula. The expected 1.25 lies between the two.
  const Pose p = world.pose(body);
  // Half a second of free fall: 0.5 * g * t^2 is about 1.23 m.
  EXPECT_NEAR(10.0f - p.position.y, 1.25f, 0.1f);
  // 3 rad/s for half a second is about 86 degrees, so 30 leaves wide room for damping.
  EXPECT_GT(tiltDegrees(p.rotation), 30.0f);
}

TEST(PhysicsWorldTest, GravityAndKinematicSwitchesReachExistingBodies) {
  PhysicsWorld world;
  EXPECT_EQ(world.gravity(), glm::vec3(0, -9.81f, 0));
  const BodyId falling = world.add(makeBody(1, Kind::Dynamic, {0, 0, 0}, {box()}));
  BodyDesc weightless = makeBody(2, Kind::Dynamic, {10, 0, 0}, {box()});
  weightless.useGravity = false;
  const BodyId floating = world.add(weightless);

  world.setGravity({0, 5, 0});
  // Ten steps at 5 m/s² raise a body from rest by about 0.1 m, twice the margin checked here and
  // after the switch back to dynamic.
  for (int i = 0; i < 10; ++i) world.step(kDt);
  EXPECT_GT(world.pose(falling).position.y, 0.05f);
  EXPECT_EQ(world.pose(floating).position, glm::vec3(10, 0, 0));

  world.setKinematic(falling, true);
  const float heldAt = world.pose(falling).position.y;
  for (int i = 0; i < 10; ++i) world.step(kDt);
  EXPECT_EQ(world.pose(falling).position.y, heldAt);

  world.setKinematic(falling, false);
  for (int i = 0; i < 10; ++i) world.step(kDt);
  EXPECT_GT(world.pose(falling).position.y, heldAt + 0.05f);
}

TEST(PhysicsWorldTest, ForceForOneStepEqualsItsImpulse) {
  PhysicsWorld world;
  world.setGravity({0, 0, 0});
  BodyDesc d = makeBody(1, Kind::Dynamic, {0, 0, 0}, {box()});
  d.mass = 4.0f;
  const BodyId pushed = world.add(d);
  d.position = {10, 0, 0};
  const BodyId struck = world.add(d);

  const glm::vec3 force(200, 0, -40);
  world.addForce(pushed, force, ForceMode::Force);
  world.addForce(struck, force * kDt, ForceMode::Impulse);
  world.step(kDt);
  // 200 * 0.02 / 4 = 1 along x and -40 * 0.02 / 4 = -0.2 along z, for both bodies.
  const glm::vec3 expected = force * kDt / 4.0f;
  for (BodyId b : {pushed, struck}) {
    EXPECT_NEAR(world.velocity(b).x, expected.x, 1e-4f);
    EXPECT_NEAR(world.velocity(b).z, expected.z, 1e-4f);
  }
  // The force was used up by that one step.
  world.step(kDt);
  EXPECT_NEAR(world.velocity(pushed).x, expected.x, 1e-4f);
}

TEST(PhysicsWorldTest, PoseRoundTripsThroughAnOffsetCompound) {
  PhysicsWorld world;
  const BodyId body =
      world.add(makeBody(1, Kind::Dynamic, {0, 0, 0}, {box({1, 1, 1}, {3, 0, 0}), box({1, 2, 1}, {3, 1, 2})}));
  const glm::quat turned = glm::angleAxis(glm::radians(70.0f), glm::normalize(glm::vec3(1, 2, 0)));
  world.setPose(body, {5, 6, 7}, turned);
  const Pose p = world.pose(body);
  EXPECT_LT(glm::distance(p.position, glm::vec3(5, 6, 7)), 1e-4f);
  EXPECT_GT(std::abs(glm::dot(p.rotation, turned)), 1.0f - 1e-6f);
}

// A static box keeps what its last turn gave it for the moves that do not
// turn it: whatever came between, it must stand as one made where it ends.
TEST(PhysicsWorldTest, StaticBoxMovedStandsAsOneMadeThere) {
  const glm::quat along = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0));
  const glm::quat across = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
  struct Move {
    glm::vec3 position;
    glm::quat rotation;
    bool enabled;           // in the world for this move
    bool teleport = false;  // setPose instead of moveTo
  };
  struct Case {
    const char* what;
    std::vector<Move> moves;
  };
  const Case cases[] = {
      {"driven on", {{{0, 0, 3}, along, true}, {{0, 0, 6}, along, true}}},
      {"turned, then driven on", {{{0, 0, 3}, across, true}, {{1, 0, 6}, across, true}}},
      {"turned while out, back in at its old turn", {{{0, 0, 3}, across, false}, {{0, 0, 6}, along, true}}},
      {"turned while out, back in, turned back",
       {{{0, 0, 3}, across, false}, {{0, 0, 6}, across, true}, {{0, 0, 9}, along, true}}},
      {"turned and back while out", {{{0, 0, 3}, across, false}, {{0, 0, 6}, along, false}, {{0, 0, 9}, along, true}}},
      {"teleported turned, then moved at its last move's turn",
       {{{0, 0, 3}, across, true, true}, {{0, 0, 6}, along, true}}},
      {"teleported without a turn, then driven on", {{{0, 0, 3}, along, true, true}, {{0, 0, 6}, along, true}}},
      {"driven on, teleported turned, driven on turned",
       {{{0, 0, 3}, along, true}, {{0, 0, 4}, across, true, true}, {{0, 0, 6}, across, true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PhysicsWorld world;
    BodyDesc d = makeBody(1, Kind::Static, {0, 0, 0}, {box({2, 1, 4}, {0, 0.5f, 1.5f})});
    d.rotation = along;
    const BodyId moved = world.add(d);
    world.moveTo(moved, {0, 0, 1}, along);  // in the world: it keeps what this turn gives
    for (const Move& m : c.moves) {
      world.setEnabled(moved, m.enabled);
      if (m.teleport) {
        world.setPose(moved, m.position, m.rotation);
      } else {
        world.moveTo(moved, m.position, m.rotation);
      }
    }
    d.position = c.moves.back().position;
    d.rotation = c.moves.back().rotation;
    const Pose made = world.pose(world.add(d));
    const Pose p = world.pose(moved);
    EXPECT_EQ(p.position, made.position);
    EXPECT_EQ(p.rotation, made.rotation);
  }
}

// A small pile that tumbles and collides, run in two worlds side by side.
std::vector<Pose> runPile() {
  PhysicsWorld world;
  addFloor(world);
  std::vector<BodyId> ids;
  for (int i = 0; i < 6; ++i) {
    BodyDesc d = makeBody(10 + i, Kind::Dynamic, {0.3f * i, 1.0f + 1.1f * i, 0.1f * i}, {box()});
    d.rotation = glm::angleAxis(0.2f * i, glm::vec3(0, 0, 1));
    ids.push_back(world.add(d));
  }
  const BodyId sweeper = world.add(makeBody(99, Kind::Kinematic, {-5, 0.5f, 0}, {box()}));
  for (int s = 0; s < 150; ++s) {
    // The sweeper ends at x = 2.45, having crossed the 0 to 1.5 range where the boxes start, so
    // the pile is shoved as well as dropped.
    world.setPose(sweeper, {-5.0f + 0.05f * s, 0.5f, 0}, kIdentity);
    world.step(kDt);
  }
  std::vector<Pose> poses;
  for (BodyId id : ids) poses.push_back(world.pose(id));
  return poses;
}

TEST(PhysicsWorldTest, SameInputsGiveTheSameResults) {
  const std::vector<Pose> first = runPile();
  const std::vector<Pose> second = runPile();
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) {
    // Compares bytes, so even 0.0 against -0.0 counts as a difference.
    EXPECT_EQ(std::memcmp(&first[i], &second[i], sizeof(Pose)), 0) << "body " << i;
  }
}

// A body made with sweepMoves stops just inside the first static solid its
// move meets, so the next step reports the contact; other moves go where
// they are sent.
TEST(PhysicsWorldTest, SweptMovesStopInsideTheFirstWallOnTheWay) {
  struct Case {
    const char* what;
    bool sweep;
    glm::vec3 from, to;
    int collisions;  // begun at the step after the move
    // The body's leading face is 0.3 ahead of its centre, so it touches the wall at x = 4.6; 4.65
    // is 0.05 inside.
    float endX;      // where the body stands then
  };
  // A wall 0.2 thick at x = 5 (4.9..5.1), a body 0.6 wide.
  const Case cases[] = {
      {"a long move across the wall stops in it", true, {0, 0, 0}, {20, 0, 0}, 1, 4.65f},
      {"without the sweep it jumps the wall", false, {0, 0, 0}, {20, 0, 0}, 0, 20.0f},
      {"a move shorter than the body goes all the way", true, {4.3f, 0, 0}, {4.8f, 0, 0}, 1, 4.8f},
      {"a move away from the wall is free", true, {4.65f, 0, 0}, {-10, 0, 0}, 0, -10.0f},
      {"a diagonal move stops on the line", true, {0, 0, 0}, {20, 0, 20}, 1, 4.65f},
      {"a move past the wall's end is free", true, {0, 0, 20}, {20, 0, 20}, 0, 20.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PhysicsWorld world;
    world.add(makeBody(1, Kind::Static, {5, 0, 0}, {box({0.2f, 2, 10})}));
    // Pinned is dynamic, so it can report a contact with a static wall, and its freezes keep that
    // contact from pushing it back out before its position is read.
    BodyDesc rider = makeBody(2, Kind::Pinned, c.from, {box({0.6f, 1, 0.6f})});
    rider.sweepMoves = c.sweep;
    const BodyId id = world.add(rider);
    // Uses up any contact present at the start. The fourth case begins with its face at 4.95,
    // already in the wall, and must show no new contact after moving away.
    world.step(kDt);
    world.moveTo(id, c.to, kIdentity);
    world.step(kDt);
    Tally tally;
    count(world, tally);
    EXPECT_EQ(tally.collisions, c.collisions);
    EXPECT_NEAR(world.pose(id).position.x, c.endX, 0.06f);
    // True for both moves to (20, 0, 20). The diagonal one must be shortened along its whole line,
    // so z stops with x near 4.65 instead of running on to 20.
    if (c.to.z == c.to.x) {
      EXPECT_NEAR(world.pose(id).position.z, world.pose(id).position.x, 1e-4f) << "on the line";
    }
  }
}

// A road barrier is hundreds of times longer than it is thick; a body sent
// across it from anywhere along it, at any distance short of touching it,
// stops at its face. A move that ends inside a solid goes where it is sent
// (the step meets it there), unless it would come out past the far face.
TEST(PhysicsWorldTest, SweptMovesMeetALongThinBarrierFromAnyStart) {
  const glm::quat yaw = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
  // 0.6 thick across x, 5.9..6.5; the body 0.6 across x once turned.
  const BoxShape barrier = box({0.6f, 1, 280});
  const BoxShape rider = box({1.62f, 1.4f, 0.6f}, {-0.02f, -0.15f, 0});
  int checked = 0;
  for (float z = 0.0f; z < 200.0f; z += 7.3f) {
    for (float gap = 0.01f; gap < 0.6f; gap += 0.07f) {
      SCOPED_TRACE("z " + std::to_string(z) + ", gap " + std::to_string(gap));
      PhysicsWorld world;
      world.add(makeBody(1, Kind::Static, {6.2f, -1.1f, 80}, {barrier}));
      BodyDesc d = makeBody(2, Kind::Pinned, {5.6f - gap, -0.7f, z}, {rider});
      d.rotation = yaw;
      d.sweepMoves = true;
      const BodyId id = world.add(d);
      world.step(kDt);
      world.moveTo(id, {5.6f - gap + 2.88f, -0.7f, z + 1.056f}, yaw);
      world.step(kDt);
      Tally tally;
      count(world, tally);
      EXPECT_EQ(tally.collisions, 1);
      EXPECT_NEAR(world.pose(id).position.x, 5.65f, 0.01f);
      ++checked;
    }
  }
  EXPECT_GT(checked, 200);

  struct Case {
    const char* what;
    glm::vec3 to;
    float endX;
  };
  // A block 4 thick across x (4..8), the body 0.6 wide starting at x 3.
  const Case cases[] = {
      {"a move that ends inside it goes all the way", {6, 0, 0}, 6.0f},
      {"a move that would come out past it stops at its face", {7.9f, 0, 0}, 3.75f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PhysicsWorld world;
    world.add(makeBody(1, Kind::Static, {6, 0, 0}, {box({4, 2, 10})}));
    BodyDesc d = makeBody(2, Kind::Pinned, {3, 0, 0}, {box({0.6f, 1, 0.6f})});
    d.sweepMoves = true;
    const BodyId id = world.add(d);
    world.step(kDt);
    world.moveTo(id, c.to, kIdentity);
    world.step(kDt);
    Tally tally;
    count(world, tally);
    EXPECT_EQ(tally.collisions, 1);
    EXPECT_NEAR(world.pose(id).position.x, c.endX, 0.01f);
  }
}

}  // namespace
}  // namespace vt::physics
