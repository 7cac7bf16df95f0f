#pragma once

namespace vt {

class GameObject;

// Told at once of every change of a watched object's world pose
// (GameObject::watchMoves): for a record of where things are that must stay
// right through a frame in which they move, without a search of the scene.
// The notice comes in the middle of the move: the watched object's pose
// reads right, but others the same move carries (its children, its siblings
// below a moved parent) may still read as before, and the watcher must move
// nothing.
class MoveWatcher {
 public:
  virtual void objectMoved(GameObject& object) = 0;

 protected:
  ~MoveWatcher() = default;
};

}  // namespace vt
