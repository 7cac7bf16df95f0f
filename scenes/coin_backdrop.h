#pragma once

#include "scenes/content.h"

namespace vt {

class Engine;
class GameObject;

// A backdrop of coins thrown up from far below and across, for a page of the
// interface: the Spawner with its coin template, and the page's own camera
// and sky far back from the plane the coins fly in. The camera and the sky
// are made here, before any other camera of the scene, so that while `page`
// shows (they go under it) they are the ones the scene is drawn with. Call it
// before the scene makes its own camera.
class CoinBackdrop {
 public:
  CoinBackdrop(Engine& engine, const CoinTemplate& coin);
  // Puts the camera and the sky under the page, shown with it.
  void attachTo(GameObject& page);

 private:
  GameObject* view_;
};

}  // namespace vt
