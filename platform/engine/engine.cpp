#include "platform/engine/engine.h"

#include <algorithm>
#include <cassert>
#include <new>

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

Engine::Engine(EngineConfig config)
    : config_(std::move(config)),
      random_(config_.seed),
      untagged_(&byTag_[std::string(GameObject::kUntagged)]) {
  slots_.reserve(1024);
  ordered_.reserve(1024);
  invocations_.reserve(256);
  routines_.reserve(64);
}

Engine::~Engine() {
  shutdown();
  for (Slot& slot : slots_) {
    if (slot.object) freeObject(slot);  // made during the shutdown's own destroys
  }
  pendingWrites_.clear();  // they go with the registry
  // Services may still be working on other threads and posting here: they
  // go with the registry, while the queue they post to is alive.
  registry_.clear();
  for (void* memory : spareObjects_) ::operator delete(memory);
}

void Engine::freeObject(Slot& slot) {
  slot.object->~GameObject();
  if (kReuseObjectMemory) {
    spareObjects_.push_back(slot.object);
  } else {
    ::operator delete(slot.object);
  }
  slot.object = nullptr;
}

void Engine::shutdown() {
  if (shutDown_) return;
  shutDown_ = true;
  for (GameObject* object : ordered_) {
    if (object && !object->destroyPending_) markDestroy(*object);
  }
  finishDestroys();
  for (PendingWrites* writes : pendingWrites_) writes->flush();
}

// --- Objects ----------------------------------------------------------------

GameObject& Engine::createObject(std::string name, GameObject* parent) {
  uint32_t index;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& slot = slots_[index];
  static_assert(alignof(GameObject) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
  void* memory;
  if (!spareObjects_.empty()) {
    memory = spareObjects_.back();
    spareObjects_.pop_back();
  } else {
    memory = ::operator new(sizeof(GameObject));
  }
  slot.object = new (memory) GameObject(*this, ObjectId{index, slot.generation}, std::move(name));
  GameObject& object = *slot.object;
  object.sequence_ = nextSequence_++;
  object.sceneIndex_ = sceneIndex_;
  ordered_.push(&object);
  ++liveCount_;
  object.nameBucket_ = &byName_[object.name_];
  object.nameBucket_->push(&object);
  object.tagBucket_ = untagged_;
  untagged_->push(&object);
  if (parent) object.transform_.setParent(&parent->transform_, false);
  if (buildDepth_ > 0) {
    unborn_.push_back(&object);
  } else {
    object.born_ = true;
  }
  return object;
}

void Engine::buildWithWake(const std::function<void()>& build) {
  ++buildDepth_;
  build();
  --buildDepth_;
  if (buildDepth_ > 0) return;
  std::vector<GameObject*> newborn;
  newborn.swap(unborn_);
  for (GameObject* o : newborn) o->born_ = true;
  for (GameObject* o : newborn) {
    if (!o->destroyPending_ && o->activeInHierarchy()) wake(*o);
  }
}

GameObject& Engine::instantiate(const Prefab& prefab) {
  GameObject* root = nullptr;
  buildWithWake([&] { root = &prefab.build(*this); });
  return *root;
}

GameObject& Engine::instantiate(const Prefab& prefab, const glm::vec3& position, const glm::quat& rotation) {
  GameObject* root = nullptr;
  buildWithWake([&] {
    root = &prefab.build(*this);
    root->transform().setPosition(position);
    root->transform().setRotation(rotation);
  });
  return *root;
}

void Engine::wake(GameObject& object) {
  if (object.allAwake_) return;  // shown again
  // Index loop: Awake may add components to its own object. The flag goes
  // up after the loop, so that an Awake that hides and shows its object
  // wakes the rest there and then, before the object's children.
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    if (c.awoken_) continue;
    c.awoken_ = true;
    c.wakeOrder_ = nextWakeOrder_++;
    if (c.hooks_ & kHookUpdate) updateList_.push(&c);
    if (c.hooks_ & kHookLateUpdate) lateUpdateList_.push(&c);
    if (c.hooks_ & kHookApplicationPause) pauseList_.push(&c);
    startPending_.push_back(&c);
    if (c.hooks_ & kHookAwake) c.Awake();
  }
  object.allAwake_ = true;
}

