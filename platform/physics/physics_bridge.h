#pragma once
// Connects scene objects to the physics world: an object with box colliders
// and/or a rigid body is one body there. Moved transforms are pushed before
// each fixed step, dynamic bodies are pulled back after it, and the contacts
// that began are handed to the objects' OnTriggerEnter / OnCollisionEnter.

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/engine.h"
#include "platform/engine/object_ref.h"
#include "platform/engine/physics_hooks.h"
#include "platform/physics/physics_types.h"

namespace vt {

namespace physics {
class PhysicsWorld;
}

class GameObject;
class Rigidbody;

class PhysicsBridge final : public PhysicsHooks {
 public:
  // The engine's bridge, made at the first use, when an object first gets a
  // body or the game sets the gravity, and kept in the engine's registry.
  // Inline: the game asks for it every frame (the gravity, velocities).
  static PhysicsBridge& of(Engine& engine) {
    PhysicsBridge* made = engine.registry().find<PhysicsBridge>();
    return made ? *made : make(engine);
  }

  // Plugs itself into the engine (Engine::setPhysics) for its whole life.
  explicit PhysicsBridge(Engine& engine);
  ~PhysicsBridge();

  void setGravity(const glm::vec3& g);
  glm::vec3 gravity() const;

  // One fixed step: push, simulate, pull, report.
  void fixedStep(float dt) override;
  // After the frame's own moves (Update, LateUpdate), between fixed steps:
  // push them and report the contacts they began, so a move into a car
  // counts in the frame it is made, before that frame is drawn, and a frame
  // without a fixed step (60 frames a second, 50 steps) loses nothing.
  void reportContactsOfMoves() override;

  // Bookkeeping from the object model.
  void bodyChanged(GameObject& object);  // a collider or rigid body was added or changed
  void subtreeActivationChanged(GameObject& root) override;
  void objectDestroyed(GameObject& object) override;

  // Takes an object's body out of the simulation, or lets it back in, while
  // the object itself stays as it is. A hidden object's body is out either way.
  // A body taken out keeps no simulation state: it is made anew when let in.
  void setSimulated(GameObject& object, bool simulated);

  // Rigid-body access for Rigidbody's properties; a body not yet in the world
  // keeps the values in the component until it is made.
  physics::PhysicsWorld& world() { return *world_; }
  physics::BodyId bodyOf(const GameObject& object) const;

  // Wall time of the physics part of fixedStep (push, simulate, pull; not
  // the contact handlers), summed while timing is on: a benchmark's figure.
  void setTiming(bool on) { timing_ = on; }
  double timedSeconds() const { return timedSeconds_; }
  long timedSteps() const { return timedSteps_; }

 private:
  static PhysicsBridge& make(Engine& engine);
  struct Entry {
    ObjectId object;
    physics::BodyId body;  // may be empty: a body not made yet keeps `simulated` here
    bool rigid = false;    // has a rigid body; whether it is dynamic now is the world's to say
    bool simulated = true;
    GameObject* owner = nullptr;  // the object, while it has a body here
  };
  void pushChanges();
  void pullDynamic();
  void reportBegun();
  void createBody(GameObject& object);
  void removeBody(GameObject& object);
  void syncEnabled(GameObject& object);
  Entry* entryOf(const GameObject& object);
  const Entry* entryOf(const GameObject& object) const;

  Engine& engine_;
  std::unique_ptr<physics::PhysicsWorld> world_;
  std::vector<Entry> entries_;           // by object slot index
  std::vector<ObjectId> pendingCreate_;  // objects whose body is (re)made at the next step
  std::vector<uint32_t> rigidBodies_;    // slot indices of objects with a rigid body
  bool timing_ = false;
  double timedSeconds_ = 0.0;
  long timedSteps_ = 0;
};

}  // namespace vt
