#include "scenes/coin_backdrop.h"

#include "platform/engine/engine.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "scenes/look_builder.h"
#include "world/spawner.h"

namespace vt {

namespace {

// Big enough to read from the camera, 170 away.
constexpr float kCoinScale = 9.0f;
// A thrown coin is the scene's once thrown; it leaves on its own once it has
// fallen back out of sight, so a long visit does not pile them up.
constexpr float kCoinLife = 12.0f;

Prefab thrownCoin(const CoinTemplate& coin) {
  return Prefab{"ThrownCoin", [look = coin.look](Engine& e) -> GameObject& {
                  GameObject& root = e.createObject("ThrownCoin");
                  root.addComponent<Rigidbody>(1.0f);
                  root.addComponent<BoxCollider>(glm::vec3(0.0f), glm::vec3(0.9f, 0.9f, 0.2f) * kCoinScale);
                  // Turned a little off the camera's axis, so its spin about z shows.
                  GameObject& model = e.createObject("Model", &root);
                  model.transform().setLocalEulerAngles({0.0f, 35.0f, 0.0f});
                  model.transform().setLocalScale(glm::vec3(kCoinScale));
                  buildLook(e, look, model);
                  e.destroy(root, kCoinLife);
                  return root;
                }};
}

}  // namespace

CoinBackdrop::CoinBackdrop(Engine& e, const CoinTemplate& coin) {
  view_ = &e.createObject("CoinBackdrop");
  GameObject& camera = e.createObject("BackdropCamera", view_);
  camera.transform().setPosition({0.0f, -10.0f, -170.0f});
  camera.transform().lookAt({0.0f, -10.0f, 0.0f});
  camera.addComponent<Camera>().farPlane = 400.0f;
  // A night sky with the fog far beyond the coins.
  Environment& sky = e.createObject("BackdropSky", view_).addComponent<SceneEnvironment>().environment;
  sky.skyTop = {0.03f, 0.04f, 0.12f};
  sky.skyHorizon = {0.16f, 0.12f, 0.3f};
  sky.fogColour = sky.skyHorizon;
  sky.fogStart = 300.0f;
  sky.fogEnd = 400.0f;
  sky.sunDirection = {-0.4f, -0.6f, 1.0f};
  sky.sunColour = {1.0f, 0.95f, 0.85f};
  sky.ambient = {0.5f, 0.45f, 0.4f};

  // Thrown from x -150..149 at y -100 and in toward the middle: the arcs
  // top out between about y -20 and 70 and cross the camera's view.
  Spawner& spawner = e.createObject("Spawner").addComponent<Spawner>();
  spawner.Target = thrownCoin(coin);
  spawner.forceScale = {19.0f, 19.5f, 0.0f};
  spawner.minSpawnTime = 0.08f;
  spawner.maxSpawnTime = 0.25f;
  spawner.minYForceFraction = 2.0f;
  spawner.minXForceFraction = 1.3f;
}

void CoinBackdrop::attachTo(GameObject& page) { view_->transform().setParent(&page.transform()); }

}  // namespace vt