void Engine::wakeTree(GameObject& root) {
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
  if (object.activeInHierarchy()) listShown(component);
  if (object.born_ && !object.destroyPending_ && object.activeInHierarchy()) wake(object);
}

void Engine::objectActivated(GameObject& object) {
  wakeTree(object);
  if (physics_) physics_->subtreeActivationChanged(object);
}

void Engine::unpark(Component* c) {
  if (!c->parked_) return;
  c->parked_ = false;
  // Shown by a Start of this frame's pass: one that woke later starts in
  // this pass, at its place, as it would had it waited in the list.
  if (startCursor_ != kNotStarting && c->wakeOrder_ > startRunning_[startCursor_]->wakeOrder_) {
    auto at = std::upper_bound(startRunning_.begin() + static_cast<std::ptrdiff_t>(startCursor_) + 1,
                               startRunning_.end(), c, wokeBefore);
    startRunning_.insert(at, c);
  } else {
    startPending_.push_back(c);
    startsUnparked_ = true;
  }
}

void Engine::listShown(Component& c) {
  if (c.shownPlace_ != Component::kNotShown) return;
  std::vector<Component*>& list = c.typeLists_->shown;
  c.shownPlace_ = static_cast<uint32_t>(list.size());
  list.push_back(&c);
}

void Engine::unlistShown(Component& c) {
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
      unpark(c.get());
      listShown(*c);
      // One not awake joins as it wakes.
      if (c->awoken_ && (c->hooks_ & kHookLists)) relistHooks(*c);
    } else {
      unlistShown(*c);
      if (c->hooks_ & kHookLists) unlistHooks(*c);
    }
  }
}

bool Engine::wokeBefore(const Component* a, const Component* b) { return a->wakeOrder_ < b->wakeOrder_; }

template <class List>
void Engine::relist(List& list, Component& c) {
  if (list.holds(&c)) return;
  const bool walked = pass_.list == &list;
  // An empty place tells no order: where the component whose hook runs now
  // hid itself, one that woke after it must still go after its place.
  const size_t from = walked && !list[pass_.at] && c.wakeOrder_ > pass_.leftWakeOrder ? pass_.at + 1 : 0;
  const size_t at = list.insertOrdered(&c, wokeBefore, from);
  if (!walked) return;
  // The entries of the pass from `at` on moved up by one.
  if (at <= pass_.at) ++pass_.at;
  if (at <= pass_.end) ++pass_.end;
}

void Engine::relistHooks(Component& c) {
  if (c.hooks_ & kHookUpdate) relist(updateList_, c);
  if (c.hooks_ & kHookLateUpdate) relist(lateUpdateList_, c);
}

template <class List>
void Engine::unlist(List& list, Component& c) {
  if (!list.holds(&c)) return;
  if (pass_.list == &list && list[pass_.at] == &c) pass_.leftWakeOrder = c.wakeOrder_;
  list.vacate(&c);
}

void Engine::unlistHooks(Component& c) {
  if (!c.awoken_) return;
  if (c.hooks_ & kHookUpdate) unlist(updateList_, c);
  if (c.hooks_ & kHookLateUpdate) unlist(lateUpdateList_, c);
}

void Engine::objectDeactivated(GameObject& object) {
  stopRoutinesBelow(object);
  if (physics_) physics_->subtreeActivationChanged(object);  // walks the subtree itself
}

void Engine::stopRoutinesBelow(GameObject& object) {
  for (auto& c : object.components_) stopRoutinesOf(*c);
  for (Transform* child : object.transform_.children()) stopRoutinesBelow(child->gameObject());
}

void Engine::objectRenamed(GameObject& object) {
  object.nameBucket_->remove(&object);
  object.nameBucket_ = &byName_[object.name_];
  object.nameBucket_->insertOrdered(&object, madeBefore);
}

