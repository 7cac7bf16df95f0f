#include "platform/engine/engine.h"

#include <algorithm>
#include <cassert>
#include <new>
#include <utility>

#include "platform/engine/engine_internals.h"
#include "platform/engine/pending_writes.h"

namespace vt {

namespace {

// Buckets stay sorted by creation sequence, so "first match" is the oldest.
bool madeBefore(const GameObject* a, const GameObject* b) { return a->creationSequence() < b->creationSequence(); }

constexpr int kMaxPhysicsStepsPerFrame = 8;

// Under the address sanitizer every object gets fresh memory, so that a use
// of a destroyed one is caught instead of landing in its successor.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kReuseObjectMemory = false;
#else
constexpr bool kReuseObjectMemory = true;
#endif

// The hooks whose lists hold shown components only.
constexpr uint32_t kHookLists = kHookUpdate | kHookLateUpdate;

}  // namespace

Engine::Internals::Internals(Engine& engine) : engine(engine), untagged(&byTag[std::string(GameObject::kUntagged)]) {
  ordered.reserve(1024);
  invocations.reserve(256);
  routines.reserve(64);
}

Engine::Engine(EngineConfig config)
    : config_(std::move(config)), random_(config_.seed), in_(std::make_unique<Internals>(*this)) {
  slots_.reserve(1024);
}

Engine::~Engine() {
  shutdown();
  for (ObjectSlots::Slot& slot : slots_) {
    if (slot.object) in_->freeObject(slot);  // made during the shutdown's own destroys
  }
  in_->pendingWrites.clear();  // they go with the registry
  // Services may still be working on other threads and posting here: they
  // go with the registry, while the queue they post to is alive.
  registry_.clear();
  for (void* memory : in_->spareObjects) ::operator delete(memory);
}

void Engine::Internals::freeObject(ObjectSlots::Slot& slot) {
  slot.object->~GameObject();
  if (kReuseObjectMemory) {
    spareObjects.push_back(slot.object);
  } else {
    ::operator delete(slot.object);
  }
  slot.object = nullptr;
}

void Engine::shutdown() {
  if (in_->shutDown) return;
  in_->shutDown = true;
  for (GameObject* object : in_->ordered) {
    if (object && !object->destroyPending_) in_->markDestroy(*object);
  }
  in_->finishDestroys();
  in_->frozen.clear();
  for (PendingWrites* writes : in_->pendingWrites) writes->flush();
}

// --- Objects ----------------------------------------------------------------

GameObject& Engine::createObject(std::string name, GameObject* parent) {
  Internals& in = *in_;
  const uint32_t index = slots_.claim();
  ObjectSlots::Slot& slot = slots_[index];
  static_assert(alignof(GameObject) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
  void* memory;
  if (!in.spareObjects.empty()) {
    memory = in.spareObjects.back();
    in.spareObjects.pop_back();
  } else {
    memory = ::operator new(sizeof(GameObject));
  }
  slot.object = new (memory) GameObject(*this, ObjectId{index, slot.generation}, std::move(name));
  GameObject& object = *slot.object;
  object.sequence_ = in.nextSequence++;
  object.sceneIndex_ = in.sceneIndex;
  in.ordered.push(&object);
  ++in.liveCount;
  object.nameBucket_ = &in.byName[object.name_];
  object.nameBucket_->push(&object);
  object.tagBucket_ = in.untagged;
  in.untagged->push(&object);
  if (parent) object.transform_.setParent(&parent->transform_, false);
  if (in.buildDepth > 0) {
    in.unborn.push_back(&object);
  } else {
    object.born_ = true;
  }
  return object;
}

void Engine::Internals::buildWithWake(const std::function<void()>& build) {
  ++buildDepth;
  build();
  --buildDepth;
  if (buildDepth > 0) return;
  std::vector<GameObject*> newborn;
  newborn.swap(unborn);
  for (GameObject* o : newborn) o->born_ = true;
  for (GameObject* o : newborn) {
    if (!o->destroyPending_ && o->activeInHierarchy()) wake(*o);
  }
}

GameObject& Engine::instantiate(const Prefab& prefab) {
  GameObject* root = nullptr;
  in_->buildWithWake([&] { root = &prefab.build(*this); });
  return *root;
}

GameObject& Engine::instantiate(const Prefab& prefab, const glm::vec3& position, const glm::quat& rotation) {
  GameObject* root = nullptr;
  in_->buildWithWake([&] {
    root = &prefab.build(*this);
    root->transform().setPosition(position);
    root->transform().setRotation(rotation);
  });
  return *root;
}

void Engine::Internals::wake(GameObject& object) {
  if (object.allAwake_) return;  // shown again
  // Index loop: Awake may add components to its own object. The flag goes
  // up after the loop, so that an Awake that hides and shows its object
  // wakes the rest there and then, before the object's children.
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    if (c.awoken_) continue;
    c.awoken_ = true;
    c.wakeOrder_ = nextWakeOrder++;
    if (c.hooks_ & kHookUpdate) updateList.push(&c);
    if (c.hooks_ & kHookLateUpdate) lateUpdateList.push(&c);
    if (c.hooks_ & kHookApplicationPause) pauseList.push(&c);
    startPending.push_back(&c);
    if (c.hooks_ & kHookAwake) c.Awake();
  }
  object.allAwake_ = true;
}

void Engine::Internals::wakeTree(GameObject& root) {
  if (!root.born_ || root.destroyPending_ || !root.activeInHierarchy()) return;
  wake(root);
  // By index: Awake may add children (showing an object must not allocate).
  for (size_t i = 0; i < root.transform_.children().size(); ++i) {
    wakeTree(root.transform_.children()[i]->gameObject());
  }
}

void Engine::componentAdded(GameObject& object, Component& component) {
  object.allAwake_ = false;
  ComponentsOfType& lists = byType_[component.typeKey_];
  component.typeLists_ = &lists;
  lists.all.push(&component);
  if (object.activeInHierarchy()) in_->listShown(component);
  if (object.born_ && !object.destroyPending_ && object.activeInHierarchy()) in_->wake(object);
}

void Engine::objectActivated(GameObject& object) {
  in_->wakeTree(object);
  if (physics_) physics_->subtreeActivationChanged(object);
}

void Engine::Internals::unpark(Component* c) {
  if (!c->parked_) return;
  c->parked_ = false;
  // Shown by a Start of this frame's pass: one that woke later starts in
  // this pass, at its place, as it would had it waited in the list.
  if (startCursor != kNotStarting && c->wakeOrder_ > startRunning[startCursor]->wakeOrder_) {
    auto at = std::upper_bound(startRunning.begin() + static_cast<std::ptrdiff_t>(startCursor) + 1, startRunning.end(),
                               c, wokeBefore);
    startRunning.insert(at, c);
  } else {
    startPending.push_back(c);
    startsUnparked = true;
  }
}

void Engine::Internals::listShown(Component& c) {
  if (c.shownPlace_ != Component::kNotShown) return;
  std::vector<Component*>& list = c.typeLists_->shown;
  c.shownPlace_ = static_cast<uint32_t>(list.size());
  list.push_back(&c);
}

void Engine::Internals::unlistShown(Component& c) {
  if (c.shownPlace_ == Component::kNotShown) return;
  std::vector<Component*>& list = c.typeLists_->shown;
  Component* last = list.back();
  list[c.shownPlace_] = last;
  last->shownPlace_ = c.shownPlace_;
  list.pop_back();
  c.shownPlace_ = Component::kNotShown;
}

void Engine::shownChanged(GameObject& object, bool shown) {
  for (auto& c : object.components_) {
    if (shown) {
      in_->unpark(c.get());
      in_->listShown(*c);
      // One not awake joins as it wakes.
      if (c->awoken_ && (c->hooks_ & kHookLists)) in_->relistHooks(*c);
    } else {
      in_->unlistShown(*c);
      if (c->hooks_ & kHookLists) in_->unlistHooks(*c);
    }
  }
}

bool Engine::Internals::wokeBefore(const Component* a, const Component* b) { return a->wakeOrder_ < b->wakeOrder_; }

template <class List>
void Engine::Internals::relist(List& list, Component& c) {
  if (list.holds(&c)) return;
  const bool walked = pass.list == &list;
  // An empty place tells no order: where the component whose hook runs now
  // hid itself, one that woke after it must still go after its place.
  const size_t from = walked && !list[pass.at] && c.wakeOrder_ > pass.leftWakeOrder ? pass.at + 1 : 0;
  const size_t at = list.insertOrdered(&c, wokeBefore, from);
  if (!walked) return;
  // The entries of the pass from `at` on moved up by one.
  if (at <= pass.at) ++pass.at;
  if (at <= pass.end) ++pass.end;
}

void Engine::Internals::relistHooks(Component& c) {
  if (c.hooks_ & kHookUpdate) relist(updateList, c);
  if (c.hooks_ & kHookLateUpdate) relist(lateUpdateList, c);
}

template <class List>
void Engine::Internals::unlist(List& list, Component& c) {
  if (!list.holds(&c)) return;
  if (pass.list == &list && list[pass.at] == &c) pass.leftWakeOrder = c.wakeOrder_;
  list.vacate(&c);
}

void Engine::Internals::unlistHooks(Component& c) {
  if (!c.awoken_) return;
  if (c.hooks_ & kHookUpdate) unlist(updateList, c);
  if (c.hooks_ & kHookLateUpdate) unlist(lateUpdateList, c);
}

void Engine::objectDeactivated(GameObject& object) {
  in_->stopRoutinesBelow(object);
  if (physics_) physics_->subtreeActivationChanged(object);  // walks the subtree itself
}

void Engine::Internals::stopRoutinesBelow(GameObject& object) {
  for (auto& c : object.components_) engine.stopRoutinesOf(*c);
  for (Transform* child : object.transform_.children()) stopRoutinesBelow(child->gameObject());
}

void Engine::objectRenamed(GameObject& object) {
  object.nameBucket_->remove(&object);
  object.nameBucket_ = &in_->byName[object.name_];
  object.nameBucket_->dropTrailingHoles();
  object.nameBucket_->insertOrdered(&object, madeBefore);
}

void Engine::objectRetagged(GameObject& object) {
  object.tagBucket_->remove(&object);
  object.tagBucket_ = &in_->byTag[object.tag_];
  object.tagBucket_->dropTrailingHoles();
  object.tagBucket_->insertOrdered(&object, madeBefore);
}

void Engine::destroy(GameObject& object) { in_->markDestroy(object); }

void Engine::destroy(GameObject& object, float delay) {
  in_->delayedDestroys.push_back({time_.time + delay, object.id()});
}

void Engine::Internals::markDestroy(GameObject& object) {
  if (object.destroyPending_) return;
  object.destroyPending_ = true;
  destroyQueue.push_back(&object);
  for (Transform* child : object.transform_.children()) markDestroy(child->gameObject());
}

void Engine::freeze(GameObject& object) {
  if (object.destroyPending_ || object.freezeQueued_) return;
  object.freezeQueued_ = true;
  in_->freezeQueue.push_back(&object);
}

const FrozenObjects& Engine::frozenObjects() const { return in_->frozen; }

// A queued object lives until this frame's destroys, which take the queue:
// the pointers stay good.
void Engine::Internals::takeFreezes() {
  for (GameObject* o : freezeQueue) {
    o->freezeQueued_ = false;
    if (!o->destroyPending_) markFreeze(*o);
  }
  freezeQueue.clear();
}

void Engine::Internals::markFreeze(GameObject& object) {
  object.destroyPending_ = true;
  object.freezing_ = true;
  destroyQueue.push_back(&object);
  // One destroyed this frame stays destroyed.
  for (Transform* child : object.transform_.children()) {
    if (!child->gameObject().destroyPending_) markFreeze(child->gameObject());
  }
}

void Engine::keepAcrossLoads(GameObject& object) {
  // Only a whole tree survives a load, so the mark goes on the root.
  Transform* t = &object.transform_;
  while (t->parent()) t = t->parent();
  t->gameObject().keepAcrossLoads_ = true;
}

bool Engine::Internals::findable(const GameObject* o) { return o && !o->destroyPending_ && o->activeInHierarchy(); }

template <class Bucket>
GameObject* Engine::Internals::firstFindable(const Bucket& bucket) {
  for (GameObject* o : bucket) {
    if (findable(o)) return o;
  }
  return nullptr;
}

template <class Bucket>
GameObject* Engine::Internals::firstFindable(const ByName<Bucket>& index, std::string_view key) {
  auto it = index.find(key);
  return it == index.end() ? nullptr : firstFindable(it->second);
}

GameObject* Engine::find(std::string_view name) const { return in_->firstFindable(in_->byName, name); }

GameObject* Engine::findWithTag(std::string_view tag) const { return in_->firstFindable(in_->byTag, tag); }

GameObject* Engine::findIncludingHidden(std::string_view name) const {
  auto it = in_->byName.find(name);
  if (it == in_->byName.end()) return nullptr;
  for (GameObject* o : it->second) {
    if (o) return o;
  }
  return nullptr;
}

Engine::TagKey Engine::tagKey(std::string_view tag) {
  // Buckets are never erased and a map node never moves: the pointer lasts.
  auto it = in_->byTag.find(tag);
  if (it == in_->byTag.end()) it = in_->byTag.emplace(std::string(tag), TagBucket{}).first;
  return TagKey(&it->second);
}

GameObject* Engine::findWithTag(TagKey tag) const { return tag ? in_->firstFindable(*tag.bucket_) : nullptr; }

std::vector<GameObject*> Engine::findAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  auto it = in_->byTag.find(tag);
  if (it == in_->byTag.end()) return out;
  for (GameObject* o : it->second) {
    if (in_->findable(o)) out.push_back(o);
  }
  return out;
}

