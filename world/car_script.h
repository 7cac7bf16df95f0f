#pragma once

#include <cstdint>

#include "platform/engine/engine.h"
#include "platform/engine/field_list.h"
#include "world/traffic_line.h"

namespace vt {

class AddCarScript;
class BoxCollider;
class GameManager;
class MenuPauseScript;

// One traffic car. It drives along +z at its own speed, changes lane when the
// spawner told it to and the rider is near, and hands itself back to the
// spawner's pool once the rider has left it 10 units behind. It acts only
// while a ride runs or has just ended (PLAYING, GAMEOVER).
class CarScript final : public Component {
  VT_COMPONENT(CarScript)
 public:
  ObjectRef leftLight;               // indicator shown while moving toward smaller x
  ObjectRef rightLight;              // indicator shown while moving toward larger x
  float pX = 0.0f;                   // target x of a lane change
  int32_t type = 0;                  // 1: toward smaller x, 2: toward larger x, else no lane change
  int32_t speed = 1;                 // z gained per fixed step, applied once a frame
  float timeChangeDirection = 0.0f;  // counted down; no decision waits for it
  bool isUse = true;                 // on the road and not yet handed back
  bool isContactWithPlayer = false;  // the rider has already hit it; never cleared
  ObjectRef motoObj;                 // "Moto"
  Ref<AddCarScript> addCarScript;    // on "AddCars"
  ObjectRef menuObj;                 // "Menu"
  Ref<MenuPauseScript> menuPauseScript;
  static constexpr Field kFields[] = {
      VT_FIELD(leftLight), VT_FIELD(rightLight),          VT_FIELD(pX),      VT_FIELD(type),
      VT_FIELD(speed),     VT_FIELD(timeChangeDirection), VT_FIELD(isUse),   VT_FIELD(isContactWithPlayer),
      VT_FIELD(motoObj),   VT_FIELD(addCarScript),        VT_FIELD(menuObj), VT_FIELD(menuPauseScript)};

  void Awake() override;
  void Start() override;
  void Update() override;

  void SetIsUse(bool isUse);
  void TurnOffLight();

  // Its box collider, the one traffic spacing reads; null while it has none.
  const BoxCollider* box() const { return box_ ? box_ : findBox(); }

  // The speed it drove at in its last step: its own, or less behind a slower car.
  float drivenSpeed() const { return driven_ < 0.0f ? static_cast<float>(speed) : driven_; }

  // Its place in the line of cars along the road, which traffic spacing walks.
  const TrafficPlace& place() const { return place_; }

 private:
  float driven_ = -1.0f;                      // below 0: not driven since it was placed
  mutable const BoxCollider* box_ = nullptr;  // found once: a car keeps its components
  // Where the engine keeps its game manager, taken at Awake: every car reads
  // it every frame, and the place never moves.
  GameManager* const* manager_ = nullptr;
  const BoxCollider* findBox() const;
  TrafficPlace place_{*this};
};

}  // namespace vt
