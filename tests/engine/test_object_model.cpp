#include <algorithm>
#include <limits>
#include <utility>

#include "engine_fixture.h"

namespace vt::test {
namespace {

using ::testing::ElementsAre;

std::vector<std::string> only(const std::vector<std::string>& log, const std::string& hook) {
  std::vector<std::string> out;
  for (const auto& l : log) {
    if (l.ends_with("." + hook)) out.push_back(l);
  }
  return out;
}

TEST(ObjectModel, SceneBuildWakesInBuildOrderAndInstantiateInsideAwakeWakesAtOnce) {
  std::vector<std::string> log;
  struct Spawner final : Component {
    VT_COMPONENT(Spawner)
   public:
    explicit Spawner(std::vector<std::string>& l) : log(l) {}
    void Awake() override {
      log.push_back("Spawner.Awake");
      Prefab child{"Child", [this](Engine& e) -> GameObject& {
                     GameObject& o = e.createObject("Child");
                     o.addComponent<Recorder>(log);
                     return o;
                   }};
      engine().instantiate(child);
      log.push_back("Spawner.AfterInstantiate");
    }
    std::vector<std::string>& log;
  };
  Engine e;
  e.registerScene("S", [&](Engine& en) {
    en.createObject("A").addComponent<Recorder>(log);
    en.createObject("S").addComponent<Spawner>(log);
    en.createObject("B").addComponent<Recorder>(log);
    // Nothing is awake while the scene is being built.
    log.push_back("built");
  });
  e.loadSceneNow("S");
  EXPECT_THAT(log,
              ElementsAre("built", "A.Awake", "Spawner.Awake", "Child.Awake", "Spawner.AfterInstantiate", "B.Awake"));
}

// An Awake that hides its object and shows it again wakes the object's other
// components there and then, before its children, as showing it would.
TEST(ObjectModel, AnAwakeThatHidesAndShowsItsObjectKeepsTheWakeOrder) {
  std::vector<std::string> log;
  struct Blinks final : Component {
    VT_COMPONENT(Blinks)
   public:
    void Awake() override {
      gameObject().setActive(false);
      gameObject().setActive(true);
    }
  };
  Engine e;
  e.registerScene("S", [&](Engine& en) {
    GameObject& parent = en.createObject("Parent");
    parent.addComponent<Blinks>();
    parent.addComponent<Recorder>(log);
    en.createObject("Child", &parent).addComponent<Recorder>(log);
  });
  e.loadSceneNow("S");
  runFrames(e, 1);
  EXPECT_THAT(only(log, "Awake"), ElementsAre("Parent.Awake", "Child.Awake"));
  EXPECT_THAT(only(log, "Start"), ElementsAre("Parent.Start", "Child.Start"));
}

TEST(ObjectModel, StartRunsBeforeFirstUpdateAlsoForObjectsMadeMidFrame) {
  std::vector<std::string> log;
  struct MakesOne final : Component {
    VT_COMPONENT(MakesOne)
   public:
    explicit MakesOne(std::vector<std::string>& l) : log(l) {}
    void Update() override {
      if (made) return;
      made = true;
      engine().createObject("Late").addComponent<Recorder>(log);
    }
    std::vector<std::string>& log;
    bool made = false;
  };
  Engine e;
  e.createObject("First").addComponent<Recorder>(log);
  e.createObject("Maker").addComponent<MakesOne>(log);
  e.createObject("Second").addComponent<Recorder>(log);
  runFrames(e, 2);
  // Update order is creation order; the late object starts on the next frame
  // and updates right after.
  EXPECT_THAT(only(log, "Update"),
              ElementsAre("First.Update", "Second.Update", "First.Update", "Second.Update", "Late.Update"));
  auto pos = [&](const std::string& s) { return std::find(log.begin(), log.end(), s) - log.begin(); };
  EXPECT_LT(pos("Late.Awake"), pos("Late.Start"));
  EXPECT_LT(pos("Late.Start"), pos("Late.Update"));
  EXPECT_EQ(std::count(log.begin(), log.end(), "Late.Start"), 1);
}

TEST(ObjectModel, HiddenObjectsNeitherUpdateNorAreFoundAndWakeWhenShown) {
  std::vector<std::string> log;
  Engine e;
  e.registerScene("S", [&](Engine& en) {
    GameObject& o = en.createObject("Hidden");
    o.setActive(false);
    o.addComponent<Recorder>(log);
  });
  e.loadSceneNow("S");
  runFrames(e, 1);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(e.find("Hidden"), nullptr);
  GameObject* o = e.allObjects().front();
  o->setActive(true);
  runFrames(e, 1);
  EXPECT_THAT(log, ElementsAre("Hidden.Awake", "Hidden.Start", "Hidden.Update", "Hidden.LateUpdate"));
  EXPECT_EQ(e.find("Hidden"), o);
}

// Components woken while their object was hidden start once it is shown, in
// the order they woke, also when a Start of the same frame shows them.
TEST(ObjectModel, ComponentsShownAfterWakingStartInWakeOrder) {
  std::vector<std::string> log;
  struct Shows final : Component {
    VT_COMPONENT(Shows)
   public:
    explicit Shows(std::vector<std::string>& l) : log(l) {}
    void Start() override {
      log.push_back(gameObject().name() + ".Start");
      for (const ObjectRef& o : others) o->setActive(true);
    }
    std::vector<std::string>& log;
    std::vector<ObjectRef> others;
  };
  Engine e;
  GameObject& early = e.createObject("Early");
  early.addComponent<Recorder>(log);
  GameObject& shower = e.createObject("Shower");
  Shows& shows = shower.addComponent<Shows>(log);
  GameObject& late = e.createObject("Late");
  late.addComponent<Recorder>(log);
  GameObject& last = e.createObject("Last");
  last.addComponent<Recorder>(log);
  for (GameObject* o : {&early, &shower, &late, &last}) o->setActive(false);
  runFrames(e, 2);
  EXPECT_TRUE(only(log, "Start").empty());

  // The shower shows Early, woken before it, and Late, woken after it: Late
  // starts in this frame's pass, at its place, and Early at the next frame.
  shows.others = {&early, &late};
  shower.setActive(true);
  last.setActive(true);
  runFrames(e, 1);
  EXPECT_THAT(only(log, "Start"), ElementsAre("Shower.Start", "Late.Start", "Last.Start"));
  log.clear();
  runFrames(e, 1);
  EXPECT_THAT(only(log, "Start"), ElementsAre("Early.Start"));
}

// Only shown components are on the update list: one hidden leaves it and one
// shown again takes its place back by wake order, also while the pass walks
// the list (the pooled cars a spawner shows from its Update).
TEST(ObjectModel, ShowingAndHidingDuringTheUpdatePassKeepsWakeOrder) {
  std::vector<std::string> log;
  struct Toggles final : Component {
    VT_COMPONENT(Toggles)
   public:
    explicit Toggles(std::vector<std::string>& l) : log(l) {}
    void Update() override {
      log.push_back(gameObject().name() + ".Update");
      auto now = std::move(toggles);
      for (auto& [o, on] : now) o->setActive(on);
    }
    std::vector<std::string>& log;
    std::vector<std::pair<ObjectRef, bool>> toggles;
  };
  Engine e;
  auto recorder = [&](const char* name) -> GameObject& {
    GameObject& o = e.createObject(name);
    o.addComponent<Recorder>(log);
    return o;
  };
  GameObject& a = recorder("A");
  GameObject& first = e.createObject("First");
  Toggles& firstToggles = first.addComponent<Toggles>(log);
  GameObject& b = recorder("B");
  GameObject& c = recorder("C");
  GameObject& second = e.createObject("Second");
  Toggles& secondToggles = second.addComponent<Toggles>(log);
  GameObject& d = recorder("D");
  runFrames(e, 1);
  b.setActive(false);
  d.setActive(false);
  // Later in the pass: D and B run this frame, C does not. Earlier: C and A
  // change nothing this frame, and Second, moved up by C, runs once. First
  // hides and shows itself: it runs once too.
  firstToggles.toggles = {{&d, true}, {&c, false}, {&b, true}, {&first, false}, {&first, true}};
  secondToggles.toggles = {{&c, true}, {&a, false}};
  log.clear();
  runFrames(e, 1);
  EXPECT_THAT(only(log, "Update"), ElementsAre("A.Update", "First.Update", "B.Update", "Second.Update", "D.Update"));
  log.clear();
  runFrames(e, 1);
  EXPECT_THAT(only(log, "Update"), ElementsAre("First.Update", "B.Update", "C.Update", "Second.Update", "D.Update"));
  // First hides itself, then shows C, which woke after it: C runs after it
  // in this pass, though First's place and all up to C's are empty.
  b.setActive(false);
  c.setActive(false);
  firstToggles.toggles = {{&first, false}, {&c, true}};
  log.clear();
  runFrames(e, 1);
  EXPECT_THAT(only(log, "Update"), ElementsAre("First.Update", "C.Update", "Second.Update", "D.Update"));
}

// Many hides, shows and destroys, with the list closing up between frames:
// what updates is always the shown ones, in the order they woke.
TEST(ObjectModel, UpdateOrderSurvivesManyHidesShowsAndDestroys) {
  std::vector<std::string> log;
  Engine e;
  std::vector<GameObject*> objects;
  for (int i = 0; i < 40; ++i) {
    objects.push_back(&e.createObject("O" + std::to_string(i)));
    objects.back()->addComponent<Recorder>(log);
  }
  runFrames(e, 1);
  uint32_t seed = 7;
  auto next = [&] { return seed = seed * 1103515245u + 12345u, (seed >> 16) % 40u; };
  for (int frame = 0; frame < 30; ++frame) {
    for (int k = 0; k < 12; ++k) {
      GameObject* o = objects[next()];
      if (o) o->setActive(!o->activeSelf());
    }
    std::vector<std::string> expected;
    for (GameObject* o : objects) {
      if (o && o->activeSelf()) expected.push_back(o->name() + ".Update");
    }
    if (frame % 5 == 4) {  // runs to the end of this frame
      const uint32_t i = next();
      if (objects[i]) e.destroy(*objects[i]);
      objects[i] = nullptr;
    }
    log.clear();
    runFrames(e, 1);
    EXPECT_EQ(only(log, "Update"), expected) << "frame " << frame;
  }
}

TEST(ObjectModel, DestroyIsDeferredToTheEndOfTheFrameAndHandlesReadEmpty) {
  std::vector<std::string> log;
  struct Killer final : Component {
    VT_COMPONENT(Killer)
   public:
    void Update() override {
      if (victim) engine().destroy(*victim);
      victimStillThere = victim.get() != nullptr;
    }
    ObjectRef victim;
    bool victimStillThere = false;
  };
  Engine e;
  Killer& k = e.createObject("Killer").addComponent<Killer>();
  GameObject& victim = e.createObject("Victim");
  victim.addComponent<Recorder>(log);
  GameObject& child = e.createObject("Child", &victim);
  k.victim = &victim;
  ObjectRef childRef = &child;
  runFrames(e, 1);
  // Destroyed in Update, the victim still updated that frame and was there.
  EXPECT_TRUE(k.victimStillThere);
  EXPECT_THAT(only(log, "Update"), ElementsAre("Victim.Update"));
  EXPECT_THAT(only(log, "OnDestroy"), ElementsAre("Victim.OnDestroy"));
  EXPECT_FALSE(k.victim);
  EXPECT_FALSE(childRef);  // children go with their parent
  EXPECT_EQ(e.find("Victim"), nullptr);
  // A new object reusing the slot is not reached by the old handle.
  GameObject& fresh = e.createObject("Fresh");
  EXPECT_FALSE(k.victim);
  EXPECT_EQ(ObjectRef(&fresh).get(), &fresh);
}

TEST(ObjectModel, DelayedDestroyCountsGameTime) {
  Engine e;
  GameObject& o = e.createObject("Effect");
  ObjectRef ref = &o;
  e.destroy(o, 0.5f);
  runFrames(e, 29);
  EXPECT_TRUE(ref);
  runFrames(e, 1);
  EXPECT_FALSE(ref);
}

TEST(ObjectModel, SceneLoadKeepsMarkedTreesAndBuildsTheNextScene) {
  std::vector<std::string> log;
  Engine e;
  e.registerScene("One", [&](Engine& en) {
    GameObject& keeper = en.createObject("Keeper");
    en.createObject("KeeperChild", &keeper);
    en.keepAcrossLoads(keeper);
    en.createObject("Scenery").addComponent<Recorder>(log);
  });
  e.registerScene("Two", [&](Engine& en) { en.createObject("Fresh").addComponent<Recorder>(log); });
  e.loadSceneNow("One");
  runFrames(e, 1);
  EXPECT_TRUE(e.loadScene("Two"));
  EXPECT_FALSE(e.loadScene("Nowhere"));
  runFrames(e, 1);  // loads at the end of this frame
  EXPECT_EQ(e.activeScene(), "Two");
  EXPECT_NE(e.find("Keeper"), nullptr);
  EXPECT_NE(e.find("KeeperChild"), nullptr);
  EXPECT_EQ(e.find("Scenery"), nullptr);
  EXPECT_NE(e.find("Fresh"), nullptr);
  EXPECT_THAT(only(log, "OnDestroy"), ElementsAre("Scenery.OnDestroy"));
  // The new scene woke at the load and starts with the next frame.
  EXPECT_EQ(log.back(), "Fresh.Awake");
}

// The single-instance rule the long-lived services follow.
class Singleton final : public Component {
  VT_COMPONENT(Singleton)
 public:
  static Singleton* instance;
  void Awake() override {
    if (!instance) {
      instance = this;
    } else if (instance != this) {
      engine().destroy(gameObject());
    }
    engine().keepAcrossLoads(gameObject());
  }
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }
  int value = 0;
};
Singleton* Singleton::instance = nullptr;

TEST(ObjectModel, SecondSingleInstanceDestroysItsOwnObject) {
  {
    Engine e;
    e.registerScene("A", [](Engine& en) { en.createObject("Manager").addComponent<Singleton>().value = 1; });
    e.registerScene("B", [](Engine& en) { en.createObject("Manager").addComponent<Singleton>().value = 2; });
    e.loadSceneNow("A");
    Singleton* first = Singleton::instance;
    e.loadSceneNow("B");
    EXPECT_EQ(Singleton::instance, first);
    EXPECT_EQ(e.findObjectsOfType<Singleton>().size(), 2u);  // until the frame ends
    runFrames(e, 1);
    ASSERT_EQ(e.findObjectsOfType<Singleton>().size(), 1u);
    EXPECT_EQ(Singleton::instance->value, 1);
  }
  EXPECT_EQ(Singleton::instance, nullptr);  // cleared with its object
}

TEST(ObjectModel, FindByNameTagAndType) {
  Engine e;
  // Keys taken before any object has the tag find those tagged later.
  const Engine::TagKey player = e.tagKey("Player");
  const Engine::TagKey boss = e.tagKey("Boss");
  GameObject& a = e.createObject("Car");
  a.setTag("CarRed");
  GameObject& b = e.createObject("Car");
  b.setTag("Player");
  b.addComponent<Singleton>();
  EXPECT_EQ(e.find("Car"), &a);  // the first made
  a.setActive(false);
  EXPECT_EQ(e.find("Car"), &b);
  EXPECT_EQ(e.findWithTag("Player"), &b);
  EXPECT_EQ(e.findWithTag("CarRed"), nullptr);
  EXPECT_EQ(e.findWithTag(player), &b);
  a.setTag("Boss");
  EXPECT_EQ(e.findWithTag(boss), nullptr);  // hidden
  EXPECT_EQ(e.findWithTag(Engine::TagKey()), nullptr);
  a.setActive(true);
  EXPECT_EQ(e.findWithTag(boss), &a);
  a.setName("Moto");
  EXPECT_EQ(e.find("Moto"), &a);
  EXPECT_EQ(e.find("Car"), &b);
  EXPECT_EQ(e.findObjectOfType<Singleton>(), b.getComponent<Singleton>());
}

// A long ride destroys thousands of objects among thousands that stay: the
// lists by name, tag, type and hook must keep the survivors, in creation
// order, whatever the destroys leave behind.
TEST(ObjectModel, ListsKeepCreationOrderThroughManyDestroys) {
  std::vector<std::string> log;
  Engine e;
  std::vector<GameObject*> coins;
  for (int i = 0; i < 300; ++i) {
    GameObject& c = e.createObject("Coin");
    c.setTag("Coin");
    c.addComponent<Recorder>(log);
    coins.push_back(&c);
  }
  runFrames(e, 1);
  // Most go, in an order unlike the one they were made in.
  for (int i = 0; i < 300; ++i) {
    if (i % 7 != 3) e.destroy(*coins[static_cast<size_t>((i * 37) % 300)]);
  }
  runFrames(e, 1);
  std::vector<GameObject*> kept;
  for (int i = 0; i < 300; ++i) {
    if (i % 7 == 3) kept.push_back(coins[static_cast<size_t>((i * 37) % 300)]);
  }
  std::sort(kept.begin(), kept.end(),
            [](GameObject* a, GameObject* b) { return a->creationSequence() < b->creationSequence(); });
  EXPECT_EQ(e.objectCount(), kept.size());
  EXPECT_EQ(e.allObjects(), kept);
  EXPECT_EQ(e.findAllWithTag("Coin"), kept);
  EXPECT_EQ(e.find("Coin"), kept.front());
  EXPECT_EQ(e.findObjectsOfType<Recorder>().size(), kept.size());
  log.clear();
  runFrames(e, 1);
  EXPECT_EQ(only(log, "Update").size(), kept.size());

  // A renamed survivor takes its place among its new namesakes by age.
  GameObject& fresh = e.createObject("Late");
  kept.back()->setName("Late");
  EXPECT_EQ(e.find("Late"), kept.back());
  kept.front()->setName("Late");
  EXPECT_EQ(e.find("Late"), kept.front());
  e.destroy(*kept.front());
  runFrames(e, 1);
  EXPECT_EQ(e.find("Late"), kept.back());
  e.destroy(*kept.back());
  runFrames(e, 1);
  EXPECT_EQ(e.find("Late"), &fresh);
}

// A component type of its own for each N.
template <int N>
class Kind final : public Component {
  VT_COMPONENT(Kind)
};

template <int... N>
void addKinds(GameObject& o, std::integer_sequence<int, N...>) {
  (o.addComponent<Kind<N>>(), ...);
}

// forEachShown must hand over what forEachActive does, whatever shows or
// hides an object: its own flag, a parent's, a move under a hidden parent,
// a component added to a hidden object, a destroy; also after many more
// types than there were when the components were added.
TEST(ObjectModel, TheShownListHoldsWhatForEachActiveFinds) {
  std::vector<std::string> log;
  Engine e;
  auto sameAsActive = [&](const char* when) {
    std::vector<Recorder*> active, shown;
    e.forEachActive<Recorder>([&](Recorder& r) { active.push_back(&r); });
    e.forEachShown<Recorder>([&](Recorder& r) { shown.push_back(&r); });
    std::sort(active.begin(), active.end());
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, active) << when;
  };
  GameObject& parent = e.createObject("Parent");
  std::vector<GameObject*> cars;
  for (int i = 0; i < 6; ++i) {
    GameObject& c = e.createObject("Car" + std::to_string(i), i % 2 ? &parent : nullptr);
    c.addComponent<Recorder>(log);
    cars.push_back(&c);
  }
  sameAsActive("made");
  addKinds(e.createObject("Kinds"), std::make_integer_sequence<int, 64>());
  cars[0]->setActive(false);
  cars[1]->setActive(false);
  sameAsActive("two hidden by their own flag");
  parent.setActive(false);
  sameAsActive("the parent hidden");
  cars[1]->setActive(true);
  sameAsActive("shown under a hidden parent");
  cars[2]->transform().setParent(&parent.transform(), false);
  sameAsActive("moved under the hidden parent");
  GameObject& late = e.createObject("Late", &parent);
  late.addComponent<Recorder>(log);
  sameAsActive("added under the hidden parent");
  parent.setActive(true);
  sameAsActive("the parent shown again");
  e.destroy(*cars[4]);
  sameAsActive("destroyed, to the end of the frame");
  runFrames(e, 1);
  sameAsActive("destroyed");
  cars[0]->setActive(true);
  e.destroy(parent);
  runFrames(e, 1);
  sameAsActive("the parent and its children destroyed");
  size_t n = 0;
  e.forEachShown<Recorder>([&](Recorder&) { ++n; });
  EXPECT_EQ(n, 1u) << "only the first car is left";
}

