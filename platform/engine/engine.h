#pragma once
// The engine: owns every scene object and runs the frame loop. One Engine is
// one game; tests make a fresh one each.
//
// One frame (runFrame), in this order:
//   1. input is sampled            2. physics fixed steps and contact events
//   3. Start of new components     4. Update
//   5. due invokes, then routines whose wait is over, then queued results
//   6. LateUpdate, then the contacts this frame's moves began (so what is
//      drawn never shows a body inside another that has not yet counted)
//   7. draw (the backend's hook)
//   8. routines waiting for the end of the frame
//   9. deferred destroys; a requested scene load; the preference flush

#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/debug_log.h"
#include "platform/engine/dump.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/physics_hooks.h"
#include "platform/engine/random.h"
#include "platform/engine/registry.h"
#include "platform/engine/routine.h"
#include "platform/engine/slot_list.h"
#include "platform/engine/time.h"

namespace vt {

class Engine;
class PendingWrites;

// A template: a builder plus the settings it closes over. instantiate() runs
// it to make a fresh object tree and wakes the tree at once.
struct Prefab {
  std::string name;
  std::function<GameObject&(Engine&)> build;
  explicit operator bool() const { return static_cast<bool>(build); }
};

using SceneBuilder = std::function<void(Engine&)>;

struct EngineConfig {
  std::filesystem::path dataFolder;  // empty: nothing is stored on disk
  uint64_t seed = 1;
};

// Every component of one type, in the order they were added, and, in no set
// order, those of them whose objects are shown (one leaves that list by
// swapping with the last).
struct ComponentsOfType {
  SlotList<Component, &Component::typePlace_> all;
  std::vector<Component*> shown;
};

class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  ~Engine();

