#include "ride/motobicle_script.h"

#include <algorithm>
#include <limits>
#include <string_view>

#include "core/constant.h"
#include "core/daily_ride.h"
#include "core/game_manager.h"
#include "platform/engine/math.h"
#include "platform/engine/saturating.h"
#include "platform/engine/set_shown.h"
#include "platform/engine/single_instance.h"
#include "platform/physics/rigidbody.h"
#include "platform/storage/preference_store.h"
#include "screens/menu_end_game_script.h"
#include "screens/menu_pause_script.h"
#include "services/sound_effects_helper.h"
#include "world/add_car_script.h"
#include "world/add_path_script.h"
#include "world/car_script.h"

namespace vt {

namespace {

constexpr std::string_view kTagCar = "Car";        // traffic, matched by containment
constexpr std::string_view kIgnoredName = "Cube";  // collisions with these never count
constexpr float kStartDelayEnd = 3.0f;             // the start sound repeats until here
constexpr float kRideAfter = 2.0f;                 // riding begins here
constexpr float kThrottleStep = 3.0f;              // per frame, not per second
constexpr float kSpeedFloor = 150.0f;
constexpr float kRideHeight = -0.7f;
constexpr float kContactEffectLife = 3.0f;
// The crash's pushes meet the vehicle and the thrown rider this far above
// their centres of mass (world units, straight up), so each push also turns
// its body: the vehicle pitches over its nose and rolls away from the side
// it is pushed to, the rider dives head first. With the masses of the ride's
// templates both turn about once a second.
const glm::vec3 kVehicleLever{0.0f, 0.25f, 0.0f};
const glm::vec3 kRiderLever{0.0f, 0.1f, 0.0f};

// A ride scene built without a spawner still sees the car go.
void takeOffRoad(AddCarScript* spawner, GameObject& car) {
  if (spawner) {
    spawner->TakeOffRoad(car);
  } else {
    car.setActive(false);
  }
}

// Sounds are optional: a ride scene built without the helper stays silent.
SoundEffectsHelper* sound(const Engine& engine) { return SoundEffectsHelper::Instance(engine); }

}  // namespace

// --- Creation and start ------------------------------------------------------

void MotobicleScript::Awake() {
  Engine& e = engine();
  manager_ = &singleInstancePlace<GameManager>(e);
  camera = e.find("Main Camera");
  cameraNew = e.find("Camera");
  setShown(camera, false);
  setShown(cameraNew, true);
  if (GameObject* menu = e.find("Menu")) {
    menuPauseScript = menu->getComponent<MenuPauseScript>();
    menuEndGameScript = menu->getComponent<MenuEndGameScript>();
  }
}

void MotobicleScript::Start() {
  meter = 0;
  if (SoundEffectsHelper* s = sound(engine())) s->MakeStartSound();
  timeDelay = 0.0f;
  die = false;
  newBestScore = false;
  if (GameObject* cars = engine().find("AddCars")) addCarScript = cars->getComponent<AddCarScript>();
  if (GameObject* paths = engine().find("AddPaths")) addPathScript = paths->getComponent<AddPathScript>();
}

// --- The ride step -----------------------------------------------------------

void MotobicleScript::Update() {
  const GameManager* gm = *manager_;
  if (!gm || gm->gameState != GameState::PLAYING) return;
  const Time& clock = engine().time();
  const InputState& input = engine().input();
  const float df = clock.fixedDeltaTime;
  Transform& body = transform();

  meter = roundHalfToEven(body.position().z);

  // The delay counts physics steps, one a frame whatever the frame's length.
  if (timeDelay < kStartDelayEnd) {
    timeDelay += df;
    if (timeDelay >= kRideAfter && menuEndGameScript) setShown(menuEndGameScript->denBao, false);
    if (clock.time - static_cast<double>(time) > 1.0) {
      time = static_cast<float>(clock.time);
      if (SoundEffectsHelper* s = sound(engine())) s->MakeStartSound();
    }
  }

  const float a = input.acceleration.x;
  dir = glm::vec3(-speed * df, dir.y, 2.0f * a) * df;
  // The standing yaw plus a roll about the line of travel.
  const glm::quat lean = eulerToQuat({2.0f * a * tiltAngle, 90.0f, 0.0f});

  const bool paused = menuPauseScript && menuPauseScript->ispause;
  if (!die && timeDelay >= kRideAfter && !paused) {
    if (typeMoto == 0) body.setRotation(slerpClamped(body.rotation(), lean, clock.deltaTime * smooth));
    body.translate(dir * speedAcceleration);
    glm::vec3 p = body.position();
    p.y = kRideHeight;
    body.setPosition(p);
  }

  // The flag runs through the touches in order, so a later touch overrides an
  // earlier one: a finger lifted after a held one decelerates the frame.
  if (input.touchCount() == 0) {
    Decelerate();
  } else {
    bool held = false;
    for (int i = 0; i < input.touchCount(); ++i) {
      const TouchPhase phase = input.getTouch(i).phase;
      if (phase == TouchPhase::Began) {
        if (SoundEffectsHelper* s = sound(engine())) {
          s->MakeTangTocSound();
          if (!die) s->MakeStartSound();
        }
        held = true;
      }
      if (phase == TouchPhase::Ended) {
        if (SoundEffectsHelper* s = sound(engine())) s->PauseTangTocSound();
        held = false;
      } else if (phase == TouchPhase::Stationary || phase == TouchPhase::Moved) {
        held = true;
      }
    }
    if (held) {
      Accelerate();
    } else {
      Decelerate();
    }
  }

  if (AddPathScript* road = addPathScript.get()) {
    const float length = road->lenghtPath;
    if (body.position().z > lenghtAddPath - 0.5f * length) {
      lenghtAddPath += length;
      road->addAble = true;
    }
  }
}

// Both steps stop at the first value past their bound: 199 under a top of 200
// goes to 202, 151 over the floor goes to 148.
void MotobicleScript::Accelerate() {
  if (speed < speedMax && !die) {
    speed += kThrottleStep;
    setShown(khoiOngXa, true);
  }
}

void MotobicleScript::Decelerate() {
  if (speed > kSpeedFloor) {
    speed -= kThrottleStep;
    setShown(khoiOngXa, false);
  }
}

// --- Pickups -----------------------------------------------------------------

// A coin-and-heart tag counts as both; a magnet-and-bossBlue tag starts both.
void MotobicleScript::OnTriggerEnter(GameObject& other) {
  if (die) return;
  Engine& e = engine();
  if (other.tagContains(Constant::tagCoin)) {
    coin = saturateToInt32(int64_t{coin} + 1);
    ShowCoinEffect();
    if (SoundEffectsHelper* s = sound(engine())) s->MakeCoinCollisition();
    e.destroy(other);
  }
  if (other.tagContains(Constant::tagBonus)) {
    isBonus = true;
    timeBonus = timeBonusMax;
    setShown(praticleBonus, true);
    setShown(praticleBonusTimeOver, false);
    if (SoundEffectsHelper* s = sound(engine())) s->MakeCoinCollisition();
    e.destroy(other);
    // Exactly one countdown: a bonus taken while one runs starts afresh.
    if (bonusRoutine) stopRoutine(bonusRoutine);
    bonusRoutine = startRoutine(UpdateBonus(0.5f));
    return;
  }
  if (other.tagContains(Constant::tagHeart)) {
    numberLife = saturateToInt32(int64_t{numberLife} + 1);
    if (SoundEffectsHelper* s = sound(engine())) s->MakeCoinCollisition();
    e.destroy(other);
    return;
  }
  if (other.tagContains(Constant::tagMagnet)) {
    e.destroy(other);
    ShowMagnet();
  }
  if (other.tagContains(Constant::tagBossBlue)) {
    e.destroy(other);
    ShowBossBlue();
  }
}

// The hides are never cancelled: in a quick series of coins the effect goes
// off 1 s after the first, and the next coin shows it again.
void MotobicleScript::ShowCoinEffect() {
  setShown(coinEffect, true);
  invoke(&MotobicleScript::HideCoinEffect, 1.0f);
}

void MotobicleScript::HideCoinEffect() { setShown(coinEffect, false); }

// Two half-second waits make one tick a second; each routine starts the
// other, and bonusRoutine always names the one that is waiting.
Routine MotobicleScript::UpdateBonus(float time) {
  co_await seconds(time);
  bonusRoutine = startRoutine(WaitBonus(0.5f));
}

Routine MotobicleScript::WaitBonus(float time) {
  co_await seconds(time);
  if (timeBonus <= 0) {
    timeBonus = 0;
    isBonus = false;
    setShown(praticleBonus, false);
    bonusRoutine = {};
    co_return;
  }
  timeBonus -= 1;
  if (timeBonus == timeBonusOver) setShown(praticleBonusTimeOver, true);
  bonusRoutine = startRoutine(UpdateBonus(0.5f));
}

// A pickup while the power-up is on restarts its length and its countdown;
// exactly one countdown repeats at a time.
void MotobicleScript::ShowMagnet() {
  if (isMagnet) cancelInvoke(&MotobicleScript::HideMagnet);
  cancelInvoke(&MotobicleScript::UpdateTimeMagnet);
  isMagnet = true;
  timeMagnetNow = timeMagnetMax;
  setShown(praticleMagnet, true);
  if (SoundEffectsHelper* s = sound(engine())) s->MakeCoinCollisition();
  invoke(&MotobicleScript::HideMagnet, static_cast<float>(timeMagnetMax));
  invokeRepeating(&MotobicleScript::UpdateTimeMagnet, 1.0f, 1.0f);
}

void MotobicleScript::HideMagnet() {
  isMagnet = false;
  setShown(praticleMagnet, false);
}

// Keeps repeating after the magnet has ended; it stands at 0 until the next pickup.
void MotobicleScript::UpdateTimeMagnet() {
  if (timeMagnetNow > 0) timeMagnetNow -= 1;
}

void MotobicleScript::ShowBossBlue() {
  if (isBossBlue) cancelInvoke(&MotobicleScript::HideBossBlue);
  cancelInvoke(&MotobicleScript::UpdateTimeBossBlue);
  isBossBlue = true;
  timeBossBlueNow = timeBossBlueMax;
  setShown(praticleBossBlue, true);
  if (SoundEffectsHelper* s = sound(engine())) s->MakeBossBlueSound();
  invoke(&MotobicleScript::HideBossBlue, static_cast<float>(timeBossBlueMax));
  invokeRepeating(&MotobicleScript::UpdateTimeBossBlue, 1.0f, 1.0f);
}

void MotobicleScript::HideBossBlue() {
  isBossBlue = false;
  setShown(praticleBossBlue, false);
}

void MotobicleScript::UpdateTimeBossBlue() {
  if (timeBossBlueNow > 0) timeBossBlueNow -= 1;
}

// --- Crashes -----------------------------------------------------------------

void MotobicleScript::OnCollisionEnter(GameObject& other) {
  if (other.name() == kIgnoredName) return;
  if (!other.tagContains(kTagCar)) {
    // Anything solid that is not traffic ends the ride, lives or not.
    if (!die) DieContact();
    return;
  }
  if (die) return;
  if (isBossBlue) {
    SmashCar(other);
    return;
  }
  if (isBonus) return;  // the bonus makes traffic harmless
  // A car that has taken a life keeps its mark for the whole ride, also
  // after it comes back from the pool.
  const CarScript* car = other.getComponent<CarScript>();
  if (car && car->isContactWithPlayer) return;
  if (numberLife >= 2) {
    LoseLife(other);
  } else {
    DieContact();
  }
}

void MotobicleScript::MakeContactEffect(float lifetime) {
  if (!praticleContact) return;
  GameObject& effect = engine().instantiate(praticleContact);
  effect.transform().setPosition(transform().position());
  if (lifetime > 0.0f) engine().destroy(effect, lifetime);
}

// The hit car leaves the road: off the spawner's count and into its pool.
void MotobicleScript::LoseLife(GameObject& car) {
  numberLife -= 1;
  MakeContactEffect(kContactEffectLife);
  if (CarScript* c = car.getComponent<CarScript>()) c->isContactWithPlayer = true;
  takeOffRoad(addCarScript.get(), car);
}

void MotobicleScript::SmashCar(GameObject& car) {
  coin = saturateToInt32(int64_t{coin} + 10);
  MakeContactEffect(kContactEffectLife);
  if (SoundEffectsHelper* s = sound(engine())) s->MakeVaChamSound();
  takeOffRoad(addCarScript.get(), car);
}

void MotobicleScript::DieContact() {
  Engine& e = engine();
  if (GameManager* gm = GameManager::instance(engine())) gm->SetGameState(GameState::GAMEOVER);
  setShown(praticleBonus, false);
  MakeContactEffect(0.0f);  // this one stays at the crash site
  setShown(tangToc, false);
  if (SoundEffectsHelper* s = sound(engine())) {
    s->MakeVaChamSound();
    s->PauseTangTocSound();
  }

  PreferenceStore& prefs = PreferenceStore::of(e);
  if (prefs.getInt(Constant::keyBestScore) < meter) {
    prefs.setInt(Constant::keyBestScore, meter);
    newBestScore = true;
  }
  // The ride of the day keeps its own best beside the ordinary one.
  if (playingDailyRide(e)) recordDailyRideDistance(e, meter);
  die = true;

  coin = saturateToInt32(int64_t{coin} * int64_t{extraCoin});
  MenuEndGameScript* screen = menuEndGameScript.get();
  if (screen) screen->coin = coin;
  if (GameManager* gm = GameManager::instance(engine())) gm->UpdateCoin(coin);
  // The game-over screen takes over from here, on game time.
  if (screen) screen->invoke(&MenuEndGameScript::ShowButtonsEndGame, 2.5f);

  setShown(cameraNew, true);
  setShown(camera, false);

  Rigidbody* rb = gameObject().getComponent<Rigidbody>();
  if (rb) {
    rb->setUseGravity(true);
    rb->releaseConstraints();
  }
  speed = 0.0f;
  setShown(khoiOngXa, false);
  const int r = e.random().range(0, 2);
  if (rb) {
    const glm::vec3 push{r == 1 ? -300.0f : 300.0f, 0.0f, 2000.0f};
    rb->AddForce(push);
    rb->AddTorque(glm::cross(kVehicleLever, push));
  }

  if (typeMoto == 0) {
    setShown(player1, false);
    if (GameObject* rider = player2.get()) {
      // A figure riding as a child would be carried along with the vehicle's
      // transform; on its own, keeping where it is now, physics can throw it.
      if (rider->transform().parent()) rider->transform().setParent(nullptr, true);
      rider->setActive(true);
      if (Rigidbody* riderBody = rider->getComponent<Rigidbody>()) {
        riderBody->setUseGravity(true);
        const glm::vec3 push{0.0f, 1000.0f, 5000.0f};
        riderBody->AddForce(push);
        riderBody->AddTorque(glm::cross(kRiderLever, push));
      }
    }
  }
  setShown(hideObj, true);
}

}  // namespace vt
