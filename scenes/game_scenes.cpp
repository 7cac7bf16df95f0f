/*
 * Registers the ride scene and starts rides in it. registerRideScene makes the prefabs once and
 * registers a builder that creates the lasting objects, cameras, canvas, menus, road and traffic.
 * startRide checks the player's choice, makes sure there is a GameManager, writes missing
 * preferences, stores the choice in the manager and loads the scene. The builder reads the choice
 * back from the manager, so it has to be stored before the load.
 */
#include "scenes/game_scenes.h"

#include <glm/gtc/matrix_transform.hpp>

#include "core/constant.h"
#include "core/daily_ride.h"
#include "core/game_manager.h"
#include "core/player_settings.h"
#include "platform/audio/audio_clips.h"
#include "platform/audio/audio_source.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sprite_atlas.h"
#include "platform/storage/preference_store.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_button.h"
#include "ride/camera_script.h"
#include "ride/physics_tweaker.h"
#include "ride/ride_feedback.h"
#include "ride/speed_feel.h"
#include "scenes/end_game_panel.h"
#include "scenes/look_builder.h"
#include "scenes/pause_menu_ui.h"
#include "scenes/popup_prefabs.h"
#include "scenes/ride_ghost.h"
#include "scenes/ride_hud.h"
#include "scenes/ride_prefabs.h"
#include "scenes/service_objects.h"
#include "scenes/ui_builder.h"
#include "scenes/ui_sprites.h"
#include "screens/button_keys.h"
#include "screens/menu_end_game_script.h"
#include "screens/menu_pause_script.h"
#include "screens/popup_opener.h"
#include "services/sound_effects_helper.h"
#include "world/add_car_script.h"
#include "world/add_path_script.h"