size_t Engine::objectCount() const { return in_->liveCount; }

std::vector<GameObject*> Engine::allObjects() const {
  std::vector<GameObject*> out;
  out.reserve(in_->liveCount);
  for (GameObject* o : in_->ordered) {
    if (o) out.push_back(o);
  }
  return out;
}

// --- Destruction --------------------------------------------------------------

void Engine::Internals::finishDestroys() {
  // Due delayed destroys join this frame's queue.
  if (!delayedDestroys.empty()) {
    const double now = engine.time_.time + kTimeEpsilon;
    for (auto it = delayedDestroys.begin(); it != delayedDestroys.end();) {
      if (it->due <= now) {
        if (GameObject* o = engine.resolve(it->id)) markDestroy(*o);
        it = delayedDestroys.erase(it);
      } else {
        ++it;
      }
    }
  }
  takeFreezes();
  if (destroyQueue.empty()) return;

  // OnDestroy may destroy or freeze more; take the queue until it stays
  // empty. The buffers are members so a frame that destroys a coin allocates
  // nothing.
  dying.clear();
  while (!destroyQueue.empty()) {
    std::vector<GameObject*>& batch = destroyBatch;
    batch.clear();
    batch.swap(destroyQueue);
    for (GameObject* o : batch) {
      if (o->freezing_) frozen.add(*o);  // as it is, before its components go
      for (auto& c : o->components_) {
        engine.cancelOperation(*c, nullptr);
        engine.stopRoutinesOf(*c);
        if (c->awoken_ && (c->hooks_ & kHookDestroy)) c->OnDestroy();
      }
      if (engine.physics_ && o->hasPhysicsBody()) engine.physics_->objectDestroyed(*o);
      dying.push_back(o);
    }
    takeFreezes();
  }

  bool unstartedDied = false;
  for (GameObject* o : dying) {
    o->nameBucket_->remove(o);
    o->tagBucket_->remove(o);
    for (auto& owned : o->components_) {
      Component* c = owned.get();
      c->typeLists_->all.remove(c);
      unlistShown(*c);
      unlistHooks(*c);
      if (!c->awoken_) continue;  // on no hook list yet
      if (c->hooks_ & kHookApplicationPause) pauseList.remove(c);
      if (!c->started_) unstartedDied = true;
    }
    ordered.remove(o);
  }
  // Components wait to start only while their objects are hidden: a short list.
  if (unstartedDied) std::erase_if(startPending, [](Component* c) { return c->gameObject().destroyPending_; });

  // Detach from surviving parents, then free the slots. Children die with
  // their parents, so a dying object's parent is either dying or survives.
  for (GameObject* o : dying) {
    Transform* parent = o->transform_.parent();
    if (parent && !parent->gameObject().destroyPending_) {
      std::erase(parent->children_, &o->transform_);
      if (o->transform_.listenersBelow_) parent->countListeners(-static_cast<int>(o->transform_.listenersBelow_));
    }
  }
  for (GameObject* o : dying) {
    const uint32_t index = o->id_.index;
    freeObject(engine.slots_[index]);
    engine.slots_.release(index);
    --liveCount;
  }
}

