#include "world/add_car_script.h"

#include <array>
#include <string>

#include "core/game_manager.h"
#include "ride/motobicle_script.h"
#include "world/car_script.h"
#include "world/traffic_spacing.h"

namespace vt {

namespace {

constexpr std::array<float, 3> kLaneX = {-4.5f, -0.5f, 3.7f};
constexpr float kLaneY = -1.22f;
constexpr int32_t kFreshCars = 25;                // the first cars of a ride are always new copies
const glm::vec3 kParked{0.0f, 0.0f, -100000.0f};  // far behind any rider

// How far apart cars come and how often they change lane, by ride time.
// Each row holds from its lower bound on.
struct TrafficRow {
  float from;
  int gapEnd;     // gap drawn from 0..gapEnd-1
  int changeEnd;  // c drawn from 0..changeEnd-1; c == 1 changes lane
};
constexpr std::array<TrafficRow, 4> kTraffic{{{0.0f, 100, 4}, {5.0f, 50, 3}, {10.0f, 75, 2}, {20.0f, 60, 2}}};

const TrafficRow& rowAt(float time) {
  size_t i = 0;
  while (i + 1 < kTraffic.size() && time >= kTraffic[i + 1].from) ++i;
  return kTraffic[i];
}

}  // namespace

// The rider must exist before the ride's components look for it at start.
void AddCarScript::Awake() {
  if (GameManager* gm = GameManager::instance(engine())) gm->AddPlayer();
}

void AddCarScript::Start() {
  if (GameManager* gm = GameManager::instance(engine())) motoObj = gm->GetMoto();
  motobicleScript = motoObj ? motoObj->getComponent<MotobicleScript>() : nullptr;
  LoadPoolCar();
}

void AddCarScript::LoadPoolCar() {
  for (const Prefab& car : cars) {
    if (!car) continue;
    GameObject& copy = engine().instantiate(car);
    copy.transform().setPosition(kParked);
    copy.setActive(false);
    poolCar.emplace_back(&copy);
  }
}

void AddCarScript::AddCarToPool(GameObject& car) { poolCar.emplace_back(&car); }

void AddCarScript::TakeOffRoad(GameObject& car) {
  numberCar -= 1;
  car.setActive(false);
  AddCarToPool(car);
}

GameObject* AddCarScript::GetCarFromPool() {
  if (poolCar.empty()) return nullptr;
  const auto at = static_cast<size_t>(engine().random().range(0, static_cast<int>(poolCar.size())));
  GameObject* car = poolCar[at].get();
  poolCar.erase(poolCar.begin() + static_cast<std::ptrdiff_t>(at));
  if (car != nullptr) car->setActive(true);
  return car;
}

// Runs in every game state: time keeps counting after the rider's death.
void AddCarScript::Update() {
  time += engine().time().deltaTime;
  if (numberCar >= numberCarMax || (motobicleScript && motobicleScript->die)) return;

  // The pool can only run dry under a cap above 25 + the number of templates;
  // the spawner then stops placing rather than count a car it cannot show.
  const bool fresh = dem < kFreshCars;
  if ((fresh && cars.empty()) || (!fresh && poolCar.empty())) {
    if (!warnedEmptyPool) {
      warnedEmptyPool = true;
      engine().log().write("AddCarScript: no car left to place; numberCarMax " + std::to_string(numberCarMax) +
                           " is more than the ride has cars");
    }
    return;
  }

  numberCar += 1;
  const int lane = engine().random().range(0, 3);
  const TrafficRow& row = rowAt(time);
  const float base = lastCarTranform ? lastCarTranform->transform().position().z : zLast;
  zLast = base + static_cast<float>(engine().random().range(0, row.gapEnd));
  const int c = engine().random().range(0, row.changeEnd);

  GameObject* car = nullptr;
  if (fresh) {
    const Prefab& prefab = cars[static_cast<size_t>(engine().random().range(0, static_cast<int>(cars.size())))];
    if (prefab) {
      car = &engine().instantiate(prefab);
      car->setName(std::to_string(dem));
    }
  } else {
    car = GetCarFromPool();
  }
  if (car == nullptr) {
    numberCar -= 1;  // a missing template or a destroyed pooled car: nothing is on the road
    return;
  }

  glm::vec3 target{kLaneX[static_cast<size_t>(lane)], kLaneY, zLast};
  CarScript* script = car->getComponent<CarScript>();
  // A car on a taken spot goes on along its lane to the first free one.
  if (script != nullptr) zLast = target.z = clearPlacementZ(*script, target);
  if (c == 1 && script != nullptr) {
    if (lane == 0) {
      script->type = 2;
      script->pX = kLaneX[1];
    } else if (lane == 1) {
      if (engine().random().range(0, 2) == 1) {
        script->type = 2;
        script->pX = kLaneX[2];
      } else {
        script->type = 1;
        script->pX = kLaneX[0];
      }
    } else {
      script->type = 1;
      script->pX = kLaneX[1];
    }
  }
  float countdown = 3.0f;
  if (time < 10.0f) {
    countdown = 4.0f + static_cast<float>(engine().random().range(0, 2));
  } else if (time < 20.0f) {
    countdown = 3.0f + static_cast<float>(engine().random().range(0, 2));
  }
  if (script != nullptr) {
    script->timeChangeDirection = countdown;
    script->SetIsUse(true);
    script->TurnOffLight();
  }
  car->transform().setPosition(target);
  dem += 1;
  lastCarTranform = car;
}

}  // namespace vt
