#pragma once

namespace vt {

class GameObject;

// Told at once of every change of a watched object's world pose
// (GameObject::watchMoves): for a record of where things are that must stay
// right through a frame in which they move, without a search of the scene.
class MoveWatcher {
 public:
  virtual void objectMoved(GameObject& object) = 0;

 protected:
  ~MoveWatcher() = default;
};

}  // namespace vt