// --- Scenes -------------------------------------------------------------------

void Engine::registerScene(std::string name, SceneBuilder builder) {
  in_->scenes[std::move(name)] = std::move(builder);
}

bool Engine::hasScene(std::string_view name) const { return in_->scenes.find(name) != in_->scenes.end(); }

std::vector<std::string> Engine::sceneNames() const {
  std::vector<std::string> out;
  for (const auto& [name, builder] : in_->scenes) out.push_back(name);
  return out;
}

const std::string& Engine::activeScene() const { return in_->activeScene; }

bool Engine::loadScene(std::string_view name, std::string_view seedTag) {
  if (!hasScene(name)) return false;
  in_->requestedScene = std::string(name);
  in_->requestedSeedTag = std::string(seedTag);
  return true;
}

bool Engine::loadSceneNow(std::string_view name) {
  if (!hasScene(name)) return false;
  in_->performSceneLoad(std::string(name));
  return true;
}

void Engine::Internals::performSceneLoad(const std::string& name) {
  for (GameObject* o : ordered) {
    if (!o || o->destroyPending_) continue;
    Transform* root = &o->transform_;
    while (root->parent()) root = root->parent();
    if (!root->gameObject().keepAcrossLoads_) markDestroy(*o);
  }
  finishDestroys();
  frozen.dropScene();
  ++sceneIndex;
  activeScene = name;
  const SceneBuilder builder = scenes.find(name)->second;
  buildWithWake([&] { builder(engine); });
}

