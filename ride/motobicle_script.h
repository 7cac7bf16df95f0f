#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "platform/engine/engine.h"
#include "platform/engine/field_list.h"

namespace vt {

class AddCarScript;
class AddPathScript;
class GameManager;
class MenuEndGameScript;
class MenuPauseScript;

// The player's vehicle "Moto": steering by tilt, the throttle, the road
// request, pickups and power-ups, lives and the fatal crash.
//
// Axes: the vehicle stands with a 90-degree yaw, so its local -x points along
// the ride (world +z) and its local +z points sideways (world +x).
class MotobicleScript final : public Component {
  VT_COMPONENT(MotobicleScript)
 public:
  int32_t numberLife = 0;           // lives, counting the current one
  int32_t extraCoin = 0;            // multiplies the ride's coins at the pay-out
  float speedAcceleration = 30.0f;  // scale of the per-frame displacement
  float speedMax = 100.0f;          // a held finger accelerates up to here
  float speed = 20.0f;
  float smooth = 2.0f;         // lean interpolation rate, per second
  float tiltAngle = 60.0f;     // lean in degrees per g of sideways tilt, doubled
  bool die = false;            // the fatal crash has happened
  bool newBestScore = false;   // this ride beat the stored best distance
  float lenghtAddPath = 0.0f;  // the next segment is asked for half a segment before this z
  float timeDelay = 0.0f;      // start-delay accumulator
  ObjectRef khoiOngXa;         // exhaust smoke, shown while accelerating
  ObjectRef coinEffect;
  int32_t meter = 0;       // distance: z rounded half to even
  ObjectRef player1;       // rider figure seated on the vehicle
  ObjectRef player2;       // rider figure thrown off at the fatal crash
  ObjectRef tangToc;       // acceleration effect; may be empty
  ObjectRef camera;        // "Main Camera"
  ObjectRef cameraNew;     // "Camera"
  Prefab praticleContact;  // copied at the vehicle at every crash
  ObjectRef praticleBonus;
  ObjectRef praticleBonusTimeOver;
  ObjectRef praticleMagnet;
  ObjectRef praticleBossBlue;
  ObjectRef hideObj;         // shown at the fatal crash; may be empty
  bool isBonus = false;      // immune to traffic
  int32_t timeBonusMax = 0;  // bonus length in one-second ticks
  bool isMagnet = false;
  int32_t timeMagnetMax = 10;    // seconds
  int32_t timeMagnetNow = 0;     // seconds shown on the ride screen
  bool isBossBlue = false;       // smashes traffic
  int32_t timeBossBlueMax = 10;  // seconds
  int32_t timeBossBlueNow = 0;   // seconds shown on the ride screen

 private:
  int32_t timeBonusOver = 2;  // ticks left at which the bonus-ending effect shows
  int32_t timeBonus = 0;      // bonus ticks left

 public:
  int32_t typeMoto = 0;  // 0: a two-wheeler that leans and carries rider figures

 private:
  float time = 0.0f;  // game clock at the last repeated start sound
  int32_t coin = 0;   // coins of this ride, paid out only at the fatal crash
  Ref<MenuPauseScript> menuPauseScript;
  Ref<AddPathScript> addPathScript;
  Ref<AddCarScript> addCarScript;
  Ref<MenuEndGameScript> menuEndGameScript;

 public:
  glm::vec3 dir{0.0f};  // this frame's displacement before scaling
  static constexpr Field kFields[] = {VT_FIELD(numberLife),
                                      VT_FIELD(extraCoin),
                                      VT_FIELD(speedAcceleration),
                                      VT_FIELD(speedMax),
                                      VT_FIELD(speed),
                                      VT_FIELD(smooth),
                                      VT_FIELD(tiltAngle),
                                      VT_FIELD(die),
                                      VT_FIELD(newBestScore),
                                      VT_FIELD(lenghtAddPath),
                                      VT_FIELD(timeDelay),
                                      VT_FIELD(khoiOngXa),
                                      VT_FIELD(coinEffect),
                                      VT_FIELD(meter),
                                      VT_FIELD(player1),
                                      VT_FIELD(player2),
                                      VT_FIELD(tangToc),
                                      VT_FIELD(camera),
                                      VT_FIELD(cameraNew),
                                      VT_FIELD(praticleContact),
                                      VT_FIELD(praticleBonus),
                                      VT_FIELD(praticleBonusTimeOver),
                                      VT_FIELD(praticleMagnet),
                                      VT_FIELD(praticleBossBlue),
                                      VT_FIELD(hideObj),
                                      VT_FIELD(isBonus),
                                      VT_FIELD(timeBonusMax),
                                      VT_FIELD(isMagnet),
                                      VT_FIELD(timeMagnetMax),
                                      VT_FIELD(timeMagnetNow),
                                      VT_FIELD(isBossBlue),
                                      VT_FIELD(timeBossBlueMax),
                                      VT_FIELD(timeBossBlueNow),
                                      VT_FIELD(typeMoto),
                                      VT_FIELD(dir)};

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter(GameObject& other) override;
  void OnCollisionEnter(GameObject& other) override;

  void DieContact();
  void ShowCoinEffect();
  void HideCoinEffect();
  void ShowMagnet();
  void HideMagnet();
  void UpdateTimeMagnet();
  void ShowBossBlue();
  void HideBossBlue();
  void UpdateTimeBossBlue();
  Routine UpdateBonus(float time);
  Routine WaitBonus(float time);

  // The ride's coins so far (before the multiplier).
  int32_t collectedCoin() const { return coin; }
  int32_t bonusTicksLeft() const { return timeBonus; }

 private:
  void Accelerate();
  void Decelerate();
  void LoseLife(GameObject& car);
  void SmashCar(GameObject& car);
  void MakeContactEffect(float lifetime);

  // The one bonus chain running; a new bonus pickup stops it first.
  RoutineHandle bonusRoutine;
  // Where the engine keeps its game manager, taken at Awake: read every
  // frame, and the place never moves.
  GameManager* const* manager_ = nullptr;
};

}  // namespace vt
