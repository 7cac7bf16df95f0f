/*
 * Freezes objects in a running Engine and compares what is left with what was there: the dump must
 * still show them in their old places, while lookups, references and the object count must no
 * longer find them. A call to freeze is a request that the next frame carries out, so the tests
 * run a frame before they look at the result. The later tests cover how requests mix with destroys
 * in one frame, which frozen objects share their data, and what a scene load or shutdown removes.
 */
#include <array>

#include <nlohmann/json.hpp>

#include "engine_fixture.h"
#include "platform/engine/field_list.h"

namespace vt::test {
namespace {

// A field of every kind the inspector takes.
class Gauge final : public Component {
  VT_COMPONENT(Gauge)
 public:
  int32_t count = 3;
  float level = -0.0f;
  bool lit = true;
  std::string label = "gauge";
  glm::vec3 offset{1.5f, -2.0f, 0.25f};
  ObjectRef target;
  std::vector<ObjectRef> others;
  std::array<int, 3> marks{1, 2, 3};
  // Members listed here are the ones the dump shows, so a new field has to be added to this list
  // before the comparisons of live and frozen dumps cover it.
  static constexpr Field kFields[] = {VT_FIELD(count),  VT_FIELD(level),  VT_FIELD(lit),    VT_FIELD(label),
                                      VT_FIELD(offset), VT_FIELD(target), VT_FIELD(others), VT_FIELD(marks)};
};

nlohmann::json objectsOf(const Engine& e) { return dumpEngine(e)["objects"]; }

TEST(FrozenObjects, AFrozenObjectDumpsAsItDidLiveInItsPlaceAndIsOtherwiseGone) {
  std::vector<std::string> log;
  Engine e;
  GameObject& target = e.createObject("Target");
  GameObject& a = e.createObject("A");
  a.setTag("Pickup");
  a.transform().setPosition({1.0f, 2.0f, 3.0f});
  a.transform().setEulerAngles({0.0f, 90.0f, 0.0f});
  Gauge& gauge = a.addComponent<Gauge>();
  gauge.target = &target;
  // One filled and one empty reference, so that the dump is compared for both.
  gauge.others = {&target, ObjectRef()};
  GameObject& child = e.createObject("Child", &a);
  child.transform().setLocalPosition({0.0f, 0.0f, 1.0f});
  child.addComponent<Recorder>(log);
  GameObject& hidden = e.createObject("Hidden");
  hidden.setActive(false);
  e.createObject("Last");
  runFrames(e, 1);
  // The dump lists objects in an array, so comparing with this one later checks their order as
  // well as their fields.
  const nlohmann::json live = objectsOf(e);
  const ObjectRef aRef = &a;
  const ObjectRef childRef = &child;

  // The newer first, so that the two come in out of order.
  e.freeze(hidden);
  // This frame freezes Hidden before A is asked for. A and Child are older, so they must then be
  // placed ahead of a record that is already there.
  runFrames(e, 1);
  e.freeze(a);
  runFrames(e, 1);
  EXPECT_EQ(objectsOf(e), live);
  // Two requests give three records, since freezing A takes its child along; Target and Last are
  // the two objects still live.
  EXPECT_EQ(e.frozenObjects().size(), 3u);
  EXPECT_EQ(e.objectCount(), 2u);
  EXPECT_FALSE(aRef);
  EXPECT_FALSE(childRef);
  EXPECT_EQ(e.find("Child"), nullptr);
  EXPECT_EQ(e.findWithTag("Pickup"), nullptr);
  EXPECT_EQ(e.findIncludingHidden("Hidden"), nullptr);
  EXPECT_THAT(log, ::testing::Contains("Child.OnDestroy"));

  // A reference reads as a live one would: empty once its target goes.
  e.destroy(target);
  // The destroy takes effect in this frame. With Target gone, A is the oldest object left and so
  // comes first in the dump, and both entries of its others read null.
  runFrames(e, 1);
  const nlohmann::json frozenA = objectsOf(e)[0];
  EXPECT_EQ(frozenA["name"], "A");
  EXPECT_EQ(frozenA["components"]["Gauge"]["target"], nullptr);
  EXPECT_EQ(frozenA["components"]["Gauge"]["others"], nlohmann::json::array({nullptr, nullptr}));
}

TEST(FrozenObjects, WhatFreezesAndWhatStays) {
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas in the table can't capture; what they need comes in
    // through the parameters.
    void (*act)(Engine&, GameObject& parent, GameObject& child);
    std::vector<std::string> frozen;  // by name, in creation order
    std::vector<std::string> live;    // of Parent and Child
  };
  const Case cases[] = {
      {"a destroy in the same frame wins",
       [](Engine& e, GameObject& p, GameObject&) {
         e.freeze(p);
         e.destroy(p);
       },
       {},
       {}},
      {"a child destroyed that frame is not frozen",
       [](Engine& e, GameObject& p, GameObject& c) {
         e.destroy(c);
         e.freeze(p);
       },
       {"Parent"},
       {}},
      {"a child alone leaves its parent live",
       [](Engine& e, GameObject&, GameObject& c) { e.freeze(c); },
       {"Child"},
       {"Parent"}},
      {"twice is once",
       [](Engine& e, GameObject& p, GameObject&) {
         e.freeze(p);
         e.freeze(p);
       },
       {"Parent", "Child"},
       {}},
      {"a freeze asked in OnDestroy comes the same frame",
       [](Engine& e, GameObject& p, GameObject& c) {
         // The component sits on the child and freezes the parent, so the request arises while the
         // frame is already handling destroys. The child itself was destroyed and must not show up
         // among the frozen.
         struct FreezeOnDestroy final : Component {
           VT_COMPONENT(FreezeOnDestroy)
          public:
           explicit FreezeOnDestroy(GameObject& o) : other(o) {}
           void OnDestroy() override { engine().freeze(other); }
           GameObject& other;
         };
         c.addComponent<FreezeOnDestroy>(p);
         e.destroy(c);
       },
       {"Parent"},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Engine e;
    GameObject& parent = e.createObject("Parent");
    GameObject& child = e.createObject("Child", &parent);
    runFrames(e, 1);
    c.act(e, parent, child);
    // Just one frame runs after the requests, so each case has to be settled within it.
    runFrames(e, 1);
    std::vector<std::string> frozen;
    for (const FrozenObject& o : e.frozenObjects().inCreationOrder()) frozen.push_back(*o.name);
    EXPECT_EQ(frozen, c.frozen);
    std::vector<std::string> live;
    for (const GameObject* o : e.allObjects()) live.push_back(o->name());
    EXPECT_EQ(live, c.live);
  }
}

TEST(FrozenObjects, FrozenWithEqualFieldsShareThemAndGoWithTheirScene) {
  Engine e;
  e.registerScene("Ride", [](Engine& en) {
    // The first two coins have equal fields and the third differs in its count, so the first two
    // must share their components and the third must not, though all three share the name.
    for (int count : {3, 3, 4}) en.createObject("Coin").addComponent<Gauge>().count = count;
    en.keepAcrossLoads(en.createObject("Kept"));
  });
  e.registerScene("Menu", [](Engine&) {});
  e.loadSceneNow("Ride");
  runFrames(e, 1);
  // This loop relies on freeze leaving the list of live objects unchanged until the next frame
  // runs.
  for (GameObject* o : e.allObjects()) e.freeze(*o);
  runFrames(e, 1);
  const std::deque<FrozenObject>& frozen = e.frozenObjects().inCreationOrder();
  ASSERT_EQ(frozen.size(), 4u);
  EXPECT_EQ(frozen[0].components, frozen[1].components);
  EXPECT_NE(frozen[1].components, frozen[2].components);
  EXPECT_EQ(frozen[0].name, frozen[2].name);

  e.loadSceneNow("Menu");
  // The mark from keepAcrossLoads, set while the object was live, still counts once it is frozen:
  // the three coins go with their scene and Kept stays until shutdown.
  ASSERT_EQ(e.frozenObjects().size(), 1u);
  EXPECT_EQ(*e.frozenObjects().inCreationOrder()[0].name, "Kept");
  e.shutdown();
  EXPECT_EQ(e.frozenObjects().size(), 0u);
}

TEST(ObjectModel, FindIncludingHiddenTakesTheOldestOfTheNameShownOrNot) {
  Engine e;
  GameObject& first = e.createObject("Camera");
  first.setActive(false);
  e.createObject("Camera");
  // The older Camera is inactive, so find passes over it and returns the second one, at index 1.
  // Once the older is destroyed, that same object moves to index 0.
  EXPECT_EQ(e.find("Camera"), e.allObjects()[1]);
  EXPECT_EQ(e.findIncludingHidden("Camera"), &first);
  EXPECT_EQ(e.findIncludingHidden("None"), nullptr);
  e.destroy(first);
  runFrames(e, 1);
  EXPECT_EQ(e.findIncludingHidden("Camera"), e.allObjects()[0]);
}

}  // namespace
}  // namespace vt::test