  // --- Objects ---------------------------------------------------------
  // Makes an object. Inside a scene build or an instantiate its components
  // wake when the builder is done; elsewhere they wake as they are added.
  GameObject& createObject(std::string name, GameObject* parent = nullptr);
  GameObject& instantiate(const Prefab& prefab);
  GameObject& instantiate(const Prefab& prefab, const glm::vec3& position, const glm::quat& rotation);
  // Destroys the object and its children at the end of this frame. A pointer
  // to one is no good after that, and may reach the next object made in its
  // memory: what outlives a frame holds an ObjectRef.
  void destroy(GameObject& object);
  // Destroys it after `delay` seconds of game time.
  void destroy(GameObject& object, float delay);
  void keepAcrossLoads(GameObject& object);
  GameObject* resolve(ObjectId id) const {
    if (!id || id.index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
  }

  // First active match in creation order; null when there is none.
  GameObject* find(std::string_view name) const;
  GameObject* findWithTag(std::string_view tag) const;
  // A tag looked up once, for a search made every frame: findWithTag(TagKey)
  // hashes no string. It stays valid as long as the engine does.
  class TagKey;
  TagKey tagKey(std::string_view tag);
  GameObject* findWithTag(TagKey tag) const;
  std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
  template <class T>
  T* findObjectOfType() const;
  template <class T>
  std::vector<T*> findObjectsOfType() const;
  // Calls f(T&) for every component of type T on a shown object, oldest first.
  template <class T, class F>
  void forEachActive(F&& f) const;
  // The same components as forEachActive, in no set order, at the cost of
  // the shown ones alone (forEachActive walks the hidden ones too: a pool of
  // parked copies). f must not show, hide, make or destroy anything.
  template <class T, class F>
  void forEachShown(F&& f) const;
  // Every live object in creation order, active or not.
  std::vector<GameObject*> allObjects() const;
  size_t objectCount() const { return liveCount_; }

  // --- Scenes ------------------------------------------------------------
  void registerScene(std::string name, SceneBuilder builder);
  bool hasScene(std::string_view name) const;
  // Loads at the end of this frame. Returns false for an unknown name.
  bool loadScene(std::string_view name);
  // Loads now (start-up, tests).
  bool loadSceneNow(std::string_view name);
  const std::string& activeScene() const { return activeScene_; }

  // --- Time, input, random ---------------------------------------------
  const Time& time() const { return time_; }
  void setTimeScale(float scale) { time_.timeScale = scale; }
  InputState& input() { return input_; }
  const InputState& input() const { return input_; }
  Random& random() { return random_; }

  // --- Services ----------------------------------------------------------
  DebugLog& log() { return log_; }
  const std::filesystem::path& dataFolder() const { return config_.dataFolder; }
  // This engine's one-of-a-kind state: single instances, a scene's records.
  Registry& registry() { return registry_; }
  const Registry& registry() const { return registry_; }

  // The physics, once an object has a body: the physics library makes it at
  // the first one (PhysicsBridge::of) and keeps it in the registry. The frame
  // loop steps it and tells it of objects shown, hidden and destroyed; null,
  // nothing has a body and the engine calls nothing.
  PhysicsHooks* physics() const { return physics_; }
  void setPhysics(PhysicsHooks* physics) { physics_ = physics; }

  // Written out at the end of every frame that made some, when the
  // application goes to the background and at shutdown. The writes must
  // last as long as the engine (the preference store is in the registry).
  void addPendingWrites(PendingWrites& writes) { pendingWrites_.push_back(&writes); }

  // Work from other threads (an HTTP probe, an ad network) is handed to the
  // frame loop here and runs at step 5.
  void postToFrameLoop(std::function<void()> work);
  // Runs at step 5 of every frame from now on, after the work from other
  // threads (the service hub's tasks).
  void addFrameTask(std::function<void()> task) { frameTasks_.push_back(std::move(task)); }

  // Top-level sections the game adds to the dump.
  void addDumpSection(DumpSection section) { dumpSections_.push_back(std::move(section)); }
  const std::vector<DumpSection>& dumpSections() const { return dumpSections_; }

  // --- The frame loop ----------------------------------------------------
  // Step 1: fills input() for the frame. Step 7: draws.
  std::function<void(Engine&)> sampleInput;
  std::function<void(Engine&)> draw;
  void runFrame(float frameDuration);
  // The application went to the background (true) or came back (false).
  void applicationPause(bool paused);
  // Destroys every object (their OnDestroy runs) and flushes the preferences.
  void shutdown();

  // --- Bookkeeping used by GameObject, Component and the physics bridge --
  void componentAdded(GameObject& object, Component& component);
  void objectActivated(GameObject& object);
  // It was hidden or shown by its flag or one above: its parked components
  // wait to start again, and the lists of shown components follow.
  void shownChanged(GameObject& object, bool shown);
  void objectDeactivated(GameObject& object);
  void objectRenamed(GameObject& object);
  void objectRetagged(GameObject& object);
  void scheduleOperation(Component& c, const OperationKey& key, OperationCall call, float delay, float period,
                         bool repeating);
  void cancelOperation(Component& c, const OperationKey* key);
  bool isOperationScheduled(const Component& c, const OperationKey& key) const;
  RoutineHandle startRoutine(Component& owner, Routine routine);
  void stopRoutine(RoutineHandle handle);
  void stopRoutinesOf(const Component& owner);
  size_t runningRoutineCount() const;
  size_t scheduledOperationCount() const;

 private:
  struct Slot {
    GameObject* object = nullptr;  // made in memory from spareObjects_ when there is some
    uint32_t generation = 1;
  };
  struct Invocation {
    double due;
    Component* target;
    OperationKey key;
    OperationCall call;
    float period;
    bool repeating;
    bool cancelled;
  };
  struct RoutineEntry {
    uint64_t id;
    Routine::Handle handle;
    Component* owner;
    double resumeAt;
    uint64_t resumeAfterFrame;
    bool stopped;
    bool running;
  };
  struct DelayedDestroy {
    double due;
    ObjectId id;
  };

  void wake(GameObject& object);
  void wakeTree(GameObject& root);
  void markDestroy(GameObject& object);
  void runStarts();
  template <class List>
  void runHook(List& list, uint32_t hook);
  void runInvokes();
  void resumeRoutines(bool endOfFrame);
  void resumeRoutine(size_t index);
  void finishDestroys();
  void performSceneLoad(const std::string& name);
  void buildWithWake(const std::function<void()>& build);

  EngineConfig config_;
  DebugLog log_;
  PhysicsHooks* physics_ = nullptr;  // owned by the registry
  std::vector<PendingWrites*> pendingWrites_;  // owned by the registry
  Registry registry_;  // cleared by hand, after the objects that may use it are gone
  Random random_;
  Time time_;
  InputState input_;

  // Every list of objects and components is in creation order and may hold
  // nulls where one was destroyed; a destroy costs the same however long the
  // ride that left them.
  using ObjectList = SlotList<GameObject, &GameObject::orderPlace_>;
  using NameBucket = SlotList<GameObject, &GameObject::namePlace_>;
  using TagBucket = SlotList<GameObject, &GameObject::tagPlace_>;

  std::vector<Slot> slots_;
  std::vector<uint32_t> freeSlots_;
  // The memory of destroyed objects, for the next ones made: a ride makes
  // and destroys them by the thousand, and the allocator is slow at it.
  std::vector<void*> spareObjects_;
  void freeObject(Slot& slot);
  ObjectList ordered_;
  size_t liveCount_ = 0;
  uint64_t nextSequence_ = 1;
  // Looked up by string_view without making a string.
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  template <class Bucket>
  using ByName = std::unordered_map<std::string, Bucket, NameHash, std::equal_to<>>;
  ByName<NameBucket> byName_;
  ByName<TagBucket> byTag_;
  // What find and findWithTag may hand out: alive, not on its way out, and shown.
  static bool findable(const GameObject* o);
  template <class Bucket>
  static GameObject* firstFindable(const Bucket& bucket);
  template <class Bucket>
  static GameObject* firstFindable(const ByName<Bucket>& index, std::string_view key);
  TagBucket* untagged_;  // where every object starts
  // Entries are never erased and a node never moves, so each component keeps
  // a pointer to its type's lists and showing or hiding it hashes nothing.
  std::unordered_map<TypeKey, ComponentsOfType> byType_;
  void listShown(Component& c);
  void unpark(Component* c);  // back to wait for its Start, when it was parked
  void unlistShown(Component& c);

  // Hook lists.
  // Components to start at the next frame; those of hidden objects are parked
  // off the list until the object is shown, so they cost nothing meanwhile.
  std::vector<Component*> startPending_;  // no nulls: compacted when a component dies unstarted
  std::vector<Component*> startRunning_;
  uint64_t nextWakeOrder_ = 1;
  bool startsUnparked_ = false;  // startPending_ is out of wake order
  static constexpr size_t kNotStarting = static_cast<size_t>(-1);
  size_t startCursor_ = kNotStarting;  // the component of startRunning_ starting now
  // Of shown components only, in wake order: one hidden leaves its list, and
  // when shown again takes its place back, also during a pass.
  SlotList<Component, &Component::updatePlace_> updateList_;
  SlotList<Component, &Component::latePlace_> lateUpdateList_;
  struct HookPass {
    const void* list = nullptr;  // the list being walked, if any
    size_t at = 0;               // the entry whose hook runs now
    size_t end = 0;              // the entries there were when the pass began
    uint64_t leftWakeOrder = 0;  // of the one whose hook ran at `at`, if it left
  };
  HookPass pass_;
  template <class List>
  void relist(List& list, Component& c);
  void relistHooks(Component& c);
  static bool wokeBefore(const Component* a, const Component* b);
  template <class List>
  void unlist(List& list, Component& c);
  void unlistHooks(Component& c);
  SlotList<Component, &Component::pausePlace_> pauseList_;

  int buildDepth_ = 0;
  std::vector<GameObject*> unborn_;
  std::vector<GameObject*> destroyQueue_;
  std::vector<GameObject*> destroyBatch_;
  std::vector<GameObject*> dying_;
  std::vector<DelayedDestroy> delayedDestroys_;

  std::vector<Invocation> invocations_;  // in the order they were scheduled
  bool invocationsCancelled_ = false;    // some entries wait to be erased
  double nextInvokeDue_ = std::numeric_limits<double>::infinity();  // none is due before

  std::vector<RoutineEntry> routines_;
  uint64_t nextRoutineId_ = 1;
  bool routinesStopped_ = false;  // some entries wait to be erased
  // What the routines wait for: the earliest time in step 5 (minus infinity
  // for the next frame), and whether one waits for the end of the frame.
  double nextRoutineDue_ = std::numeric_limits<double>::infinity();
  bool endOfFrameWaits_ = false;
  void noteWait(const RoutineEntry& e);
  void stopEntry(RoutineEntry& e);
  void stopRoutinesBelow(GameObject& object);

  std::map<std::string, SceneBuilder, std::less<>> scenes_;
  std::string activeScene_;
  std::optional<std::string> requestedScene_;
  int sceneIndex_ = 0;

  std::mutex postedMutex_;
  std::vector<std::function<void()>> posted_;
  std::vector<std::function<void()>> postedRunning_;
  std::vector<std::function<void()>> frameTasks_;

  std::vector<DumpSection> dumpSections_;
  double physicsAccumulator_ = 0.0;
  bool shutDown_ = false;
};

class Engine::TagKey {
 public:
  TagKey() = default;  // finds nothing
  explicit operator bool() const { return bucket_ != nullptr; }