void Engine::objectRetagged(GameObject& object) {
  object.tagBucket_->remove(&object);
  object.tagBucket_ = &byTag_[object.tag_];
  object.tagBucket_->insertOrdered(&object, madeBefore);
}

void Engine::destroy(GameObject& object) { markDestroy(object); }

void Engine::destroy(GameObject& object, float delay) {
  delayedDestroys_.push_back({time_.time + delay, object.id()});
}

void Engine::markDestroy(GameObject& object) {
  if (object.destroyPending_) return;
  object.destroyPending_ = true;
  destroyQueue_.push_back(&object);
  for (Transform* child : object.transform_.children()) markDestroy(child->gameObject());
}

void Engine::keepAcrossLoads(GameObject& object) {
  // Only a whole tree survives a load, so the mark goes on the root.
  Transform* t = &object.transform_;
  while (t->parent()) t = t->parent();
  t->gameObject().keepAcrossLoads_ = true;
}

bool Engine::findable(const GameObject* o) {
  return o && !o->destroyPending_ && o->activeInHierarchy();
}

template <class Bucket>
GameObject* Engine::firstFindable(const Bucket& bucket) {
  for (GameObject* o : bucket) {
    if (findable(o)) return o;
  }
  return nullptr;
}

template <class Bucket>
GameObject* Engine::firstFindable(const ByName<Bucket>& index, std::string_view key) {
  auto it = index.find(key);
  return it == index.end() ? nullptr : firstFindable(it->second);
}

GameObject* Engine::find(std::string_view name) const { return firstFindable(byName_, name); }

GameObject* Engine::findWithTag(std::string_view tag) const { return firstFindable(byTag_, tag); }

Engine::TagKey Engine::tagKey(std::string_view tag) {
  // Buckets are never erased and a map node never moves: the pointer lasts.
  auto it = byTag_.find(tag);
  if (it == byTag_.end()) it = byTag_.emplace(std::string(tag), TagBucket{}).first;
  return TagKey(&it->second);
}

GameObject* Engine::findWithTag(TagKey tag) const { return tag ? firstFindable(*tag.bucket_) : nullptr; }

std::vector<GameObject*> Engine::findAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  auto it = byTag_.find(tag);
  if (it == byTag_.end()) return out;
  for (GameObject* o : it->second) {
    if (findable(o)) out.push_back(o);
  }
  return out;
}

std::vector<GameObject*> Engine::allObjects() const {
  std::vector<GameObject*> out;
  out.reserve(liveCount_);
  for (GameObject* o : ordered_) {
    if (o) out.push_back(o);
  }
  return out;
}

// --- Destruction --------------------------------------------------------------

void Engine::finishDestroys() {
  // Due delayed destroys join this frame's queue.
  if (!delayedDestroys_.empty()) {
    const double now = time_.time + kTimeEpsilon;
    for (auto it = delayedDestroys_.begin(); it != delayedDestroys_.end();) {
      if (it->due <= now) {
        if (GameObject* o = resolve(it->id)) markDestroy(*o);
        it = delayedDestroys_.erase(it);
      } else {
        ++it;
      }
    }
  }
  if (destroyQueue_.empty()) return;

  // OnDestroy may destroy more; take the queue until it stays empty. The
  // buffers are members so a frame that destroys a coin allocates nothing.
  std::vector<GameObject*>& dying = dying_;
  dying.clear();
  while (!destroyQueue_.empty()) {
    std::vector<GameObject*>& batch = destroyBatch_;
    batch.clear();
    batch.swap(destroyQueue_);
    for (GameObject* o : batch) {
      for (auto& c : o->components_) {
        cancelOperation(*c, nullptr);
        stopRoutinesOf(*c);
        if (c->awoken_ && (c->hooks_ & kHookDestroy)) c->OnDestroy();
      }
      if (physics_ && o->hasPhysicsBody()) physics_->objectDestroyed(*o);
      dying.push_back(o);
    }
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
      if (c->hooks_ & kHookApplicationPause) pauseList_.remove(c);
      if (!c->started_) unstartedDied = true;
    }
    ordered_.remove(o);
  }
  // Components wait to start only while their objects are hidden: a short list.
  if (unstartedDied) std::erase_if(startPending_, [](Component* c) { return c->gameObject().destroyPending_; });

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
    Slot& slot = slots_[index];
    freeObject(slot);
    if (++slot.generation == 0) slot.generation = 1;
    freeSlots_.push_back(index);
    --liveCount_;
  }
}

