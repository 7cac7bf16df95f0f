#include "scenes/game_scenes.h"

#include <glm/gtc/matrix_transform.hpp>

#include "core/constant.h"
#include "core/game_manager.h"
#include "platform/audio/audio_clips.h"
#include "platform/audio/audio_source.h"
#include "platform/render/mesh_renderer.h"
#include "platform/services/services.h"
#include "platform/services/translated_label.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_button.h"
#include "ride/camera_script.h"
#include "ride/digit_sprites.h"
#include "ride/meter_script.h"
#include "ride/meter_units_script.h"
#include "ride/physics_tweaker.h"
#include "ride/speed_meter_script.h"
#include "scenes/look_builder.h"
#include "scenes/pause_menu_ui.h"
#include "scenes/popup_prefabs.h"
#include "scenes/ride_prefabs.h"
#include "scenes/ui_builder.h"
#include "scenes/service_objects.h"
#include "screens/menu_end_game_script.h"
#include "screens/menu_pause_script.h"
#include "screens/popup_opener.h"
#include "services/sound_effects_helper.h"
#include "world/add_car_script.h"
#include "world/add_path_script.h"

namespace vt {

namespace {

// A ring for the speed gauge: the image's radial fill shows the speed.
RgbaImage paintGaugeRing(int size) {
  RgbaImage img;
  img.width = img.height = size;
  img.pixels.assign(static_cast<size_t>(size * size * 4), 0);
  const float c = (size - 1) * 0.5f;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float d = std::hypot(x - c, y - c) / c;
      const float inner = 0.72f, outer = 0.97f;
      if (d < inner - 0.03f || d > outer + 0.03f) continue;
      float a = 1.0f;
      if (d < inner) a = (d - (inner - 0.03f)) / 0.03f;
      if (d > outer) a = 1.0f - (d - outer) / 0.03f;
      // Green at the bottom of the arc through yellow to red.
      const float angle = std::atan2(static_cast<float>(x) - c, c - static_cast<float>(y));  // 0 at twelve o'clock
      const float t = std::fmod(angle / 6.2831853f + 1.0f, 1.0f);
      uint8_t* p = &img.pixels[static_cast<size_t>((y * size + x) * 4)];
      p[0] = static_cast<uint8_t>(255 * std::min(1.0f, t * 2.0f));
      p[1] = static_cast<uint8_t>(255 * std::min(1.0f, 2.0f - t * 2.0f));
      p[2] = 40;
      p[3] = static_cast<uint8_t>(255 * std::clamp(a, 0.0f, 1.0f));
    }
  }
  return img;
}

// The dashboard's pictures, painted once per game: every ride reloads the
// scene, and the atlas (and the renderer's textures) would grow with each.
struct DashboardSprites {
  std::array<SpriteId, 10> digits{};
  SpriteId blank = 0;
  SpriteId gauge = 0;
};

const DashboardSprites& dashboardSprites(Engine& e, DashboardSprites& cache) {
  if (cache.blank == 0) {
    SpriteAtlas& atlas = *e.services().sprites;
    cache.digits = makeDigitSprites(atlas);
    cache.blank = atlas.add(paintDigit(-1));
    cache.gauge = atlas.add(paintGaugeRing(128));
  }
  return cache;
}

void buildDashboard(Engine& e, GameObject& canvas, const DashboardSprites& sprites) {
  const std::array<SpriteId, 10>& digits = sprites.digits;
  const SpriteId blank = sprites.blank;

  // The distance counter, top centre: five digit positions, the highest first.
  GameObject& counter = uiObject(e, "Distance", canvas, {0.5f, 0.0f}, {0.0f, 16.0f}, {6 * 42.0f + 70.0f, 70.0f});
  counter.addComponent<Image>().colour = {0.0f, 0.0f, 0.0f, 0.35f};
  for (int type = 0; type < 5; ++type) {
    GameObject& d = uiObject(e, "Digit", counter, {0.0f, 0.5f}, {8.0f + 42.0f * type, 0.0f}, {40.0f, 64.0f});
    // Blank until the distance is long enough to have this digit.
    d.addComponent<Image>().sprite = blank;
    MeterScript& meter = d.addComponent<MeterScript>();
    meter.type = type;
    meter.sprites = digits;
  }
  GameObject& units = uiObject(e, "DigitUnits", counter, {0.0f, 0.5f}, {8.0f + 42.0f * 5, 0.0f}, {40.0f, 64.0f});
  Image& unitsImage = units.addComponent<Image>();
  unitsImage.sprite = digits[0];
  units.addComponent<MeterUnitsScript>().sprites = digits;
  GameObject& unit = uiObject(e, "Unit", counter, {1.0f, 0.5f}, {-8.0f, 8.0f}, {48.0f, 40.0f});
  Text& m = unit.addComponent<Text>();
  m.text = "m";
  m.fontSize = 34.0f;
  unit.addComponent<TranslatedLabel>().key = "ride_metre";

  // The speed gauge, bottom right.
  GameObject& gauge = uiObject(e, "SpeedGauge", canvas, {1.0f, 1.0f}, {-24.0f, -24.0f}, {180.0f, 180.0f});
  Image& back = gauge.addComponent<Image>();
  back.sprite = sprites.gauge;
  back.colour = {1.0f, 1.0f, 1.0f, 0.18f};
  GameObject& needle = uiObject(e, "SpeedFill", gauge, {0.5f, 0.5f}, {0.0f, 0.0f}, {180.0f, 180.0f});
  Image& fill = needle.addComponent<Image>();
  fill.sprite = back.sprite;
  fill.fillMethod = FillMethod::Radial360;
  fill.fillAmount = 0.0f;
  needle.addComponent<SpeedMeterScript>().imageSpeed = &fill;
}

