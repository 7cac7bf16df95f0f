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
//   9. deferred destroys; a requested scene load; the pending writes (the
//      preferences) reach the disk

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/debug_log.h"
#include "platform/engine/dump.h"
#include "platform/engine/frozen_objects.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/object_slots.h"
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
  // Freezes the object and what is below it at the end of this frame, after
  // the frame's destroys: each stays in the scene as the dump shows it (its
  // name, tag, shown flag, world pose and its components' fields as they are
  // then, in its place among the objects) at a small fraction of an object's
  // memory, and is otherwise gone: its components are destroyed (OnDestroy
  // runs), its body leaves the physics, no search finds it and every handle
  // to it reads empty. For what a scene keeps but nothing will touch, move
  // or look at again (the coins a ride leaves behind). A destroy in the same
  // frame wins; the frozen go with their scene.
  void freeze(GameObject& object);
  const FrozenObjects& frozenObjects() const;
  void keepAcrossLoads(GameObject& object);
  GameObject* resolve(ObjectId id) const { return slots_.resolve(id); }

  // First active match in creation order; null when there is none.
  GameObject* find(std::string_view name) const;
  GameObject* findWithTag(std::string_view tag) const;
  // The first in creation order, shown or hidden, also one destroyed this
  // frame until the frame ends: the same as searching allObjects(), in
  // constant time.
  GameObject* findIncludingHidden(std::string_view name) const;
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
  // Every live object in creation order, active or not; not the frozen.
  std::vector<GameObject*> allObjects() const;
  size_t objectCount() const;

  // --- Scenes ------------------------------------------------------------
  void registerScene(std::string name, SceneBuilder builder);
  bool hasScene(std::string_view name) const;
  // Every registered name, in name order.
  std::vector<std::string> sceneNames() const;
  // Loads at the end of this frame. Returns false for an unknown name.
  // `seedTag` names a kind of load the platform seeds the generator for
  // (seedForLoad): the game asks for a kind of ride, never for a seed.
  bool loadScene(std::string_view name, std::string_view seedTag = {});
  // Loads now (start-up, tests).
  bool loadSceneNow(std::string_view name);
  const std::string& activeScene() const;

  // --- Time, input, random ---------------------------------------------
  const Time& time() const { return time_; }
  void setTimeScale(float scale) { time_.timeScale = scale; }
  InputState& input() { return input_; }
  const InputState& input() const { return input_; }
  Random& random() { return random_; }

  // --- The log, the data folder, and what the layers above plug in ------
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
  void addPendingWrites(PendingWrites& writes);

  // Work from other threads (an HTTP probe, an ad network) is handed to the
  // frame loop here and runs at step 5.
  void postToFrameLoop(std::function<void()> work);
  // Runs at step 5 of every frame from now on, after the work from other
  // threads (the service hub's tasks).
  void addFrameTask(std::function<void()> task);

  // Top-level sections the game adds to the dump.
  void addDumpSection(DumpSection section);
  const std::vector<DumpSection>& dumpSections() const;

  // --- The frame loop ----------------------------------------------------
  // Step 1: fills input() for the frame. Step 7: draws.
  std::function<void(Engine&)> sampleInput;
  std::function<void(Engine&)> draw;
  // Step 9, for a load asked with a seed tag: the seed the generator takes
  // just before the scene is built; nothing (or no hook) leaves the
  // generator as it is. The backend sets it; the game never seeds.
  std::function<std::optional<uint64_t>(std::string_view seedTag)> seedForLoad;
  void runFrame(float frameDuration);
  // The application went to the background (true) or came back (false).
  void applicationPause(bool paused);
  // Destroys every object (their OnDestroy runs) and flushes the pending writes.
  void shutdown();

  // --- Bookkeeping used by GameObject and Component ---------------------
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
  // The bookkeeping: objects' memory and order, the name and tag indices, the
  // hook lists and their passes, invokes, routines, scenes, the frame's
  // queues, and the helpers that keep them. Only the engine's own sources
  // see it (engine_internals.h).
  struct Internals;
  using TagBucket = SlotList<GameObject, &GameObject::tagPlace_>;

  // What the inline lookups read (resolve for every handle, the searches by
  // type, the physics a move queues itself on) stays here, where the inliner
  // sees it; the rest lives behind in_, one pointer away.
  ObjectSlots slots_;
  // Entries are never erased and a node never moves, so each component keeps
  // a pointer to its type's lists and showing or hiding it hashes nothing.
  std::unordered_map<TypeKey, ComponentsOfType> byType_;
  PhysicsHooks* physics_ = nullptr;  // owned by the registry

  EngineConfig config_;
  DebugLog log_;
  Registry registry_;  // cleared by hand, after the objects that may use it are gone
  Random random_;
  Time time_;
  InputState input_;
  std::unique_ptr<Internals> in_;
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