// --- Scheduler ----------------------------------------------------------------

void Engine::scheduleOperation(Component& c, const OperationKey& key, OperationCall call, float delay, float period,
                               bool repeating) {
  in_->invocations.push_back({time_.time + delay, &c, key, call, period, repeating, false});
  in_->nextInvokeDue = std::min(in_->nextInvokeDue, in_->invocations.back().due);
}

void Engine::cancelOperation(Component& c, const OperationKey* key) {
  for (Internals::Invocation& inv : in_->invocations) {
    if (inv.target == &c && (!key || inv.key == *key) && !inv.cancelled) {
      inv.cancelled = true;
      in_->invocationsCancelled = true;
    }
  }
}

bool Engine::isOperationScheduled(const Component& c, const OperationKey& key) const {
  for (const Internals::Invocation& inv : in_->invocations) {
    if (inv.target == &c && inv.key == key && !inv.cancelled) return true;
  }
  return false;
}

size_t Engine::scheduledOperationCount() const {
  return static_cast<size_t>(std::count_if(in_->invocations.begin(), in_->invocations.end(),
                                           [](const Internals::Invocation& i) { return !i.cancelled; }));
}

void Engine::Internals::runInvokes() {
  // A plain list in the order the operations were scheduled: a frame holds
  // few of them, and each fires at most once a frame. Entries scheduled
  // during the pass wait for the next frame.
  const double now = engine.time_.time + kTimeEpsilon;
  if (nextInvokeDue > now) return;  // most frames
  // Worked out again over what stays; one scheduled during the pass lowers it.
  nextInvokeDue = std::numeric_limits<double>::infinity();
  const size_t n = invocations.size();
  for (size_t i = 0; i < n; ++i) {
    Invocation& inv = invocations[i];
    if (inv.cancelled) continue;
    if (inv.due > now) {
      nextInvokeDue = std::min(nextInvokeDue, inv.due);
      continue;
    }
    if (!inv.repeating) {
      inv.cancelled = true;  // spent
      invocationsCancelled = true;
    } else {
      inv.due += std::max(inv.period, 0.0f);
      nextInvokeDue = std::min(nextInvokeDue, inv.due);
    }
    // Copy what the call needs: it may schedule more and move the list.
    Component& target = *inv.target;
    const OperationKey key = inv.key;
    const OperationCall call = inv.call;
    call(target, key);
  }
  if (invocationsCancelled) {
    std::erase_if(invocations, [](const Invocation& inv) { return inv.cancelled; });
    invocationsCancelled = false;
  }
}