// The panel at the end of a ride: results and a replay button. Hidden
// until the screen shows it.
void buildEndPanel(Engine& e, GameObject& canvas, MenuEndGameScript& screen) {
  GameObject& dim = e.createObject("PanelEnd", &canvas);
  dim.addComponent<RectTransform>().stretch();
  dim.addComponent<Image>().colour = {0.02f, 0.03f, 0.06f, 0.55f};
  GameObject& card = uiObject(e, "PanelEndCard", dim, {0.5f, 0.5f}, {0.0f, 0.0f}, {560.0f, 360.0f});
  card.addComponent<Image>().colour = {0.08f, 0.1f, 0.16f, 0.92f};
  GameObject& title = uiObject(e, "PanelEndTitle", card, {0.5f, 0.0f}, {0.0f, 24.0f}, {520.0f, 60.0f});
  Text& titleText = title.addComponent<Text>();
  titleText.text = "CRASHED";
  titleText.fontSize = 48.0f;
  titleText.colour = {1.0f, 0.45f, 0.3f, 1.0f};
  title.addComponent<TranslatedLabel>().key = "end_crashed";
  GameObject& result = uiObject(e, "PanelEndResult", card, {0.5f, 0.0f}, {0.0f, 96.0f}, {520.0f, 130.0f});
  Text& resultText = result.addComponent<Text>();
  resultText.fontSize = 32.0f;
  resultText.alignment = TextAlign::UpperCentre;
  GameObject& replay = uiObject(e, "RePlay", card, {0.5f, 1.0f}, {0.0f, -28.0f}, {280.0f, 80.0f});
  replay.addComponent<Image>().colour = {0.15f, 0.65f, 0.3f, 1.0f};
  Ref<MenuEndGameScript> target(&screen);
  replay.addComponent<Button>().addListener([target] {
    if (target) target->RePlay();
  });
  GameObject& label = uiObject(e, "RePlayLabel", replay, {0.5f, 0.5f}, {0.0f, 0.0f}, {280.0f, 80.0f});
  Text& labelText = label.addComponent<Text>();
  labelText.text = "RIDE AGAIN";
  labelText.fontSize = 34.0f;
  label.addComponent<TranslatedLabel>().key = "end_ride_again";
  dim.setActive(false);
  screen.panelEnd = &dim;
  screen.textResult = &resultText;
}

// The manager's popup openers sit below it, so they are kept across loads with it.
void addPopupOpeners(Engine& e, GameObject& manager, GameManager& gm, const PopupPrefabs& popups) {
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
  gm.players = isMotoGame(content) ? prefabs.motorbikes : prefabs.cars;
  gm.positionAddPlayer = content.ride.positionAddPlayer;
  gm.typeGame = static_cast<TypeGame>(content.settings.typeGame);
  return o;
}