// --- Scenes -------------------------------------------------------------------

void Engine::registerScene(std::string name, SceneBuilder builder) { scenes_[std::move(name)] = std::move(builder); }

bool Engine::hasScene(std::string_view name) const { return scenes_.find(name) != scenes_.end(); }

bool Engine::loadScene(std::string_view name) {
  if (!hasScene(name)) return false;
  requestedScene_ = std::string(name);
  return true;
}

bool Engine::loadSceneNow(std::string_view name) {
  if (!hasScene(name)) return false;
  performSceneLoad(std::string(name));
  return true;
}

void Engine::performSceneLoad(const std::string& name) {
  for (GameObject* o : ordered_) {
    if (!o || o->destroyPending_) continue;
    Transform* root = &o->transform_;
    while (root->parent()) root = root->parent();
    if (!root->gameObject().keepAcrossLoads_) markDestroy(*o);
  }
  finishDestroys();
  ++sceneIndex_;
  activeScene_ = name;
  const SceneBuilder builder = scenes_.find(name)->second;
  buildWithWake([&] { builder(*this); });
}

// --- Scheduler ----------------------------------------------------------------

void Engine::scheduleOperation(Component& c, const OperationKey& key, OperationCall call, float delay,
                               float period, bool repeating) {
  invocations_.push_back({time_.time + delay, &c, key, call, period, repeating, false});
  nextInvokeDue_ = std::min(nextInvokeDue_, invocations_.back().due);
}

void Engine::cancelOperation(Component& c, const OperationKey* key) {
  for (Invocation& inv : invocations_) {
    if (inv.target == &c && (!key || inv.key == *key) && !inv.cancelled) {
      inv.cancelled = true;
      invocationsCancelled_ = true;
    }
  }
}

bool Engine::isOperationScheduled(const Component& c, const OperationKey& key) const {
  for (const Invocation& inv : invocations_) {
    if (inv.target == &c && inv.key == key && !inv.cancelled) return true;
  }
  return false;
}

size_t Engine::scheduledOperationCount() const {
  return static_cast<size_t>(std::count_if(invocations_.begin(), invocations_.end(),
                                           [](const Invocation& i) { return !i.cancelled; }));
}

void Engine::runInvokes() {
  // A plain list in the order the operations were scheduled: a frame holds
  // few of them, and each fires at most once a frame. Entries scheduled
  // during the pass wait for the next frame.
  const double now = time_.time + kTimeEpsilon;
  if (nextInvokeDue_ > now) return;  // most frames
  // Worked out again over what stays; one scheduled during the pass lowers it.
  nextInvokeDue_ = std::numeric_limits<double>::infinity();
  const size_t n = invocations_.size();
  for (size_t i = 0; i < n; ++i) {
    Invocation& inv = invocations_[i];
    if (inv.cancelled) continue;
    if (inv.due > now) {
      nextInvokeDue_ = std::min(nextInvokeDue_, inv.due);
      continue;
    }
    if (!inv.repeating) {
      inv.cancelled = true;  // spent
      invocationsCancelled_ = true;
    } else {
      inv.due += std::max(inv.period, 0.0f);
      nextInvokeDue_ = std::min(nextInvokeDue_, inv.due);
    }
    // Copy what the call needs: it may schedule more and move the list.
    Component& target = *inv.target;
    const OperationKey key = inv.key;
    const OperationCall call = inv.call;
    call(target, key);
  }
  if (invocationsCancelled_) {
    std::erase_if(invocations_, [](const Invocation& inv) { return inv.cancelled; });
    invocationsCancelled_ = false;
  }
}

// --- Routines -----------------------------------------------------------------