// --- Routines -----------------------------------------------------------------

RoutineHandle Engine::startRoutine(Component& owner, Routine routine) {
  Routine::Handle h = routine.release();
  if (!h) return {};
  const uint64_t id = in_->nextRoutineId++;
  in_->routines.push_back({id, h, &owner, 0.0, 0, false, false});
  ++owner.routineCount_;
  in_->resumeRoutine(in_->routines.size() - 1);
  return RoutineHandle{id};
}

void Engine::Internals::resumeRoutine(size_t index) {
  Routine::Handle h = routines[index].handle;
  routines[index].running = true;
  h.promise().wait = RoutineWait::None;
  h.resume();
  // Index stays valid: routines are only appended while one runs.
  RoutineEntry& e = routines[index];
  e.running = false;
  if (e.stopped || h.done()) {
    h.destroy();
    e.handle = nullptr;
    if (!e.stopped) stopEntry(e);
    return;
  }
  switch (h.promise().wait) {
    case RoutineWait::Seconds: e.resumeAt = engine.time_.time + h.promise().waitSeconds; break;
    case RoutineWait::NextFrame: e.resumeAfterFrame = engine.time_.frameCount; break;
    case RoutineWait::EndOfFrame:
    case RoutineWait::None: break;
  }
  noteWait(e);
}

