#pragma once
// A ride scene built in code, as small as the rider needs: the game manager in
// PLAYING, the sound helper over a recording output, "Menu" with the pause
// menu and the ride screen, both cameras, the road streamer and a traffic
// spawner that places no traffic of its own. The spawner places "Moto" from
// the manager's template at its creation, as in the game.

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "core/game_manager.h"
#include "platform/audio/audio_clips.h"
#include "platform/audio/audio_output.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/engine/math.h"
#include "platform/headless/recording_audio.h"
#include "platform/physics/rigidbody.h"
#include "platform/storage/preference_store.h"
#include "ride/motobicle_script.h"
#include "screens/menu_end_game_script.h"
#include "screens/menu_pause_script.h"
#include "services/sound_effects_helper.h"
#include "world/add_car_script.h"
#include "world/add_path_script.h"
#include "world/car_script.h"

namespace vt::test {

inline constexpr float kFrame = 1.0f / 60.0f;
inline constexpr float kRoadLength = 100.0f;

struct RideScene {
  Engine engine;
  std::shared_ptr<RecordingAudio> audio = std::make_shared<RecordingAudio>(&engine.time());
  GameManager* manager = nullptr;
  AudioSource* tangToc = nullptr;  // the accelerate sound's source
  AudioSource* startSound = nullptr;
  AudioSource* crashSound = nullptr;
  MenuPauseScript* pause = nullptr;
  MenuEndGameScript* screen = nullptr;
  GameObject* denBao = nullptr;
  GameObject* mainCamera = nullptr;
  GameObject* rideCamera = nullptr;
  AddPathScript* road = nullptr;
  AddCarScript* traffic = nullptr;
  GameObject* moto = nullptr;
  MotobicleScript* rider = nullptr;

  RideScene() {
    AudioOutput::install(engine, audio);
    PreferenceStore::of(engine).setInt("Key_Sound", 1);
    PreferenceStore::of(engine).setInt("solanchoi", 3);  // past the first rides' tutorial, which holds the ride

    GameObject& gm = engine.createObject("GameManager");
    manager = &gm.addComponent<GameManager>();
    manager->gameState = GameState::PLAYING;
    manager->players = {motoTemplate()};

    GameObject& sfx = engine.createObject("SoundEffects");
    SoundEffectsHelper& helper = sfx.addComponent<SoundEffectsHelper>();
    tangToc = &source(sfx, clips::acceleration);
    startSound = &source(sfx, clips::start);
    crashSound = &source(sfx, clips::crash);
    helper.tangTocSound = tangToc;
    helper.startSound = startSound;
    helper.vaChamSound = crashSound;
    helper.coinCollision = &source(sfx, clips::coin);
    helper.bossBlueSound = &source(sfx, clips::powerUp);

    GameObject& menu = engine.createObject("Menu");
    pause = &menu.addComponent<MenuPauseScript>();
    screen = &menu.addComponent<MenuEndGameScript>();
    denBao = &engine.createObject("denBao", &menu);
    screen->denBao = denBao;
    mainCamera = &engine.createObject("Main Camera");
    rideCamera = &engine.createObject("Camera");

    road = &engine.createObject("AddPaths").addComponent<AddPathScript>();
    road->lenghtPath = kRoadLength;

    // Nothing placed: the cap is met by three cars counted as on the road.
    traffic = &engine.createObject("AddCars").addComponent<AddCarScript>();
    traffic->numberCarMax = 0;
    traffic->numberCar = 3;

    moto = engine.find("Moto");
    rider = moto ? moto->getComponent<MotobicleScript>() : nullptr;
  }

  // One frame at 60 a second with these fingers on the screen, in order.
  void frame(const std::vector<TouchPhase>& fingers = {}) {
    engine.input().touches.clear();
    for (size_t i = 0; i < fingers.size(); ++i) engine.input().touches.push_back({static_cast<int>(i), fingers[i]});
    engine.runFrame(kFrame);
  }
  void frames(int n, const std::vector<TouchPhase>& fingers = {}) {
    for (int i = 0; i < n; ++i) frame(fingers);
  }
  // Runs until the start delay lets the vehicle ride; no finger down.
  void waitOutStartDelay() {
    while (rider->timeDelay < 2.0f) frame();
  }
  double now() const { return engine.time().time; }

  GameObject* child(const char* name) const {
    Transform* t = moto->transform().find(name);
    return t ? &t->gameObject() : nullptr;
  }

  // An object of the road as the handlers receive it.
  GameObject& item(const char* tag, const char* name = "item") {
    GameObject& o = engine.createObject(name);
    o.setTag(tag);
    return o;
  }
  GameObject& car(bool marked = false) {
    GameObject& o = item("Car", "car");
    o.addComponent<CarScript>().isContactWithPlayer = marked;
    return o;
  }

  // Plays and pauses of one source during the current frame.
  std::vector<RecordingAudio::Kind> soundsThisFrame(const AudioSource& s) const {
    std::vector<RecordingAudio::Kind> out;
    for (const auto& ev : audio->events()) {
      if (ev.source == s.sourceId() && ev.frame == engine.time().frameCount) out.push_back(ev.kind);
    }
    return out;
  }

 private:
  AudioSource& source(GameObject& parent, ClipId clip) {
    AudioSource& s = engine.createObject("source", &parent).addComponent<AudioSource>();
    s.clip = clip;
    return s;
  }

  // A two-wheeler standing with the ride's 90-degree yaw: a dynamic body held
  // still by its constraints until the crash lets go, with its effects and
  // rider figures as children.
  static Prefab motoTemplate() {
    return Prefab{"testMoto", [](Engine& e) -> GameObject& {
                    GameObject& m = e.createObject("testMoto");
                    m.setTag("Player");
                    m.transform().setRotation(eulerToQuat({0.0f, 90.0f, 0.0f}));
                    m.addComponent<Rigidbody>(1.0f, false, false, physics::kFreezeAll, physics::kFreezeAll);
                    m.addComponent<BoxCollider>(glm::vec3(0.0f), glm::vec3(2.0f, 1.0f, 0.6f));
                    auto part = [&](const char* name, bool shown) {
                      GameObject& c = e.createObject(name, &m);
                      c.setActive(shown);
                      return &c;
                    };
                    MotobicleScript& r = m.addComponent<MotobicleScript>();
                    r.khoiOngXa = part("khoiOngXa", false);
                    r.coinEffect = part("coinEffect", false);
                    r.player1 = part("player1", true);
                    GameObject* thrown = part("player2", false);
                    thrown->addComponent<Rigidbody>(1.0f, false);
                    thrown->addComponent<BoxCollider>(glm::vec3(0.0f), glm::vec3(0.4f));
                    r.player2 = thrown;
                    r.tangToc = part("tangToc", true);
                    r.praticleBonus = part("praticleBonus", false);
                    r.praticleBonusTimeOver = part("praticleBonusTimeOver", false);
                    r.praticleMagnet = part("praticleMagnet", false);
                    r.praticleBossBlue = part("praticleBossBlue", false);
                    r.hideObj = part("hideObj", false);
                    r.praticleContact = Prefab{"contact", [](Engine& en) -> GameObject& {
                                                 GameObject& fx = en.createObject("contact");
                                                 fx.setTag("Effect");
                                                 return fx;
                                               }};
                    r.numberLife = 1;
                    r.extraCoin = 1;
                    r.speed = 150.0f;
                    r.speedMax = 300.0f;
                    r.timeBonusMax = 5;
                    return m;
                  }};
  }
};

}  // namespace vt::test