RoutineHandle Engine::startRoutine(Component& owner, Routine routine) {
  Routine::Handle h = routine.release();
  if (!h) return {};
  const uint64_t id = nextRoutineId_++;
  routines_.push_back({id, h, &owner, 0.0, 0, false, false});
  ++owner.routineCount_;
  resumeRoutine(routines_.size() - 1);
  return RoutineHandle{id};
}

void Engine::resumeRoutine(size_t index) {
  Routine::Handle h = routines_[index].handle;
  routines_[index].running = true;
  h.promise().wait = RoutineWait::None;
  h.resume();
  // Index stays valid: routines are only appended while one runs.
  RoutineEntry& e = routines_[index];
  e.running = false;
  if (e.stopped || h.done()) {
    h.destroy();
    e.handle = nullptr;
    if (!e.stopped) stopEntry(e);
    return;
  }
  switch (h.promise().wait) {
    case RoutineWait::Seconds: e.resumeAt = time_.time + h.promise().waitSeconds; break;
    case RoutineWait::NextFrame: e.resumeAfterFrame = time_.frameCount; break;
    case RoutineWait::EndOfFrame:
    case RoutineWait::None: break;
  }
  noteWait(e);
}

void Engine::noteWait(const RoutineEntry& e) {
  switch (e.handle.promise().wait) {
    case RoutineWait::Seconds: nextRoutineDue_ = std::min(nextRoutineDue_, e.resumeAt); break;
    case RoutineWait::NextFrame: nextRoutineDue_ = -std::numeric_limits<double>::infinity(); break;
    case RoutineWait::EndOfFrame: endOfFrameWaits_ = true; break;
    case RoutineWait::None: break;
  }
}

void Engine::stopRoutine(RoutineHandle handle) {
  for (RoutineEntry& e : routines_) {
    if (e.id != handle.id || e.stopped) continue;
    stopEntry(e);
  }
}

void Engine::stopEntry(RoutineEntry& e) {
  // An entry is stopped while its owner lives: a destroy stops them all.
  e.stopped = true;
  --e.owner->routineCount_;
  routinesStopped_ = true;
  // One running now goes once it suspends (resumeRoutine).
  if (!e.running && e.handle) {
    e.handle.destroy();
    e.handle = nullptr;
  }
}

void Engine::stopRoutinesOf(const Component& owner) {
  if (owner.routineCount_ == 0) return;  // most components, when a subtree is hidden
  for (RoutineEntry& e : routines_) {
    if (e.owner != &owner || e.stopped) continue;
    stopEntry(e);
  }
}

size_t Engine::runningRoutineCount() const {
  return static_cast<size_t>(
      std::count_if(routines_.begin(), routines_.end(), [](const RoutineEntry& e) { return !e.stopped; }));
}

void Engine::resumeRoutines(bool endOfFrame) {
  const double now = time_.time + kTimeEpsilon;
  // Passed over while nothing waits for this moment: most frames.
  if (endOfFrame ? endOfFrameWaits_ : nextRoutineDue_ <= now) {
    // Worked out again by the pass: the waits of this kind that stay, and
    // each resumed routine's next one.
    if (endOfFrame) {
      endOfFrameWaits_ = false;
    } else {
      nextRoutineDue_ = std::numeric_limits<double>::infinity();
    }
    const size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
      RoutineEntry& e = routines_[i];
      if (e.stopped || !e.handle) continue;
      const RoutineWait wait = e.handle.promise().wait;
      bool due = false;
      if (endOfFrame) {
        due = wait == RoutineWait::EndOfFrame;
      } else {
        due = (wait == RoutineWait::Seconds && e.resumeAt <= now) ||
              (wait == RoutineWait::NextFrame && time_.frameCount > e.resumeAfterFrame);
      }
      if (due) {
        resumeRoutine(i);
      } else if (endOfFrame == (wait == RoutineWait::EndOfFrame)) {
        noteWait(e);
      }
    }
  }
  if (routinesStopped_) {
    std::erase_if(routines_, [](const RoutineEntry& e) { return e.stopped && !e.running; });
    routinesStopped_ = std::any_of(routines_.begin(), routines_.end(), [](const RoutineEntry& e) { return e.stopped; });
  }
}