// Each way of changing a transform, made on one whose kept values were just
// read, must give what the same change gives on a copy never read before.
TEST(ObjectModel, EveryChangeOfATransformReachesItsKeptValues) {
  using Change = void (*)(Transform&);
  const std::pair<const char*, Change> changes[] = {
      {"setPosition",
       [](Transform& t) {
         t.setPosition({1.0f, 2.0f, 3.0f});
       }},
      {"setRotation", [](Transform& t) { t.setRotation(glm::angleAxis(0.7f, glm::vec3(0, 1, 0))); }},
      {"setPositionAndRotation",
       [](Transform& t) {
         t.setPositionAndRotation({4.0f, 0.0f, 1.0f}, glm::angleAxis(1.1f, glm::vec3(1, 0, 0)));
       }},
      {"setEulerAngles",
       [](Transform& t) {
         t.setEulerAngles({0.0f, 30.0f, 10.0f});
       }},
      {"setLocalPosition",
       [](Transform& t) {
         t.setLocalPosition({0.0f, 3.0f, 0.0f});
       }},
      {"setLocalRotation", [](Transform& t) { t.setLocalRotation(glm::angleAxis(0.4f, glm::vec3(0, 0, 1))); }},
      {"setLocalEulerAngles",
       [](Transform& t) {
         t.setLocalEulerAngles({45.0f, 0.0f, 0.0f});
       }},
      {"setLocalScale",
       [](Transform& t) {
         t.setLocalScale({2.0f, 3.0f, 0.5f});
       }},
      {"translate",
       [](Transform& t) {
         t.translate({0.0f, 0.0f, 2.0f});
       }},
      {"rotate",
       [](Transform& t) {
         t.rotate({0.0f, 90.0f, 0.0f});
       }},
      {"lookAt",
       [](Transform& t) {
         t.lookAt({5.0f, 1.0f, -2.0f});
       }},
  };
  Engine e;
  auto chain = [&]() -> GameObject& {  // returns the middle of root, middle, leaf
    GameObject& root = e.createObject("Root");
    root.transform().setPositionAndRotation({0.0f, 0.0f, 10.0f}, glm::angleAxis(0.3f, glm::vec3(0, 1, 0)));
    GameObject& middle = e.createObject("Middle", &root);
    middle.transform().setLocalPosition({1.0f, 0.0f, 0.0f});
    e.createObject("Leaf", &middle).transform().setLocalPosition({0.0f, 0.0f, 1.0f});
    return middle;
  };
  auto leafOf = [](GameObject& middle) -> Transform& { return *middle.transform().children().front(); };
  for (const auto& [name, change] : changes) {
    GameObject& read = chain();
    GameObject& fresh = chain();
    (void)leafOf(read).localToWorld();
    change(read.transform());
    change(fresh.transform());
    EXPECT_EQ(leafOf(read).localToWorld(), leafOf(fresh).localToWorld()) << name;
    EXPECT_EQ(leafOf(read).rotation(), leafOf(fresh).rotation()) << name;
  }
}

