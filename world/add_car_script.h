#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/field_list.h"

namespace vt {

class MotobicleScript;

// The traffic spawner on "AddCars". It keeps up to numberCarMax cars on the
// road ahead of the rider, placing at most one a frame in three lanes. The
// first 25 cars of a ride are fresh copies; after that every car comes from
// the pool that cars enter when they leave the road.
//
// Invariant: a car is either on the road (shown, counted in numberCar) or in
// poolCar (hidden, not counted). Cars leave the road only through TakeOffRoad,
// which keeps it.
class AddCarScript final : public Component {
  VT_COMPONENT(AddCarScript)
 public:
  std::vector<Prefab> cars;              // traffic templates, each with a CarScript
  std::vector<ObjectRef> poolCar;        // cars off the road, ready to be placed again
  int32_t numberCarMax = 10;             // most cars on the road at once
  int32_t numberCar = 0;                 // cars on the road now
  float zLast = 0.0f;                    // z at which the latest car was placed
  int32_t dem = 0;                       // cars placed so far in this ride
  ObjectRef lastCarTranform;             // the latest car; its current z is the next gap's base
  float time = 0.0f;                     // game time since the ride scene began
  ObjectRef motoObj;                     // the rider
  Ref<MotobicleScript> motobicleScript;  // read for die
  static constexpr Field kFields[] = {VT_FIELD(cars),
                                      VT_FIELD(poolCar),
                                      VT_FIELD(numberCarMax),
                                      VT_FIELD(numberCar),
                                      VT_FIELD(zLast),
                                      VT_FIELD(dem),
                                      VT_FIELD(lastCarTranform),
                                      VT_FIELD(time),
                                      VT_FIELD(motoObj),
                                      VT_FIELD(motobicleScript)};

  void Awake() override;
  void Start() override;
  void Update() override;

  // One hidden copy of every template, the pool's first content.
  void LoadPoolCar();
  void AddCarToPool(GameObject& car);
  // Hides a car on the road, uncounts it and pools it.
  void TakeOffRoad(GameObject& car);
  // Takes a random car out of the pool and shows it; null when the pool is
  // empty.
  GameObject* GetCarFromPool();

 private:
  bool warnedEmptyPool = false;
};

}  // namespace vt