namespace vt {

namespace {

// The manager's popup openers sit below it, so they are kept across loads with it.
void addPopupOpeners(Engine& e, GameObject& manager, GameManager& gm, const PopupPrefabs& popups) {
  // Captures by reference and is used only within this call; what it returns is a Ref to the new
  // opener.
  auto opener = [&](const char* name, const Prefab& popup) {
    PopupOpener& p = e.createObject(name, &manager).addComponent<PopupOpener>();
    p.popupTemplate = popup;
    return Ref<PopupOpener>(&p);
  };
  gm.popupCoinVideo = opener("popupCoinVideo", popups.coinVideo);
  gm.popupCoinShare = opener("popupCoinShare", popups.coinShare);
  gm.popupCoinRate = opener("popupCoinRate", popups.coinRate);
}

}  // namespace

GameObject& buildGameManagerObject(Engine& e, const Content& content, const RidePrefabs& prefabs) {
  GameObject& o = e.createObject("GameManager");
  GameManager& gm = o.addComponent<GameManager>();
  addPopupOpeners(e, o, gm, makePopupPrefabs(content.popups));
  // Must follow the same rule as vehicleRoster, because startRide checks the vehicle index against
  // that roster.
  gm.players = isMotoGame(content) ? prefabs.motorbikes : prefabs.cars;
  gm.positionAddPlayer = content.ride.positionAddPlayer;
  gm.typeGame = static_cast<TypeGame>(content.settings.typeGame);
  return o;
}

GameObject& buildSoundEffectsObject(Engine& e) {
  GameObject& o = e.createObject("SoundEffects");
  SoundEffectsHelper& s = o.addComponent<SoundEffectsHelper>();
  // Each sound has a child object and an AudioSource of its own, so its clip, loop and volume stay
  // fixed and one sound need not cut off another.
  auto source = [&](const char* name, ClipId clip, bool loop, float volume) {
    GameObject& child = e.createObject(name, &o);
    AudioSource& a = child.addComponent<AudioSource>();
    a.clip = clip;
    a.loop = loop;
    a.volume = volume;
    return Ref<AudioSource>(&a);
  };
  // The acceleration and music sources loop; the other six play once per start.
  s.tangTocSound = source("TangToc", clips::acceleration, true, 0.55f);
  s.vaChamSound = source("VaCham", clips::crash, false, 1.0f);
  s.startSound = source("Start", clips::start, false, 0.7f);
  s.buttonSound = source("Button", clips::button, false, 0.8f);
  s.coinCollision = source("Coin", clips::coin, false, 0.7f);
  s.bgSound = source("Music", clips::music, true, 0.45f);
  s.alamrSoundBegin = source("Alarm", clips::alarm, false, 0.8f);
  s.bossBlueSound = source("BossBlue", clips::powerUp, false, 0.9f);
  return o;
}

void buildLongLivedObjects(Engine& e, const Content& content, const RidePrefabs& prefabs) {
  buildGameManagerObject(e, content, prefabs);
  buildSoundEffectsObject(e);
  buildAnalyticsObject(e);
  buildAdsObject(e, content);
  buildLocalisationObject(e);
}

void registerRideScene(Engine& engine, std::shared_ptr<const Content> content) {
  // The builder runs after this function has returned, perhaps many times, so it holds all it
  // needs through shared pointers copied into the lambda. The two sprite sets start empty and are
  // passed to uiSprites and dashboardSprites at each load.
  auto prefabs = std::make_shared<RidePrefabs>(makeRidePrefabs(content));
  auto sprites = std::make_shared<DashboardSprites>();
  auto icons = std::make_shared<UiSprites>();
  auto popups = std::make_shared<PopupPrefabs>(makePopupPrefabs(content->popups));
  engine.registerScene(kSceneRide, [content, prefabs, sprites, icons, popups](Engine& e) {
    const RideSettings& ride = content->ride;
    // Comes before the manager is looked up, so a load that did not pass through startRide can
    // have one too.
    buildLongLivedObjects(e, *content, *prefabs);
    const GameManager* gm = GameManager::instance(e);
    // Holds the index inside the list: with three backgrounds, 7 becomes 2 and -1 becomes 0, and
    // no manager means 0. The list must not be empty, since the upper bound would then be -1,
    // below the lower one, which std::clamp does not allow.
    const int bg = std::clamp(gm ? gm->bgIndexNow : 0, 0, static_cast<int>(content->backgrounds.size()) - 1);
    const BackgroundTemplate& background = content->backgrounds[static_cast<size_t>(bg)];

    GameObject& env = e.createObject("Environment");
    env.addComponent<SceneEnvironment>().environment = backgroundEnvironment(background);
    env.addComponent<PhysicsTweaker>().MyGravity = {0.0f, -9.81f, 0.0f};

    // The first camera looks down the road until the rider switches to the chase camera.
    GameObject& mainCamera = e.createObject("Main Camera");
    // The road runs along +z. The camera stands 4 above and 14 behind the start and aims at a
    // point 20 ahead at the start's height: 4 down over 34 along, a downward tilt of about 7
    // degrees.
    mainCamera.transform().setPosition(ride.positionAddPlayer + glm::vec3(0.0f, 4.0f, -14.0f));
    mainCamera.transform().lookAt(ride.positionAddPlayer + glm::vec3(0.0f, 0.0f, 20.0f));
    // Both cameras get the same lens, so switching between them changes the viewpoint and not the
    // field of view or the clipping distances.
    auto configure = [&](Camera& c) {
      c.fieldOfView = ride.cameraFieldOfView;
      c.nearPlane = ride.cameraNear;
      c.farPlane = ride.cameraFar;
    };
    configure(mainCamera.addComponent<Camera>());
    GameObject& chase = e.createObject("Camera");
    chase.transform().setPosition(mainCamera.transform().position());
    configure(chase.addComponent<Camera>());
    CameraScript& cameraScript = chase.addComponent<CameraScript>();
    SpeedFeel& feel = chase.addComponent<SpeedFeel>();
    feel.baseFieldOfView = ride.cameraFieldOfView;
    // A player who asked for reduced motion rides without the speed effects.
    const bool speedEffects = ride.senseOfSpeed && readSetting(e, player_settings::kReducedMotion) == 0;
    // The component is added either way. A widening of 0 and no speed lines switch its effects off
    // while the base field of view still applies.
    feel.widening = speedEffects ? ride.widenAtTopSpeed : 0.0f;
    feel.speedLines = speedEffects;

    GameObject& canvas = e.createObject("Canvas");
    canvas.addComponent<Canvas>().minimumSize = kLayoutMinimum;
    const UiSprites& iconSprites = uiSprites(SpriteAtlas::of(e), *icons);
    const DashboardSprites& pictures = dashboardSprites(e, *sprites);
    // Built before the menus, which are given pointers to its parts. btCamera and btPause are
    // dereferenced below without a test, so the HUD must supply them; textLife may be null.
    const RideHud hud = buildRideHud(e, canvas, pictures, iconSprites);
    RideFeedback& feedback = e.createObject("RideFeedback").addComponent<RideFeedback>();
    feedback.icons = pictures.powerUps;
    if (hud.textLife) feedback.lives = &hud.textLife->gameObject();
    cameraScript.switchCameraButton = hud.btCamera;

    GameObject& menu = e.createObject("Menu");
    MenuPauseScript& pauseMenu = menu.addComponent<MenuPauseScript>();
    MenuEndGameScript& endScreen = menu.addComponent<MenuEndGameScript>();
    endScreen.denBao = hud.denBao;
    endScreen.textScore = hud.textScore;
    endScreen.lifeObj = hud.lifeObj;
    endScreen.textLife = hud.textLife;
    endScreen.timeBossBlue = hud.timeBossBlue;
    endScreen.textTimeBossBlue = hud.textTimeBossBlue;
    endScreen.timeMagnet = hud.timeMagnet;
    endScreen.textTimeMagnet = hud.textTimeMagnet;
    endScreen.btPause = hud.btPause;
    endScreen.btSound = hud.btSound;
    endScreen.btCamera = &hud.btCamera->gameObject();
    endScreen.sliderSpeed = hud.sliderSpeed;
    buildPauseMenu(e, canvas, pauseMenu, *hud.btPause);
    // Built after the pause menu: the end panel covers the pause button, which does nothing after the crash.
    buildEndGameScreen(e, canvas, endScreen, iconSprites, popups->rate);
    // Has to follow buildEndGameScreen, which is what sets endScreen.btPlay.
    ButtonKeys& keys = e.registry().emplace<ButtonKeys>();
    keys.btPlay = endScreen.btPlay;
    keys.btSound = hud.btSound;

    GameObject& paths = e.createObject("AddPaths");
    AddPathScript& streamer = paths.addComponent<AddPathScript>();
    streamer.paths = prefabs->segments;
    streamer.coins = prefabs->coinGroups;
    streamer.praticleBonus = prefabs->bonusItem;
    streamer.heartItem = prefabs->heartItem;
    streamer.magnetItem = prefabs->magnetItem;
    streamer.bossBlueItem = prefabs->bossBlueItem;
    streamer.lenghtPath = ride.lenghtPath;
    streamer.positionNow = ride.positionNow;
    streamer.maxCoinGroupInAPath = ride.maxCoinGroupInAPath;

    GameObject& carStart = e.createObject("CarStart");
    // An object with nothing but a position. It fills the spawner's last-car field before there is
    // a car, so the first one has a place to be measured from.
    carStart.transform().setPosition({0.0f, 0.0f, ride.lastCarStartZ});
    GameObject& cars = e.createObject("AddCars");
    AddCarScript& spawner = cars.addComponent<AddCarScript>();
    spawner.cars = prefabs->traffic;
    spawner.numberCarMax = ride.numberCarMax;
    spawner.lastCarTranform = &carStart;

    // Gets the clamped background index, so the ghost belongs to the background actually shown and
    // not to an index out of range.
    addRideGhost(e, *content, gm ? gm->carIndexNow : 0, bg);
  });
}

bool isMotoGame(const Content& content) { return content.settings.typeGame == static_cast<int32_t>(TypeGame::MOTO); }

// Returns a reference into content, which must outlive its use.
const std::vector<VehicleTemplate>& vehicleRoster(const Content& content) {
  return isMotoGame(content) ? content.motorbikes : content.cars;
}

bool startRide(Engine& engine, std::shared_ptr<const Content> shared, int vehicle, int background) {
  const Content& content = *shared;
  const int vehicles = static_cast<int>(vehicleRoster(content).size());
  const int backgrounds = static_cast<int>(content.backgrounds.size());
  // Refused before anything is changed, so a false from here leaves the manager, the preferences
  // and the scene as they were. With four vehicles 0 to 3 pass; an empty list refuses every index.
  if (vehicle < 0 || vehicle >= vehicles || background < 0 || background >= backgrounds) return false;
  if (!GameManager::instance(engine)) {
    // The first scene's manager: made here when the ride is the first scene.
    const RidePrefabs prefabs = makeRidePrefabs(shared);
    // The lambda captures locals by reference, so this prefab must not be kept beyond the block;
    // it is instantiated at once.
    Prefab manager{"GameManager",
                   [&](Engine& e) -> GameObject& { return buildGameManagerObject(e, content, prefabs); }};
    engine.instantiate(manager);
  }
  // The first settings the main menu writes at its start, while the ride is
  // the first scene: sound on, no rides and no best distance yet.
  PreferenceStore& prefs = PreferenceStore::of(engine);
  // Each key is written only if absent, so saved values survive later rides.
  if (!prefs.hasKey(Constant::Key_Sound)) prefs.setInt(Constant::Key_Sound, 1);
  if (!prefs.hasKey(Constant::key_Solanchoi)) prefs.setInt(Constant::key_Solanchoi, 0);
  if (!prefs.hasKey(Constant::keyBestScore)) prefs.setInt(Constant::keyBestScore, 0);
  // Dereferenced without a test because the block above has made a manager if there was none.
  GameManager& gm = *GameManager::instance(engine);
  gm.carIndexNow = vehicle;
  gm.bgIndexNow = background;
  gm.SetGameState(GameState::PLAYING);
  leaveDailyRide(engine);
  // Comes last because the builder reads the two indices during the load. The result is that of
  // the load itself, so false can also mean that the scene did not load, with the choice already
  // stored.
  return engine.loadSceneNow(kSceneRide);
}

}  // namespace vt