// World values are kept between changes; every change above an object must
// reach them, however many levels up and in whatever order they are read.
TEST(ObjectModel, KeptWorldValuesFollowEveryChangeAbove) {
  Engine e;
  GameObject& root = e.createObject("Root");
  GameObject& middle = e.createObject("Middle", &root);
  GameObject& leaf = e.createObject("Leaf", &middle);
  middle.transform().setLocalPosition({0.0f, 0.0f, 1.0f});
  leaf.transform().setLocalPosition({1.0f, 0.0f, 0.0f});
  auto near = [](glm::vec3 a, glm::vec3 b) { return glm::length(a - b) < 1e-5f; };
  EXPECT_TRUE(near(leaf.transform().position(), {1.0f, 0.0f, 1.0f}));

  root.transform().setPosition({0.0f, 5.0f, 0.0f});
  EXPECT_TRUE(near(leaf.transform().position(), {1.0f, 5.0f, 1.0f}));
  root.transform().setPosition({0.0f, 7.0f, 0.0f});  // twice, with the values below still kept
  EXPECT_TRUE(near(middle.transform().position(), {0.0f, 7.0f, 1.0f}));
  EXPECT_TRUE(near(leaf.transform().position(), {1.0f, 7.0f, 1.0f}));

  middle.transform().setLocalEulerAngles({0.0f, 90.0f, 0.0f});  // local +x turns to world -z
  EXPECT_TRUE(near(leaf.transform().position(), {0.0f, 7.0f, 0.0f}));
  EXPECT_TRUE(near(leaf.transform().forward(), {1.0f, 0.0f, 0.0f}));
  root.transform().setLocalScale(glm::vec3(2.0f));
  EXPECT_TRUE(near(leaf.transform().position(), {0.0f, 7.0f, 0.0f}));
  EXPECT_TRUE(near(glm::vec3(leaf.transform().localToWorld()[3]), {0.0f, 7.0f, 0.0f}));

  GameObject& other = e.createObject("Other");
  other.transform().setPosition({10.0f, 0.0f, 0.0f});
  leaf.transform().setParent(&other.transform(), false);
  EXPECT_TRUE(near(leaf.transform().position(), {11.0f, 0.0f, 0.0f}));
  other.transform().translate({0.0f, 0.0f, 3.0f});
  EXPECT_TRUE(near(leaf.transform().position(), {11.0f, 0.0f, 3.0f}));
  root.transform().setPosition({0.0f, 0.0f, 0.0f});  // its old subtree no longer holds the leaf
  EXPECT_TRUE(near(leaf.transform().position(), {11.0f, 0.0f, 3.0f}));
}

}  // namespace
}  // namespace vt::test