void Engine::Internals::noteWait(const RoutineEntry& e) {
  switch (e.handle.promise().wait) {
    case RoutineWait::Seconds: nextRoutineDue = std::min(nextRoutineDue, e.resumeAt); break;
    case RoutineWait::NextFrame: nextRoutineDue = -std::numeric_limits<double>::infinity(); break;
    case RoutineWait::EndOfFrame: endOfFrameWaits = true; break;
    case RoutineWait::None: break;
  }
}

void Engine::stopRoutine(RoutineHandle handle) {
  for (Internals::RoutineEntry& e : in_->routines) {
    if (e.id != handle.id || e.stopped) continue;
    in_->stopEntry(e);
  }
}

void Engine::Internals::stopEntry(RoutineEntry& e) {
  // An entry is stopped while its owner lives: a destroy stops them all.
  e.stopped = true;
  --e.owner->routineCount_;
  routinesStopped = true;
  // One running now goes once it suspends (resumeRoutine).
  if (!e.running && e.handle) {
    e.handle.destroy();
    e.handle = nullptr;
  }
}

void Engine::stopRoutinesOf(const Component& owner) {
  if (owner.routineCount_ == 0) return;  // most components, when a subtree is hidden
  for (Internals::RoutineEntry& e : in_->routines) {
    if (e.owner != &owner || e.stopped) continue;
    in_->stopEntry(e);
  }
}

size_t Engine::runningRoutineCount() const {
  const auto& routines = in_->routines;
  return static_cast<size_t>(
      std::count_if(routines.begin(), routines.end(), [](const Internals::RoutineEntry& e) { return !e.stopped; }));
}

void Engine::Internals::resumeRoutines(bool endOfFrame) {
  const double now = engine.time_.time + kTimeEpsilon;
  // Passed over while nothing waits for this moment: most frames.
  if (endOfFrame ? endOfFrameWaits : nextRoutineDue <= now) {
    // Worked out again by the pass: the waits of this kind that stay, and
    // each resumed routine's next one.
    if (endOfFrame) {
      endOfFrameWaits = false;
    } else {
      nextRoutineDue = std::numeric_limits<double>::infinity();
    }
    const size_t n = routines.size();
    for (size_t i = 0; i < n; ++i) {
      RoutineEntry& e = routines[i];
      if (e.stopped || !e.handle) continue;
      const RoutineWait wait = e.handle.promise().wait;
      bool due = false;
      if (endOfFrame) {
        due = wait == RoutineWait::EndOfFrame;
      } else {
        due = (wait == RoutineWait::Seconds && e.resumeAt <= now) ||
              (wait == RoutineWait::NextFrame && engine.time_.frameCount > e.resumeAfterFrame);
      }
      if (due) {
        resumeRoutine(i);
      } else if (endOfFrame == (wait == RoutineWait::EndOfFrame)) {
        noteWait(e);
      }
    }
  }
  if (routinesStopped) {
    std::erase_if(routines, [](const RoutineEntry& e) { return e.stopped && !e.running; });
    routinesStopped = std::any_of(routines.begin(), routines.end(), [](const RoutineEntry& e) { return e.stopped; });
  }
}

// --- The frame ----------------------------------------------------------------

void Engine::postToFrameLoop(std::function<void()> work) {
  std::lock_guard lock(in_->postedMutex);
  in_->posted.push_back(std::move(work));
}

void Engine::addFrameTask(std::function<void()> task) { in_->frameTasks.push_back(std::move(task)); }

void Engine::addPendingWrites(PendingWrites& writes) { in_->pendingWrites.push_back(&writes); }

void Engine::addDumpSection(DumpSection section) { in_->dumpSections.push_back(std::move(section)); }

const std::vector<DumpSection>& Engine::dumpSections() const { return in_->dumpSections; }

