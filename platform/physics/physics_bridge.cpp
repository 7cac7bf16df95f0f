#include "platform/physics/physics_bridge.h"

#include <algorithm>
#include <chrono>

#include "platform/engine/engine.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace vt {

namespace {

uint64_t userOf(ObjectId id) { return (static_cast<uint64_t>(id.index) << 32) | id.generation; }
ObjectId objectOfUser(uint64_t user) {
  return ObjectId{static_cast<uint32_t>(user >> 32), static_cast<uint32_t>(user & 0xffffffffu)};
}

void dispatch(GameObject& self, GameObject& other, bool trigger) {
  if (self.destroyPending() || !self.activeInHierarchy()) return;
  const uint32_t hook = trigger ? kHookTriggerEnter : kHookCollisionEnter;
  // Index loop: a handler may add components.
  for (size_t i = 0; i < self.components().size(); ++i) {
    Component& c = *self.components()[i];
    if (!(c.hooks() & hook) || !c.enabled || !c.started()) continue;
    if (trigger) {
      c.OnTriggerEnter(other);
    } else {
      c.OnCollisionEnter(other);
    }
  }
}

}  // namespace

PhysicsBridge& PhysicsBridge::make(Engine& engine) { return engine.registry().emplace<PhysicsBridge>(engine); }

PhysicsBridge::PhysicsBridge(Engine& engine) : engine_(engine), world_(std::make_unique<physics::PhysicsWorld>()) {
  engine_.setPhysics(this);
}

PhysicsBridge::~PhysicsBridge() { engine_.setPhysics(nullptr); }

void PhysicsBridge::setGravity(const glm::vec3& g) { world_->setGravity(g); }
glm::vec3 PhysicsBridge::gravity() const { return world_->gravity(); }

PhysicsBridge::Entry* PhysicsBridge::entryOf(const GameObject& object) {
  const uint32_t i = object.id().index;
  if (i >= entries_.size() || !(entries_[i].object == object.id()) || !entries_[i].body) return nullptr;
  return &entries_[i];
}

const PhysicsBridge::Entry* PhysicsBridge::entryOf(const GameObject& object) const {
  return const_cast<PhysicsBridge*>(this)->entryOf(object);
}

physics::BodyId PhysicsBridge::bodyOf(const GameObject& object) const {
  const Entry* e = entryOf(object);
  return e ? e->body : physics::BodyId{};
}

void PhysicsBridge::bodyChanged(GameObject& object) {
  // Once per object: each of its colliders and its rigid body report, and a
  // second making would drop what the first was given (a force asked for
  // before the body existed).
  if (std::find(pendingCreate_.begin(), pendingCreate_.end(), object.id()) == pendingCreate_.end()) {
    pendingCreate_.push_back(object.id());
  }
}

void PhysicsBridge::subtreeActivationChanged(GameObject& root) {
  if (root.transform().listenersBelow() == 0) return;  // no body below
  if (root.hasPhysicsBody()) syncEnabled(root);
  for (Transform* child : root.transform().children()) subtreeActivationChanged(child->gameObject());
}

void PhysicsBridge::setSimulated(GameObject& object, bool simulated) {
  const uint32_t i = object.id().index;
  if (entries_.size() <= i) entries_.resize(i + 1);
  Entry& e = entries_[i];
  if (!(e.object == object.id())) e = Entry{object.id(), {}, false, true};
  if (e.simulated == simulated) return;
  e.simulated = simulated;
  if (!simulated) {
    // Out for a long while (a coin left behind): nothing of it is kept but
    // its number, and it is made anew when let back in. One not made yet is
    // made out of the simulation.
    if (e.body) world_->release(e.body);
    if (e.rigid) std::erase(rigidBodies_, i);
  } else if (e.body && !world_->contains(e.body)) {
    bodyChanged(object);
  } else {
    syncEnabled(object);
  }
}

void PhysicsBridge::syncEnabled(GameObject& object) {
  Entry* e = entryOf(object);
  if (!e) return;
  const bool on = e->simulated && object.activeInHierarchy();
  world_->setEnabled(e->body, on);
  if (on) world_->setPose(e->body, object.transform().position(), object.transform().rotation());
}

void PhysicsBridge::objectDestroyed(GameObject& object) { removeBody(object); }

void PhysicsBridge::removeBody(GameObject& object) {
  Entry* e = entryOf(object);
  if (!e) return;
  world_->remove(e->body);
  if (e->rigid) std::erase(rigidBodies_, object.id().index);
  *e = Entry{};
}