namespace vt::test {
namespace {

// Begins a frame and spells out its touches as "<index><phase> " each.
std::string framePhases(TouchTracker& tracker, std::vector<Touch>& touches) {
  tracker.beginFrame(touches);
  std::string s;
  for (const Touch& t : touches) s += std::to_string(t.fingerId) + touchPhaseName(t.phase) + " ";
  return s;
}

TEST(Touches, AFingerBeginsRestsMovesAndEnds) {
  TouchTracker tracker;
  std::vector<Touch> touches;
  auto phases = [&] { return framePhases(tracker, touches); };
  tracker.fingerDown(0, {0.5f, 0.5f});
  EXPECT_EQ(phases(), "0began ");
  EXPECT_EQ(phases(), "0stationary ");
  tracker.fingerMove(0, {0.6f, 0.5f});
  tracker.fingerDown(1, {0.1f, 0.1f});
  EXPECT_EQ(phases(), "0moved 1began ");
  EXPECT_EQ(phases(), "0stationary 1stationary ");
  tracker.fingerUp(0, {0.6f, 0.5f});
  tracker.fingerCancel(1);
  EXPECT_EQ(phases(), "0ended 1canceled ");
  EXPECT_EQ(phases(), "");
  // A tap inside one frame still begins before it ends; its finger takes
  // index 0 again, whatever the caller calls it.
  tracker.fingerDown(12, {});
  tracker.fingerUp(12, {});
  EXPECT_EQ(phases(), "0began ");
  EXPECT_EQ(phases(), "0ended ");
  EXPECT_EQ(phases(), "");
}

// Fingers are numbered and listed as a touch screen numbers them: a new one
// takes the lowest free index, so a touch that begins can come before one
// that ends in the same frame, and the later one in the list has the last word.
TEST(Touches, ANewFingerTakesTheLowestFreeIndexAndTheListIsByIndex) {
  TouchTracker tracker;
  std::vector<Touch> touches;
  auto phases = [&] { return framePhases(tracker, touches); };
  tracker.fingerDown(101, {});
  tracker.fingerDown(7, {});
  EXPECT_EQ(phases(), "0began 1began ");
  tracker.fingerUp(101, {});
  EXPECT_EQ(phases(), "0ended 1stationary ");
  EXPECT_EQ(phases(), "1stationary ");
  // One finger begins while the other ends: the new one is index 0.
  tracker.fingerUp(7, {});
  tracker.fingerDown(55, {});
  EXPECT_EQ(phases(), "0began 1ended ");
  EXPECT_EQ(phases(), "0stationary ");
  EXPECT_TRUE(tracker.isDown(55));
  EXPECT_FALSE(tracker.isDown(7));
}

TEST(Touches, TheAccelerometerIsHeldToTheSensorsRange) {
  const struct {
    glm::vec3 in, out;
  } cases[] = {
      {{0.3f, -1.0f, 0.0f}, {0.3f, -1.0f, 0.0f}},
      {{6.0f, -8.0f, 8.0f}, {6.0f, -8.0f, 8.0f}},
      {{1e30f, -1e30f, std::numeric_limits<float>::infinity()}, {8.0f, -8.0f, 8.0f}},
      {{std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<float>::infinity(), 0.5f}, {0.0f, -8.0f, 0.5f}},
  };
  for (const auto& c : cases) EXPECT_EQ(clampToSensorRange(c.in), c.out);
}

// A watcher hears each move of its object as it happens, its own or one of an
// object above it, also where nothing has read the world values since the
// last move (a move stops there unless something below must hear of it).
TEST(ObjectModel, AMoveWatcherHearsEveryMoveOfItsObjectAndOfThoseAboveIt) {
  struct Watcher final : MoveWatcher {
    void objectMoved(GameObject&) override { ++heard; }
    int heard = 0;
  };
  Engine e;
  GameObject& top = e.createObject("Top");
  GameObject& middle = e.createObject("Middle", &top);
  GameObject& watched = e.createObject("Watched", &middle);
  Watcher w;
  watched.watchMoves(&w);
  watched.transform().setPosition({0, 0, 1});
  top.transform().setPosition({0, 0, 10});
  top.transform().setPosition({0, 0, 20});  // nothing read the world values since the last move
  middle.transform().setLocalPosition({0, 0, 100});
  top.transform().setPositionAndRotation({0, 0, 30}, glm::quat(1, 0, 0, 0));
  EXPECT_EQ(w.heard, 5);
  EXPECT_EQ(watched.transform().position().z, 131.0f);
  watched.watchMoves(nullptr);
  top.transform().setPosition({0, 0, 40});
  EXPECT_EQ(w.heard, 5);
  EXPECT_EQ(top.transform().listenersBelow(), 0u) << "a watch ended is uncounted";
}

}  // namespace
}  // namespace vt::test
