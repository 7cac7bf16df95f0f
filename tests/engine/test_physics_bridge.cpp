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
  GameObject& probe = e.createObject("Probe");
  probe.addComponent<Rigidbody>(1.0f, false, true);
  probe.addComponent<BoxCollider>();
  const TriggerCounter& counter = probe.addComponent<TriggerCounter>();
  GameObject& target = e.createObject("Target");
  target.transform().setPosition({0.0f, 0.0f, 10.0f});
  target.addComponent<BoxCollider>(glm::vec3(0.0f), glm::vec3(1.0f), true);
  e.physics().setSimulated(target, false);  // before its body is made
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

  e.physics().setSimulated(target, true);
  visit();
  EXPECT_EQ(counter.entered, 1);

  // Taken out once its body is made, the body goes; let in, it is made anew.
  e.physics().setSimulated(target, false);
  EXPECT_FALSE(e.physics().world().contains(e.physics().bodyOf(target)));
  visit();
  EXPECT_EQ(counter.entered, 1);
  e.physics().setSimulated(target, true);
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
  auto bodyZ = [&] { return e.physics().world().pose(e.physics().bodyOf(box)).position.z; };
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

}  // namespace
}  // namespace vt::test