void Engine::Internals::runStarts() {
  if (startPending.empty()) return;
  // Two buffers swapped each frame keep their capacity.
  startRunning.swap(startPending);
  if (startsUnparked) {
    // Back in the order they woke in, as if they had never left the list.
    std::sort(startRunning.begin(), startRunning.end(), wokeBefore);
    startsUnparked = false;
  }
  // By index: a Start may show an object whose parked components then join
  // this pass after it (see unpark).
  for (startCursor = 0; startCursor < startRunning.size(); ++startCursor) {
    Component* c = startRunning[startCursor];
    GameObject& o = c->gameObject();
    if (o.destroyPending_) continue;
    if (!o.activeInHierarchy()) {
      c->parked_ = true;  // starts once it is shown
      continue;
    }
    if (!c->enabled) {
      startPending.push_back(c);
      continue;
    }
    c->started_ = true;
    if (c->hooks_ & kHookStart) c->Start();
  }
  startCursor = kNotStarting;
  startRunning.clear();
}

template <class List>
void Engine::Internals::runHook(List& list, uint32_t hook) {
  // The list holds shown components only. Those woken during the pass wait
  // for the next frame: they have not started. An object destroyed this
  // frame still runs until the frame ends.
  pass = {&list, 0, list.size()};
  for (; pass.at < pass.end; ++pass.at) {
    Component* c = list[pass.at];
    if (!c || !c->started_ || !c->enabled) continue;
    if (hook == kHookUpdate) {
      c->Update();
    } else {
      c->LateUpdate();
    }
  }
  pass.list = nullptr;
  // Closed up at once: walked every frame, while holes come seldom (a car
  // back to its pool).
  list.compact();
}

void Engine::runFrame(float frameDuration) {
  Internals& in = *in_;
  // The clock first: everything this frame sees the frame's time.
  ++time_.frameCount;
  time_.unscaledDeltaTime = frameDuration;
  time_.deltaTime = frameDuration * time_.timeScale;
  time_.time += time_.deltaTime;
  time_.unscaledTime += frameDuration;

  // 1. Input.
  if (sampleInput) sampleInput(*this);
  input_.acceleration = clampToSensorRange(input_.acceleration);

  // 2. Physics.
  in.physicsAccumulator += time_.deltaTime;
  int steps = 0;
  while (in.physicsAccumulator + kTimeEpsilon >= time_.fixedDeltaTime && steps < kMaxPhysicsStepsPerFrame) {
    in.physicsAccumulator -= time_.fixedDeltaTime;
    if (physics_) physics_->fixedStep(time_.fixedDeltaTime);
    ++steps;
  }
  if (steps == kMaxPhysicsStepsPerFrame) in.physicsAccumulator = 0.0;  // a stall is not caught up

  // 3-4. Start, Update.
  in.runStarts();
  in.runHook(in.updateList, kHookUpdate);

  // 5. Invokes, routines, results from other threads.
  in.runInvokes();
  in.resumeRoutines(false);
  {
    std::lock_guard lock(in.postedMutex);
    in.postedRunning.swap(in.posted);
  }
  for (auto& work : in.postedRunning) work();
  in.postedRunning.clear();
  for (auto& task : in.frameTasks) task();

  // 6-8.
  in.runHook(in.lateUpdateList, kHookLateUpdate);
  if (physics_) physics_->reportContactsOfMoves();
  if (draw) draw(*this);
  in.resumeRoutines(true);

  // 9.
  in.finishDestroys();
  if (in.requestedScene) {
    const std::string name = std::move(*in.requestedScene);
    in.requestedScene.reset();
    const std::string seedTag = std::exchange(in.requestedSeedTag, {});
    if (!seedTag.empty() && seedForLoad) {
      if (const std::optional<uint64_t> seed = seedForLoad(seedTag)) random_.seed(*seed);
    }
    in.performSceneLoad(name);
  }
  for (PendingWrites* writes : in.pendingWrites) {
    if (writes->dirty()) writes->flush();
  }
}

void Engine::applicationPause(bool paused) {
  const size_t n = in_->pauseList.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = in_->pauseList[i];
    if (c && !c->gameObject().destroyPending_) c->OnApplicationPause(paused);
  }
  // Going to the background is where a phone may kill the process.
  if (paused) {
    for (PendingWrites* writes : in_->pendingWrites) writes->flush();
  }
}

}  // namespace vt
