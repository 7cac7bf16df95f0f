#pragma once
// What the frame loop asks of the physics. The physics library sits above
// the engine and implements this (PhysicsBridge); the engine sees this
// interface alone, so it builds and links without Bullet.

#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/object_ref.h"

namespace vt {

class PhysicsHooks {
 public:
  // Objects with a body moved since the physics last took them, each once
  // (GameObject::physicsQueued_). A move queues its object itself
  // (Transform::moved) with a push here, and no call reaches the physics:
  // moves are the hot path.
  std::vector<ObjectId> movedBodies;

  // Step 2, once a fixed step: push the moves, simulate, pull the dynamic
  // bodies back, report the contacts that began.
  virtual void fixedStep(float dt) = 0;
  // Step 6, after LateUpdate: the contacts the frame's own moves began.
  virtual void reportContactsOfMoves() = 0;
  // An object was shown or hidden: the bodies below it follow.
  virtual void subtreeActivationChanged(GameObject& root) = 0;
  // An object with a body is being destroyed (GameObject::hasPhysicsBody).
  virtual void objectDestroyed(GameObject& object) = 0;

 protected:
  ~PhysicsHooks() = default;
  // Whether the object waits in movedBodies: the physics clears it as it
  // takes the list, and holds it up while it moves an object itself (a
  // dynamic body pulled back), so that the move is not queued back to it.
  static bool& queued(GameObject& object) { return object.physicsQueued_; }
};

}  // namespace vt
