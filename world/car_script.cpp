#include "world/car_script.h"

#include <glm/geometric.hpp>

#include "core/game_manager.h"
#include "platform/engine/single_instance.h"
#include "platform/physics/rigidbody.h"
#include "screens/menu_pause_script.h"
#include "world/add_car_script.h"
#include "world/traffic_spacing.h"

namespace vt {

namespace {

constexpr float kHandBackBehind = 10.0f;  // units behind the rider at which a car leaves the road
constexpr float kSideStep = 0.05f;        // per frame, whatever the frame time
constexpr float kNearBase = 40.0f;        // a lane change starts within 40 + (0..19) of the rider

}  // namespace

void CarScript::Awake() {
  manager_ = &singleInstancePlace<GameManager>(engine());
  place_.join();
}

void CarScript::Start() {
  motoObj = engine().find("Moto");
  if (GameObject* spawner = engine().find("AddCars")) addCarScript = spawner->getComponent<AddCarScript>();
  menuObj = engine().find("Menu");
  menuPauseScript = menuObj ? menuObj->getComponent<MenuPauseScript>() : nullptr;
}

const BoxCollider* CarScript::findBox() const {
  box_ = gameObject().getComponent<BoxCollider>();
  return box_;
}

void CarScript::SetIsUse(bool use) {
  isUse = use;
  driven_ = -1.0f;
}

void CarScript::TurnOffLight() {
  if (leftLight) leftLight->setActive(false);
  if (rightLight) rightLight->setActive(false);
}

// A hidden car runs no step. Traffic keeps going after the fatal crash, and
// stands in a pause or outside a ride.
void CarScript::Update() {
  const GameManager* manager = *manager_;
  if (manager == nullptr || (manager->gameState != GameState::PLAYING && manager->gameState != GameState::GAMEOVER)) {
    return;
  }
  Transform& t = transform();
  GameObject* moto = motoObj.get();

  if (moto != nullptr && isUse && t.position().z < moto->transform().position().z - kHandBackBehind) {
    if (AddCarScript* spawner = addCarScript.get()) {
      spawner->TakeOffRoad(gameObject());
    } else {
      gameObject().setActive(false);
    }
    isUse = false;
  }

  // Once a frame, not once a physics step; no faster than a slower car
  // just ahead in the lane.
  if (menuObj && !(menuPauseScript && menuPauseScript->ispause)) {
    driven_ = clearSpeed(*this);
    glm::vec3 p = t.position();
    p.z += driven_ * engine().time().fixedDeltaTime;
    t.setPosition(p);
  }

  if (timeChangeDirection > 0.0f) timeChangeDirection -= engine().time().deltaTime;

  if (moto == nullptr) return;
  // The reach is drawn anew every frame, so between 40 and 59 units a car
  // steps sideways on some frames only.
  const float d = glm::distance(t.position(), moto->transform().position());
  const int r = engine().random().range(0, 20);
  if (!(d < kNearBase + static_cast<float>(r))) return;
  // A lane change waits, its light on, while the spot it moves to is taken;
  // the light goes off once the car is there. The light is set once a frame:
  // shown and hidden again it would walk its parts twice for nothing.
  if (type != 1 && type != 2) return;
  const bool left = type == 1;
  glm::vec3 p = t.position();
  const bool moving = left ? p.x > pX : p.x < pX;
  if (GameObject* light = (left ? leftLight : rightLight).get()) light->setActive(moving);
  if (moving && !spotTaken(*this, pX)) {
    p.x += left ? -kSideStep : kSideStep;
    t.setPosition(p);
  }
}

}  // namespace vt
