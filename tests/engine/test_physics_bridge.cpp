#include "platform/physics/physics_bridge.h"
#include "platform/physics/physics_world.h"

#include "engine_fixture.h"
#include "platform/physics/rigidbody.h"

namespace vt::test {
namespace {

class TriggerCounter final : public Component {
  VT_COMPONENT(TriggerCounter)
 public:
  void OnTriggerEnter(GameObject&) override { ++entered; }
  int entered = 0;
};

TEST(PhysicsBridge, AnObjectOutOfTheSimulationTouchesNothingUntilLetBackIn) {
  Engine e;
  PhysicsBridge& physics = PhysicsBridge::of(e);
  GameObject& probe = e.createObject("Probe");
  probe.addComponent<Rigidbody>(1.0f, false, true);
  probe.addComponent<BoxCollider>();
  const TriggerCounter& counter = probe.addComponent<TriggerCounter>();
  GameObject& target = e.createObject("Target");
  target.transform().setPosition({0.0f, 0.0f, 10.0f});
  target.addComponent<BoxCollider>(glm::vec3(0.0f), glm::vec3(1.0f), true);
  physics.setSimulated(target, false);  // before its body is made
  runFrames(e, 3);
  auto visit = [&] {
    probe.transform().setPosition(target.transform().position());
    runFrames(e, 3);
    probe.transform().setPosition({0.0f, 0.0f, 0.0f});
    runFrames(e, 3);
  };

  visit();
  EXPECT_EQ(counter.entered, 0);
  target.setActive(false);
  target.setActive(true);  // shown again, still out
  visit();
  EXPECT_EQ(counter.entered, 0);
  target.addComponent<BoxCollider>(glm::vec3(0.0f), glm::vec3(2.0f), true);  // its body is made anew
  visit();
  EXPECT_EQ(counter.entered, 0);
  EXPECT_TRUE(target.activeInHierarchy());

  physics.setSimulated(target, true);
  visit();
  EXPECT_EQ(counter.entered, 1);

  // Taken out once its body is made, the body goes; let in, it is made anew.
  physics.setSimulated(target, false);
  EXPECT_FALSE(physics.world().contains(physics.bodyOf(target)));
  visit();
  EXPECT_EQ(counter.entered, 1);
  physics.setSimulated(target, true);
  visit();
  EXPECT_EQ(counter.entered, 2);
}

// Moves reach a body below objects that have none, move after move, also
// once it has been moved to another parent.
TEST(PhysicsBridge, ABodyFollowsEveryMoveOfTheObjectsAboveIt) {
  Engine e;
  GameObject& root = e.createObject("Root");
  GameObject& middle = e.createObject("Middle", &root);
  GameObject& box = e.createObject("Box", &middle);
  box.addComponent<BoxCollider>();
  runFrames(e, 3);
  PhysicsBridge& physics = PhysicsBridge::of(e);
  auto bodyZ = [&] { return physics.world().pose(physics.bodyOf(box)).position.z; };
  for (float z : {4.0f, 9.0f, 2.0f}) {
    root.transform().setPosition({0.0f, 0.0f, z});
    runFrames(e, 3);
    EXPECT_FLOAT_EQ(bodyZ(), z);
  }
  GameObject& other = e.createObject("Other");
  box.transform().setParent(&other.transform(), false);
  other.transform().setPosition({0.0f, 0.0f, 20.0f});
  runFrames(e, 3);
  EXPECT_FLOAT_EQ(bodyZ(), 20.0f);
  root.transform().setPosition({0.0f, 0.0f, -5.0f});
  runFrames(e, 3);
  EXPECT_FLOAT_EQ(bodyZ(), 20.0f);
}

// A hidden figure shown and pushed in the same moment (the thrown rider at a
// crash): its body is made at the next step and must still get the push.
TEST(PhysicsBridge, AForceAskedForBeforeTheBodyIsMadeIsKept) {
  Engine e;
  GameObject& figure = e.createObject("Figure");
  figure.setActive(false);
  figure.addComponent<Rigidbody>(2.0f, false);
  figure.addComponent<BoxCollider>();
  runFrames(e, 3);
  figure.setActive(true);
  figure.getComponent<Rigidbody>()->AddForce({0.0f, 0.0f, 1000.0f});
  runFrames(e, 30);
  // 1000 for one 0.02 s step on 2 units of mass: 10 units a second along z.
  EXPECT_NEAR(figure.getComponent<Rigidbody>()->velocity().z, 10.0f, 0.5f);
  EXPECT_GT(figure.transform().position().z, 4.0f);
}

class ContactCounter final : public Component {
  VT_COMPONENT(ContactCounter)
 public:
  void OnTriggerEnter(GameObject&) override { ++touched; }
  void OnCollisionEnter(GameObject&) override { ++touched; }
  int touched = 0;
};

// Moves its object onto `to` in its Update of frame `at`, as the rider moves.
class MoveAt final : public Component {
  VT_COMPONENT(MoveAt)
 public:
  MoveAt(uint64_t at, glm::vec3 to) : at(at), to(to) {}
  void Update() override {
    if (engine().time().frameCount == at) transform().setPosition(to);
  }
  uint64_t at;
  glm::vec3 to;
};

// A move made in a frame's update into a solid box or a trigger counts before
// that frame is drawn, also in a frame that runs no fixed step, whether the
// rider moves or a box that has stood still for steps (as traffic does) is
// moved onto it.
TEST(PhysicsBridge, AMoveIntoABodyCountsBeforeTheFrameIsDrawn) {
  struct Case {
    const char* what;
    bool trigger;
    float frame;  // duration; 0.005 s frames run a fixed step every fourth frame
    bool carMoves = false;
  };
  for (const Case c :
       {Case{"solid, 60 frames a second", false, 1.0f / 60.0f}, Case{"trigger, 60 frames a second", true, 1.0f / 60.0f},
        Case{"solid, a frame without a step", false, 0.005f}, Case{"trigger, a frame without a step", true, 0.005f},
        Case{"a resting car moved onto the rider", false, 1.0f / 60.0f, true},
        Case{"a resting car moved onto the rider without a step", false, 0.005f, true}}) {
    Engine e;
    GameObject& rider = e.createObject("Rider");
    // Moved by its transform and held by its constraints, as the vehicle rides.
    rider.addComponent<Rigidbody>(1.0f, false, false, physics::kFreezeAll, physics::kFreezeAll);
    rider.addComponent<BoxCollider>();
    const ContactCounter& counter = rider.addComponent<ContactCounter>();
    GameObject& car = e.createObject("Car");
    car.transform().setPosition({0.0f, 0.0f, 10.0f});
    car.addComponent<BoxCollider>(glm::vec3(0.0f), glm::vec3(1.0f), c.trigger);
    if (c.carMoves) {
      car.addComponent<MoveAt>(9, glm::vec3(0.0f, 0.0f, 0.5f));
    } else {
      rider.addComponent<MoveAt>(9, glm::vec3(0.0f, 0.0f, 9.5f));
    }
    std::vector<std::pair<uint64_t, int>> drawn;
    e.draw = [&](Engine& en) { drawn.emplace_back(en.time().frameCount, counter.touched); };
    runFrames(e, 12, c.frame);
    ASSERT_EQ(drawn.size(), 12u);
    EXPECT_EQ(drawn[7].second, 0) << c.what;
    EXPECT_EQ(drawn[8].second, 1) << c.what << ": frame " << drawn[8].first;
    EXPECT_EQ(counter.touched, 1) << c.what << ": once, not again at the next step";
  }
}

}  // namespace
}  // namespace vt::test