// --- The frame ----------------------------------------------------------------

void Engine::postToFrameLoop(std::function<void()> work) {
  std::lock_guard lock(postedMutex_);
  posted_.push_back(std::move(work));
}

void Engine::runStarts() {
  if (startPending_.empty()) return;
  // Two buffers swapped each frame keep their capacity.
  startRunning_.swap(startPending_);
  if (startsUnparked_) {
    // Back in the order they woke in, as if they had never left the list.
    std::sort(startRunning_.begin(), startRunning_.end(), wokeBefore);
    startsUnparked_ = false;
  }
  // By index: a Start may show an object whose parked components then join
  // this pass after it (see unpark).
  for (startCursor_ = 0; startCursor_ < startRunning_.size(); ++startCursor_) {
    Component* c = startRunning_[startCursor_];
    GameObject& o = c->gameObject();
    if (o.destroyPending_) continue;
    if (!o.activeInHierarchy()) {
      c->parked_ = true;  // starts once it is shown
      continue;
    }
    if (!c->enabled) {
      startPending_.push_back(c);
      continue;
    }
    c->started_ = true;
    if (c->hooks_ & kHookStart) c->Start();
  }
  startCursor_ = kNotStarting;
  startRunning_.clear();
}

template <class List>
void Engine::runHook(List& list, uint32_t hook) {
  // The list holds shown components only. Those woken during the pass wait
  // for the next frame: they have not started. An object destroyed this
  // frame still runs until the frame ends.
  pass_ = {&list, 0, list.size()};
  for (; pass_.at < pass_.end; ++pass_.at) {
    Component* c = list[pass_.at];
    if (!c || !c->started_ || !c->enabled) continue;
    if (hook == kHookUpdate) {
      c->Update();
    } else {
      c->LateUpdate();
    }
  }
  pass_.list = nullptr;
  // Closed up at once: walked every frame, while holes come seldom (a car
  // back to its pool).
  list.compact();
}

void Engine::runFrame(float frameDuration) {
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
  physicsAccumulator_ += time_.deltaTime;
  int steps = 0;
  while (physicsAccumulator_ + kTimeEpsilon >= time_.fixedDeltaTime && steps < kMaxPhysicsStepsPerFrame) {
    physicsAccumulator_ -= time_.fixedDeltaTime;
    if (physics_) physics_->fixedStep(time_.fixedDeltaTime);
    ++steps;
  }
  if (steps == kMaxPhysicsStepsPerFrame) physicsAccumulator_ = 0.0;  // a stall is not caught up

  // 3-4. Start, Update.
  runStarts();
  runHook(updateList_, kHookUpdate);

  // 5. Invokes, routines, results from other threads.
  runInvokes();
  resumeRoutines(false);
  {
    std::lock_guard lock(postedMutex_);
    postedRunning_.swap(posted_);
  }
  for (auto& work : postedRunning_) work();
  postedRunning_.clear();
  for (auto& task : frameTasks_) task();

  // 6-8.
  runHook(lateUpdateList_, kHookLateUpdate);
  if (physics_) physics_->reportContactsOfMoves();
  if (draw) draw(*this);
  resumeRoutines(true);

  // 9.
  finishDestroys();
  if (requestedScene_) {
    const std::string name = std::move(*requestedScene_);
    requestedScene_.reset();
    performSceneLoad(name);
  }
  for (PendingWrites* writes : pendingWrites_) {
    if (writes->dirty()) writes->flush();
  }
}

void Engine::applicationPause(bool paused) {
  const size_t n = pauseList_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = pauseList_[i];
    if (c && !c->gameObject().destroyPending_) c->OnApplicationPause(paused);
  }
  // Going to the background is where a phone may kill the process.
  if (paused) {
    for (PendingWrites* writes : pendingWrites_) writes->flush();
  }
}

}  // namespace vt