void PhysicsBridge::createBody(GameObject& object) {
  const uint32_t i = object.id().index;
  const bool simulated = i >= entries_.size() || !(entries_[i].object == object.id()) || entries_[i].simulated;
  removeBody(object);
  physics::BodyDesc desc;
  desc.user = userOf(object.id());
  desc.position = object.transform().position();
  desc.rotation = object.transform().rotation();
  // World scale of a shallow hierarchy: the product of the local scales.
  glm::vec3 scale(1.0f);
  for (const Transform* t = &object.transform(); t; t = t->parent()) scale *= t->localScale();
  desc.scale = scale;
  Rigidbody* body = nullptr;
  for (const auto& c : object.components()) {
    if (auto* box = dynamic_cast<BoxCollider*>(c.get())) {
      desc.boxes.push_back({box->center, box->size, box->isTrigger});
    } else if (auto* rb = dynamic_cast<Rigidbody*>(c.get())) {
      body = rb;
    }
  }
  if (body) {
    desc.hasRigidbody = true;
    desc.mass = body->mass();
    desc.useGravity = body->useGravity();
    desc.isKinematic = body->isKinematic();
    desc.freezePosition = body->freezePosition();
    desc.freezeRotation = body->freezeRotation();
    desc.sweepMoves = body->sweepMoves();
  }
  if (entries_.size() <= i) entries_.resize(i + 1);
  Entry& e = entries_[i];
  e.object = object.id();
  e.body = world_->add(desc);
  e.rigid = body != nullptr;
  e.simulated = simulated;
  e.owner = &object;
  if (e.rigid) rigidBodies_.push_back(i);
  if (!simulated || !object.activeInHierarchy()) world_->setEnabled(e.body, false);
  if (body) {
    if (body->pendingVelocity_) world_->setVelocity(e.body, *body->pendingVelocity_);
    if (body->pendingAngularVelocity_) world_->setAngularVelocity(e.body, *body->pendingAngularVelocity_);
    body->pendingVelocity_.reset();
    body->pendingAngularVelocity_.reset();
    if (body->pendingForce_ != glm::vec3(0.0f)) world_->addForce(e.body, body->pendingForce_, ForceMode::Force);
    if (body->pendingImpulse_ != glm::vec3(0.0f)) world_->addForce(e.body, body->pendingImpulse_, ForceMode::Impulse);
    if (body->pendingTorque_ != glm::vec3(0.0f)) world_->addTorque(e.body, body->pendingTorque_, ForceMode::Force);
    if (body->pendingTorqueImpulse_ != glm::vec3(0.0f)) {
      world_->addTorque(e.body, body->pendingTorqueImpulse_, ForceMode::Impulse);
    }
    body->pendingForce_ = body->pendingImpulse_ = glm::vec3(0.0f);
    body->pendingTorque_ = body->pendingTorqueImpulse_ = glm::vec3(0.0f);
  }
}

void PhysicsBridge::pushChanges() {
  if (!pendingCreate_.empty()) {
    for (ObjectId id : pendingCreate_) {
      if (GameObject* o = engine_.resolve(id); o && !o->destroyPending()) createBody(*o);
    }
    pendingCreate_.clear();
  }
  for (ObjectId id : movedBodies) {
    // An entry that names the object and holds a body has it as owner, alive:
    // the object's destroy clears its entry.
    Entry* e = id.index < entries_.size() ? &entries_[id.index] : nullptr;
    if (e && e->object == id && e->body) {
      GameObject& o = *e->owner;
      queued(o) = false;
      world_->moveTo(e->body, o.transform().position(), o.transform().rotation());
    } else if (GameObject* o = engine_.resolve(id)) {
      queued(*o) = false;
    }
  }
  movedBodies.clear();
}

// Pull the simulated poses back without queueing them as moves. Asked of
// the world each time, so a body made kinematic later is no longer pulled.
void PhysicsBridge::pullDynamic() {
  for (uint32_t i : rigidBodies_) {
    Entry& e = entries_[i];
    GameObject* o = e.owner;
    if (!o || !e.simulated || !o->activeInHierarchy() || !world_->isDynamic(e.body)) continue;
    const physics::Pose pose = world_->pose(e.body);
    const bool wasQueued = queued(*o);
    queued(*o) = true;
    o->transform().setPositionAndRotation(pose.position, pose.rotation);
    queued(*o) = wasQueued;
  }
}

void PhysicsBridge::reportBegun() {
  for (const physics::ContactEvent& ev : world_->contactsBegun()) {
    GameObject* a = engine_.resolve(objectOfUser(ev.userA));
    GameObject* b = engine_.resolve(objectOfUser(ev.userB));
    if (!a || !b) continue;
    dispatch(*a, *b, ev.isTrigger);
    dispatch(*b, *a, ev.isTrigger);
  }
}

// Between steps only what was moved or made can begin a contact: dynamic
// bodies move in steps alone.
void PhysicsBridge::reportContactsOfMoves() {
  if (movedBodies.empty() && pendingCreate_.empty()) return;
  pushChanges();
  pullDynamic();  // a swept move stopped short is drawn where it stopped
  world_->detectContacts();
  reportBegun();
}

void PhysicsBridge::fixedStep(float dt) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = timing_ ? Clock::now() : Clock::time_point{};
  pushChanges();
  world_->step(dt);
  pullDynamic();
  if (timing_) {
    timedSeconds_ += std::chrono::duration<double>(Clock::now() - start).count();
    ++timedSteps_;
  }
  reportBegun();
}

}  // namespace vt
