#include "scenes/begin_scene.h"

#include "platform/render/mesh_renderer.h"
#include "platform/render/sprite_atlas.h"
#include "platform/ui/back_handler.h"
#include "platform/ui/focus_holder.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_focus.h"
#include "scenes/coin_fountain.h"
#include "scenes/game_scenes.h"
#include "scenes/look_builder.h"
#include "scenes/more_games_panel.h"
#include "scenes/ride_prefabs.h"
#include "scenes/settings_panel.h"
#include "scenes/ui_builder.h"
#include "scenes/ui_sprites.h"
#include "screens/button_keys.h"
#include "screens/daily_ride_best_label.h"
#include "screens/menu_begin_script.h"
#include "services/my_ad_games.h"

namespace vt {

namespace {

// Held by the registered scene function through a shared_ptr and passed to each build by
// reference, so what one build stores here is there for the next.
struct BeginShared {
  std::shared_ptr<const Content> content;
  RidePrefabs prefabs;
  UiSprites sprites;
  std::vector<SpriteId> promoPictures;  // the more-games panel's, painted once
};

// The first road with the first vehicle parked on it, seen from the kerb.
void buildBackdrop(Engine& e, const Content& content) {
  // front() needs at least one road and one vehicle; loadContent accepts only full lists of both.
  const BackgroundTemplate& road = content.backgrounds.front();
  e.createObject("Environment").addComponent<SceneEnvironment>().environment = backgroundEnvironment(road);
  buildRoadLook(e, road, e.createObject("Road"));
  const std::vector<VehicleTemplate>& roster = vehicleRoster(content);
  GameObject& vehicle = e.createObject("ShowVehicle");
  vehicle.transform().setPosition({-1.6f, -0.7f, -97.5f});
  vehicle.transform().setEulerAngles({0.0f, 135.0f, 0.0f});
  buildLook(e, roster.front().look, vehicle);
  // The rider is a look of its own, added to the same object as the vehicle. Vehicles read with a
  // typeMoto other than 0 have none.
  if (!roster.front().rider.empty()) buildLook(e, roster.front().rider, vehicle);
  GameObject& camera = e.createObject("Main Camera");
  // The camera looks along +z, almost straight ahead. The vehicle is 5 further along z (-97.5
  // against -102.5) and the fountain 18.5, so moving one of the three changes how they line up.
  camera.transform().setPosition({1.6f, 0.3f, -102.5f});
  camera.transform().lookAt({1.4f, 0.2f, -92.0f});
  camera.addComponent<Camera>().fieldOfView = 50.0f;
  // Coins rise from the road some way behind the vehicle and fall back onto it.
  buildCoinFountain(e, {1.4f, 0.4f, -84.0f});
}

void buildMenu(Engine& e, BeginShared& shared) {
  const Content& content = *shared.content;
  buildLongLivedObjects(e, content, shared.prefabs);
  buildBackdrop(e, content);
  const UiSprites& sprites = uiSprites(SpriteAtlas::of(e), shared.sprites);

  GameObject& menuObject = e.createObject("MenuBegin");
  MenuBeginScript& menu = menuObject.addComponent<MenuBeginScript>();
  Ref<MenuBeginScript> self(&menu);
  auto call = [self](void (MenuBeginScript::*op)()) { return bindClick(self, op); };
  menu.spriteSoundOn = sprites.soundOn;
  menu.spriteSoundOff = sprites.soundOff;

  GameObject& canvas = e.createObject("Canvas");
  canvas.addComponent<Canvas>().minimumSize = kLayoutMinimum;
  Text& title = uiLabel(e, "Title", canvas, {0.5f, 0.0f}, {0.0f, 40.0f}, {900.0f, 120.0f}, "menu_title", 104.0f);
  title.colour = ui_colour::kGold;
  title.shadowColour = {0.0f, 0.0f, 0.0f, 0.8f};
  // Upright: below the sound button, smaller so the name fits across.
  title.gameObject().addComponent<NarrowPin>(kNarrowCanvas, glm::vec2(0.5f, 0.0f), glm::vec2(0.0f, 124.0f),
                                             glm::vec2(680.0f, 100.0f), 0.68f);
  uiLabel(e, "Subtitle", canvas, {0.5f, 0.0f}, {0.0f, 150.0f}, {900.0f, 50.0f}, "menu_subtitle", 34.0f)
      .gameObject()
      .addComponent<NarrowPin>(kNarrowCanvas, glm::vec2(0.5f, 0.0f), glm::vec2(0.0f, 220.0f), glm::vec2(680.0f, 50.0f));

  Button& play = uiButton(e, "Play", canvas, {0.5f, 1.0f}, {0.0f, -138.0f}, {380.0f, 100.0f}, ui_colour::kGo,
                          "menu_play", 52.0f, call(&MenuBeginScript::Play));
  Button& garage = uiButton(e, "ChooseCar", canvas, {0.5f, 1.0f}, {0.0f, -36.0f}, {380.0f, 84.0f}, ui_colour::kPlain,
                            "action_garage", 40.0f, call(&MenuBeginScript::ChooseCar));
  // The ride of the day at the side, above SHARE, clear of the tutorial's
  // card; today's best over it once there is one. Upright, above PLAY.
  Button& daily = uiButton(e, "btDailyRide", canvas, {0.0f, 1.0f}, {24.0f, -212.0f}, {250.0f, 72.0f}, ui_colour::kBuy,
                           "menu_daily_ride", 28.0f, call(&MenuBeginScript::PlayDailyRide));
  ButtonKeys& keys = e.registry().emplace<ButtonKeys>();
  keys.btDailyRide = &daily;
  Text& dailyBest = uiText(e, "textDailyBest", canvas, {0.0f, 1.0f}, {24.0f, -286.0f}, {250.0f, 34.0f}, "", 24.0f);
  dailyBest.colour = ui_colour::kGold;
  dailyBest.shadowColour = {0.0f, 0.0f, 0.0f, 0.8f};
  dailyBest.gameObject().addComponent<DailyRideBestLabel>();
  daily.gameObject().addComponent<NarrowPin>(kNarrowCanvas, glm::vec2(0.5f, 1.0f), glm::vec2(0.0f, -356.0f),
                                             glm::vec2(380.0f, 76.0f));
  dailyBest.gameObject().addComponent<NarrowPin>(kNarrowCanvas, glm::vec2(0.5f, 1.0f), glm::vec2(0.0f, -434.0f),
                                                 glm::vec2(380.0f, 34.0f));
  // Upright, the two big buttons stand above a row of the small ones.
  play.gameObject().addComponent<NarrowPin>(kNarrowCanvas, glm::vec2(0.5f, 1.0f), glm::vec2(0.0f, -242.0f),
                                            glm::vec2(380.0f, 100.0f));
  garage.gameObject().addComponent<NarrowPin>(kNarrowCanvas, glm::vec2(0.5f, 1.0f), glm::vec2(0.0f, -136.0f),
                                              glm::vec2(380.0f, 84.0f));

  // The sound button's image is its face; its click is bound by the menu.
  Image& soundBack = uiPanel(e, "SoundPanel", canvas, {1.0f, 0.0f}, {-24.0f, 24.0f}, {88.0f, 88.0f}, ui_colour::kPlain);
  menu.btSound = &uiButton(e, "btSound", soundBack.gameObject(), {0.5f, 0.5f}, {0.0f, 0.0f}, {72.0f, 72.0f},
                           glm::vec4(1.0f), "", 0.0f, nullptr);
  keys.btSound = menu.btSound;

  // Hidden at start and not shown again by the menu.
  menu.btGetCoin = &uiButton(e, "btGetCoin", canvas, {0.0f, 0.0f}, {24.0f, 24.0f}, {250.0f, 72.0f}, ui_colour::kBuy,
                             "action_video", 30.0f, nullptr);
  menu.btRate = &uiButton(e, "btRate", canvas, {0.0f, 1.0f}, {24.0f, -36.0f}, {170.0f, 72.0f}, ui_colour::kPlain,
                          "action_rate", 30.0f, call(&MenuBeginScript::RateGame));
  menu.btMore = &uiButton(e, "btMore", canvas, {1.0f, 1.0f}, {-24.0f, -36.0f}, {170.0f, 72.0f}, ui_colour::kPlain,
                          "action_more_games", 30.0f, call(&MenuBeginScript::MoreGame));
  menu.btShare = &uiButton(e, "btShare", canvas, {0.0f, 1.0f}, {24.0f, -124.0f}, {170.0f, 72.0f}, ui_colour::kPlain,
                           "action_share", 30.0f, call(&MenuBeginScript::Share))
                      .gameObject();
  menu.btShare->addComponent<NarrowPin>(kNarrowCanvas, glm::vec2(0.5f, 1.0f), glm::vec2(0.0f, -36.0f),
                                        glm::vec2(170.0f, 72.0f));
  menu.btGameCenter = &uiButton(e, "btGameCenter", canvas, {1.0f, 1.0f}, {-24.0f, -124.0f}, {170.0f, 72.0f},
                                ui_colour::kPlain, "action_ranks", 30.0f, nullptr);

  // The player's settings, on a screen of their own above everything else.
  Button& settings = uiButton(e, "btSettings", canvas, {1.0f, 1.0f}, {-24.0f, -124.0f}, {250.0f, 72.0f},
                              ui_colour::kPlain, "menu_settings", 30.0f, nullptr);

  // The maker's other games, on a panel of their own above everything else.
  Button& moreGames = uiButton(e, "Show", canvas, {1.0f, 1.0f}, {-24.0f, -36.0f}, {250.0f, 72.0f}, ui_colour::kPlain,
                               "action_more_games", 30.0f, nullptr);
  // Upright, the bottom row holds three: SETTINGS, SHARE between, MORE GAMES.
  settings.gameObject().addComponent<NarrowPin>(kNarrowCanvas, glm::vec2(0.0f, 1.0f), glm::vec2(24.0f, -36.0f),
                                                glm::vec2(230.0f, 72.0f));
  moreGames.gameObject().addComponent<NarrowPin>(kNarrowCanvas, glm::vec2(1.0f, 1.0f), glm::vec2(-24.0f, -36.0f),
                                                 glm::vec2(230.0f, 72.0f));

  UiFocus::of(e).select(&play);
  Image& card = uiPanel(e, "tutorial", canvas, {0.5f, 0.5f}, {0.0f, -20.0f}, {720.0f, 250.0f}, ui_colour::kCard);
  menu.tutorial = &card.gameObject();
  menu.textTutorial =
      &uiText(e, "textTutorial", card.gameObject(), {0.5f, 0.0f}, {0.0f, 14.0f}, {680.0f, 140.0f}, "", 28.0f);
  Button& gotIt = uiButton(e, "CloseTutorial", card.gameObject(), {0.5f, 1.0f}, {0.0f, -16.0f}, {200.0f, 64.0f},
                           ui_colour::kGo, "menu_got_it", 30.0f, call(&MenuBeginScript::CloseTutorial));
  // While the card shows, Enter is GOT IT; once it closes, the focus is back on PLAY.
  card.gameObject().addComponent<FocusHolder>().first = &gotIt;

  MyAdGames& ads = buildMoreGamesPanel(e, canvas, content.moreGames, shared.promoPictures);
  moreGames.addListener(bindClick(Ref<MyAdGames>(&ads), &MyAdGames::Show));
  card.gameObject().addComponent<BackHandler>().onBack = call(&MenuBeginScript::CloseTutorial);
  buildSettingsPanel(e, canvas, settings);
}

}  // namespace

// Only the registration happens here; no object is made until the engine runs the stored function.
// That function owns a share of the block, and the block a share of the content, so neither
// depends on the caller keeping its pointer.
void registerBeginScene(Engine& engine, std::shared_ptr<const Content> content) {
  auto shared = std::make_shared<BeginShared>();
  shared->content = content;
  shared->prefabs = makeRidePrefabs(content);
  engine.registerScene(kSceneBegin, [shared](Engine& e) { buildMenu(e, *shared); });
}

}  // namespace vt
