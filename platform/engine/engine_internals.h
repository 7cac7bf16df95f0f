#pragma once
// The engine's bookkeeping, for the engine's own sources alone: the rest of
// the tree sees engine.h, the API. Its helpers are members here so that they
// reach the object model's internals as the engine does.

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/engine.h"

namespace vt {

class PendingWrites;

struct Engine::Internals {
  explicit Internals(Engine& engine);

  Engine& engine;

  // --- Objects ------------------------------------------------------------
  // Every list of objects and components is in creation order and may hold
  // nulls where one was destroyed; a destroy costs the same however long the
  // ride that left them.
  using ObjectList = SlotList<GameObject, &GameObject::orderPlace_>;
  using NameBucket = SlotList<GameObject, &GameObject::namePlace_>;

  // The memory of destroyed objects, for the next ones made: a ride makes
  // and destroys them by the thousand, and the allocator is slow at it.
  std::vector<void*> spareObjects;
  void freeObject(ObjectSlots::Slot& slot);
  ObjectList ordered;
  size_t liveCount = 0;
  uint64_t nextSequence = 1;
  // Looked up by string_view without making a string.
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  template <class Bucket>
  using ByName = std::unordered_map<std::string, Bucket, NameHash, std::equal_to<>>;
  ByName<NameBucket> byName;
  ByName<TagBucket> byTag;
  // What find and findWithTag may hand out: alive, not on its way out, and shown.
  static bool findable(const GameObject* o);
  template <class Bucket>
  static GameObject* firstFindable(const Bucket& bucket);
  template <class Bucket>
  static GameObject* firstFindable(const ByName<Bucket>& index, std::string_view key);
  TagBucket* untagged;  // where every object starts
  void listShown(Component& c);
  void unpark(Component* c);  // back to wait for its Start, when it was parked
  void unlistShown(Component& c);

  // --- Waking and the hook lists -------------------------------------------
  void wake(GameObject& object);
  void wakeTree(GameObject& root);
  void buildWithWake(const std::function<void()>& build);
  // Components to start at the next frame; those of hidden objects are parked
  // off the list until the object is shown, so they cost nothing meanwhile.
  std::vector<Component*> startPending;  // no nulls: compacted when a component dies unstarted
  std::vector<Component*> startRunning;
  uint64_t nextWakeOrder = 1;
  bool startsUnparked = false;  // startPending is out of wake order
  static constexpr size_t kNotStarting = static_cast<size_t>(-1);
  size_t startCursor = kNotStarting;  // the component of startRunning starting now
  void runStarts();
  // Of shown components only, in wake order: one hidden leaves its list, and
  // when shown again takes its place back, also during a pass.
  SlotList<Component, &Component::updatePlace_> updateList;
  SlotList<Component, &Component::latePlace_> lateUpdateList;
  struct HookPass {
    const void* list = nullptr;  // the list being walked, if any
    size_t at = 0;               // the entry whose hook runs now
    size_t end = 0;              // the entries there were when the pass began
    uint64_t leftWakeOrder = 0;  // of the one whose hook ran at `at`, if it left
  };
  HookPass pass;
  template <class List>
  void runHook(List& list, uint32_t hook);
  template <class List>
  void relist(List& list, Component& c);
  void relistHooks(Component& c);
  static bool wokeBefore(const Component* a, const Component* b);
  template <class List>
  void unlist(List& list, Component& c);
  void unlistHooks(Component& c);
  SlotList<Component, &Component::pausePlace_> pauseList;

  // --- Destruction ----------------------------------------------------------
  struct DelayedDestroy {
    double due;
    ObjectId id;
  };
  int buildDepth = 0;
  std::vector<GameObject*> unborn;
  std::vector<GameObject*> destroyQueue;
  std::vector<GameObject*> destroyBatch;
  std::vector<GameObject*> dying;
  std::vector<DelayedDestroy> delayedDestroys;
  void markDestroy(GameObject& object);
  void finishDestroys();
  // Frozen objects leave as destroyed ones do, leaving their record behind.
  std::vector<GameObject*> freezeQueue;
  FrozenObjects frozen;
  void takeFreezes();
  void markFreeze(GameObject& object);

  // --- Invokes ----------------------------------------------------------------
  struct Invocation {
    double due;
    Component* target;
    OperationKey key;
    OperationCall call;
    float period;
    bool repeating;
    bool cancelled;
  };
  std::vector<Invocation> invocations;                             // in the order they were scheduled
  bool invocationsCancelled = false;                               // some entries wait to be erased
  double nextInvokeDue = std::numeric_limits<double>::infinity();  // none is due before
  void runInvokes();

  // --- Routines ---------------------------------------------------------------
  struct RoutineEntry {
    uint64_t id;
    Routine::Handle handle;
    Component* owner;
    double resumeAt;
    uint64_t resumeAfterFrame;
    bool stopped;
    bool running;
  };
  std::vector<RoutineEntry> routines;
  uint64_t nextRoutineId = 1;
  bool routinesStopped = false;  // some entries wait to be erased
  // What the routines wait for: the earliest time in step 5 (minus infinity
  // for the next frame), and whether one waits for the end of the frame.
  double nextRoutineDue = std::numeric_limits<double>::infinity();
  bool endOfFrameWaits = false;
  void resumeRoutines(bool endOfFrame);
  void resumeRoutine(size_t index);
  void noteWait(const RoutineEntry& e);
  void stopEntry(RoutineEntry& e);
  void stopRoutinesBelow(GameObject& object);

  // --- Scenes -----------------------------------------------------------------
  std::map<std::string, SceneBuilder, std::less<>> scenes;
  std::string activeScene;
  std::optional<std::string> requestedScene;
  std::string requestedSeedTag;  // of the requested load; empty: none
  int sceneIndex = 0;
  void performSceneLoad(const std::string& name);

  // --- The frame's queues and what plugs into it ------------------------------
  std::mutex postedMutex;
  std::vector<std::function<void()>> posted;
  std::vector<std::function<void()>> postedRunning;
  std::vector<std::function<void()>> frameTasks;
  std::vector<PendingWrites*> pendingWrites;  // owned by the registry
  std::vector<DumpSection> dumpSections;
  double physicsAccumulator = 0.0;
  bool shutDown = false;
};

}  // namespace vt