 private:
  friend class Engine;
  explicit TagKey(const TagBucket* bucket) : bucket_(bucket) {}
  const TagBucket* bucket_ = nullptr;
};

inline GameObject* ObjectRef::get() const { return engine_ ? engine_->resolve(id_) : nullptr; }

template <class T>
T* Engine::findObjectOfType() const {
  auto it = byType_.find(typeKeyOf<T>());
  if (it == byType_.end()) return nullptr;
  for (Component* c : it->second.all) {
    if (c && c->gameObject().activeInHierarchy() && !c->gameObject().destroyPending()) return static_cast<T*>(c);
  }
  return nullptr;
}

template <class T, class F>
void Engine::forEachActive(F&& f) const {
  auto it = byType_.find(typeKeyOf<T>());
  if (it == byType_.end()) return;
  // By index, up to the components there now: f may add more.
  const auto& bucket = it->second.all;
  const size_t n = bucket.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = bucket[i];
    if (c && c->gameObject().activeInHierarchy()) f(*static_cast<T*>(c));
  }
}

template <class T, class F>
void Engine::forEachShown(F&& f) const {
  auto it = byType_.find(typeKeyOf<T>());
  if (it == byType_.end()) return;
  for (Component* c : it->second.shown) f(*static_cast<T*>(c));
}

template <class T>
std::vector<T*> Engine::findObjectsOfType() const {
  std::vector<T*> out;
  auto it = byType_.find(typeKeyOf<T>());
  if (it == byType_.end()) return out;
  for (Component* c : it->second.all) {
    if (c && c->gameObject().activeInHierarchy()) out.push_back(static_cast<T*>(c));
  }
  return out;
}

}  // namespace vt