GameObject& buildSoundEffectsObject(Engine& e) {
  GameObject& o = e.createObject("SoundEffects");
  SoundEffectsHelper& s = o.addComponent<SoundEffectsHelper>();
  auto source = [&](const char* name, ClipId clip, bool loop, float volume) {
    GameObject& child = e.createObject(name, &o);
    AudioSource& a = child.addComponent<AudioSource>();
    a.clip = clip;
    a.loop = loop;
    a.volume = volume;
    return Ref<AudioSource>(&a);
  };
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
  auto prefabs = std::make_shared<RidePrefabs>(makeRidePrefabs(content));
  auto sprites = std::make_shared<DashboardSprites>();
  engine.registerScene(kSceneRide, [content, prefabs, sprites](Engine& e) {
    const RideSettings& ride = content->ride;
    buildLongLivedObjects(e, *content, *prefabs);
    const int bg = GameManager::instance ? GameManager::instance->bgIndexNow : 0;
    const BackgroundTemplate& background = content->backgrounds[static_cast<size_t>(
        std::clamp(bg, 0, static_cast<int>(content->backgrounds.size()) - 1))];

    GameObject& env = e.createObject("Environment");
    env.addComponent<SceneEnvironment>().environment = backgroundEnvironment(background);
    env.addComponent<PhysicsTweaker>().MyGravity = {0.0f, -9.81f, 0.0f};

    // The first camera looks down the road until the rider switches to the chase camera.
    GameObject& mainCamera = e.createObject("Main Camera");
    mainCamera.transform().setPosition(ride.positionAddPlayer + glm::vec3(0.0f, 4.0f, -14.0f));
    mainCamera.transform().lookAt(ride.positionAddPlayer + glm::vec3(0.0f, 0.0f, 20.0f));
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

    GameObject& canvas = e.createObject("Canvas");
    canvas.addComponent<Canvas>();
    buildDashboard(e, canvas, dashboardSprites(e, *sprites));
    GameObject& switchView = uiObject(e, "switchCameraButton", canvas, {1.0f, 0.0f}, {-20.0f, 20.0f}, {96.0f, 96.0f});
    switchView.addComponent<Image>().colour = {0.1f, 0.1f, 0.12f, 0.55f};
    Button& switchButton = switchView.addComponent<Button>();
    switchButton.focusable = false;  // the arrows steer during the ride
    cameraScript.switchCameraButton = &switchButton;
    GameObject& viewLabel = uiObject(e, "switchCameraButtonLabel", switchView, {0.5f, 0.5f}, {0.0f, 0.0f}, {96.0f, 96.0f});
    Text& viewText = viewLabel.addComponent<Text>();
    viewText.text = "VIEW";
    viewText.fontSize = 24.0f;
    viewLabel.addComponent<TranslatedLabel>().key = "ride_view";
    GameObject& denBao = uiObject(e, "DenBao", canvas, {0.5f, 0.5f}, {0.0f, -60.0f}, {260.0f, 80.0f});
    denBao.addComponent<Image>().colour = {0.9f, 0.2f, 0.15f, 0.85f};
    GameObject& ready = uiObject(e, "DenBaoText", denBao, {0.5f, 0.5f}, {0.0f, 0.0f}, {260.0f, 80.0f});
    Text& readyText = ready.addComponent<Text>();
    readyText.text = "READY";
    readyText.fontSize = 44.0f;
    ready.addComponent<TranslatedLabel>().key = "ride_ready";

    GameObject& menu = e.createObject("Menu");
    MenuPauseScript& pauseMenu = menu.addComponent<MenuPauseScript>();
    MenuEndGameScript& endScreen = menu.addComponent<MenuEndGameScript>();
    endScreen.denBao = &denBao;
    // The end panel covers the pause button, which does nothing after the crash.
    buildPauseMenu(e, canvas, pauseMenu);
    buildEndPanel(e, canvas, endScreen);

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
    carStart.transform().setPosition({0.0f, 0.0f, ride.lastCarStartZ});
    GameObject& cars = e.createObject("AddCars");
    AddCarScript& spawner = cars.addComponent<AddCarScript>();
    spawner.cars = prefabs->traffic;
    spawner.numberCarMax = ride.numberCarMax;
    spawner.lastCarTranform = &carStart;
  });
}

bool isMotoGame(const Content& content) { return content.settings.typeGame == static_cast<int32_t>(TypeGame::MOTO); }

const std::vector<VehicleTemplate>& vehicleRoster(const Content& content) {
  return isMotoGame(content) ? content.motorbikes : content.cars;
}

bool startRide(Engine& engine, std::shared_ptr<const Content> shared, int vehicle, int background) {
  const Content& content = *shared;
  const int vehicles = static_cast<int>(vehicleRoster(content).size());
  const int backgrounds = static_cast<int>(content.backgrounds.size());
  if (vehicle < 0 || vehicle >= vehicles || background < 0 || background >= backgrounds) return false;
  if (!GameManager::instance) {
    // The first scene's manager: made here when the ride is the first scene.
    const RidePrefabs prefabs = makeRidePrefabs(shared);
    Prefab manager{"GameManager", [&](Engine& e) -> GameObject& { return buildGameManagerObject(e, content, prefabs); }};
    engine.instantiate(manager);
  }
  // The first settings the main menu writes at its start, while the ride is
  // the first scene: sound on, no rides and no best distance yet.
  PreferenceStore& prefs = engine.prefs();
  if (!prefs.hasKey(Constant::Key_Sound)) prefs.setInt(Constant::Key_Sound, 1);
  if (!prefs.hasKey(Constant::key_Solanchoi)) prefs.setInt(Constant::key_Solanchoi, 0);
  if (!prefs.hasKey(Constant::keyBestScore)) prefs.setInt(Constant::keyBestScore, 0);
  GameManager& gm = *GameManager::instance;
  gm.carIndexNow = vehicle;
  gm.bgIndexNow = background;
  gm.SetGameState(GameState::PLAYING);
  return engine.loadSceneNow(kSceneRide);
}

}  // namespace vt
