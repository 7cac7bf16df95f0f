/*
 * Builds the two garage scenes, one with motorbikes and one with cars, through one function.
 * registerGarageScenes makes the state both share and registers a builder for each; the builder
 * sets up the long-lived objects, the studio and a DemoManager, fills its lists from the content,
 * then makes the pages and stores their widgets in it. From then on buttons and back handlers call
 * DemoManager methods. The manager has to exist before the widgets, because their callbacks
 * capture it, and the pages come before the balance, the celebration and the popup, which lie over
 * them.
 */
#include "scenes/garage_scene.h"

#include <algorithm>
#include <optional>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "core/demo_manager.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sprite_atlas.h"
#include "platform/ui/back_handler.h"
#include "platform/ui/focus_holder.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_button.h"
#include "scenes/background_previews.h"
#include "scenes/coin_backdrop.h"
#include "scenes/content_geometry.h"
#include "scenes/game_scenes.h"
#include "scenes/look_builder.h"
#include "scenes/ride_prefabs.h"
#include "scenes/show_model.h"
#include "scenes/ui_builder.h"
#include "scenes/ui_sprites.h"
#include "scenes/unlock_celebration.h"

namespace vt {

namespace {

// Height above kStudio at which the models stand; the turntable object itself sits at kStudio, so
// this lifts them just clear of its origin.
constexpr float kTurntableTop = 0.05f;
// The studio stands far beyond the plane the road page's coins are thrown in
// (z = 0), facing away from it, so no coin ever flies across the model and
// the road page's camera sees nothing of the studio.
constexpr glm::vec3 kStudio{0.0f, 0.0f, 600.0f};
constexpr glm::vec4 kOwnedColour{0.12f, 0.42f, 0.26f, 0.95f};

// One instance serves both garages and is held by the registered builders, so whatever the first
// garage to open creates here is still there for the next one.
struct GarageShared {
  std::shared_ptr<const Content> content;
  RidePrefabs prefabs;
  // Drawn when a garage first opens, not at start-up: ten road pictures
  // are most of what a software renderer would do before the first frame.
  std::optional<std::vector<BackgroundPreview>> previews;
  UiSprites sprites;
};

// Positions here are all offsets from kStudio, so moving that constant moves the camera, turntable
// and floor together; buildGarage places the models from it too.
void buildStudio(Engine& e) {
  GameObject& camera = e.createObject("Main Camera");
  // The camera ends up at z = 600 - 7.2 = 592.8 and looks towards greater z, which keeps the z = 0
  // plane behind it.
  camera.transform().setPosition(kStudio + glm::vec3(0.0f, 2.3f, -7.2f));
  camera.transform().lookAt(kStudio + glm::vec3(0.0f, 0.75f, 0.0f));
  Camera& c = camera.addComponent<Camera>();
  c.fieldOfView = 42.0f;
  c.farPlane = 120.0f;
  // Upright, the model shrinks to keep room beside it for the arrows.
  c.leastHorizontalFieldOfView = 46.0f;
  GameObject& env = e.createObject("Environment");
  Environment& look = env.addComponent<SceneEnvironment>().environment;
  look.skyTop = {0.05f, 0.06f, 0.12f};
  look.skyHorizon = {0.22f, 0.2f, 0.32f};
  // Fog in the horizon's colour lets the far floor fade into the sky rather than stop at a visible
  // edge. It is complete at 60, well inside the far plane of 120.
  look.fogColour = look.skyHorizon;
  look.fogStart = 20.0f;
  look.fogEnd = 60.0f;
  look.sunDirection = {0.3f, -1.0f, 0.6f};
  look.sunColour = {1.0f, 0.97f, 0.92f};
  look.ambient = {0.42f, 0.42f, 0.5f};
  GameObject& table = e.createObject("Turntable");
  table.transform().setPosition(kStudio);
  table.addComponent<MeshRenderer>(MeshKind::Disc, glm::scale(glm::mat4(1.0f), glm::vec3(3.8f, 1.0f, 3.8f)),
                                   glm::vec4(0.16f, 0.17f, 0.22f, 1.0f));
  GameObject& rim = e.createObject("TurntableRim");
  // The rim lies 0.02 lower and is a little wider (4.05 against 3.8), so only a thin ring shows
  // round the turntable and the two discs do not flicker through each other. The final 0.8 is its
  // emissive strength.
  rim.transform().setPosition(kStudio + glm::vec3(0.0f, -0.02f, 0.0f));
  rim.addComponent<MeshRenderer>(MeshKind::Disc, glm::scale(glm::mat4(1.0f), glm::vec3(4.05f, 1.0f, 4.05f)),
                                 glm::vec4(1.0f, 0.62f, 0.15f, 1.0f), 0.8f);
  GameObject& floor = e.createObject("Floor");
  floor.transform().setPosition(kStudio + glm::vec3(0.0f, -0.6f, 0.0f));
  floor.addComponent<MeshRenderer>(MeshKind::Box, glm::scale(glm::mat4(1.0f), glm::vec3(80.0f, 1.0f, 80.0f)),
                                   glm::vec4(0.1f, 0.1f, 0.14f, 1.0f));
}

// The coin figure with its icon, top right on both pages.
Text& buildBalance(Engine& e, GameObject& canvas, const UiSprites& sprites) {
  // The panel hangs on the canvas rather than on a page, so it stays up when the pages change
  // places. Anchor and offset keep it 24 units in from the top right corner.
  Image& panel = uiPanel(e, "CoinPanel", canvas, {1.0f, 0.0f}, {-24.0f, 24.0f}, {250.0f, 64.0f}, ui_colour::kPlain);
  uiPanel(e, "CoinIcon", panel.gameObject(), {0.0f, 0.5f}, {8.0f, 0.0f}, {48.0f, 48.0f}, glm::vec4(1.0f)).sprite =
      sprites.coin;
  // The figure is a placeholder; the caller stores the returned text in DemoManager's yourCoin.
  return uiText(e, "yourCoin", panel.gameObject(), {1.0f, 0.5f}, {-14.0f, 0.0f}, {180.0f, 56.0f}, "0", 34.0f,
                TextAlign::MiddleRight);
}

// Fills the engine's scene with one garage; moto picks the roster and nothing else, so a change to
// the layout reaches both garages.
void buildGarage(Engine& e, GarageShared& shared, bool moto) {
  // The optional records whether the previews were made, so the first garage opened pays for them
  // and later ones reuse the sprites.
  if (!shared.previews) shared.previews = makeBackgroundPreviews(e, *shared.content);
  const Content& content = *shared.content;
  // Repeating this on each build is fine, because the single-instance rule keeps the objects that
  // came first.
  buildLongLivedObjects(e, content, shared.prefabs);
  CoinBackdrop coinBackdrop(e, content.coins.coin);
  buildStudio(e);
  const std::vector<VehicleTemplate>& roster = moto ? content.motorbikes : content.cars;
  const UiSprites& sprites = uiSprites(SpriteAtlas::of(e), shared.sprites);

  GameObject& managerObject = e.createObject("DemoManager");
  DemoManager& dm = managerObject.addComponent<DemoManager>();
  // Callbacks hold a Ref instead of a plain pointer, so they can test that the manager still
  // exists before using it, as the swatch handler below does.
  Ref<DemoManager> self(&dm);
  // Turns a DemoManager method without arguments into a click or back handler.
  auto call = [self](void (DemoManager::*op)()) { return bindClick(self, op); };
  dm.rotationSpeed = content.garage.rotationSpeed;
  // These lists run in parallel: index i means roster[i] in each of them, so a new list must also
  // gain exactly one entry per vehicle here.
  for (size_t i = 0; i < roster.size(); ++i) {
    const VehicleTemplate& t = roster[i];
    GameObject& model = buildShowModel(e, t, "sportsCars" + std::to_string(i));
    // The models all share this one spot, so two active at once would stand inside each other.
    model.transform().setPosition(kStudio + glm::vec3(0.0f, kTurntableTop, 0.0f));
    dm.sportsCars.emplace_back(&model);
    dm.carNames.push_back(t.name);
    dm.priceCars.push_back(t.price);
    dm.xtraCoins.push_back(t.coinMultiplier);
    dm.speeds.push_back(t.speedShown);
    dm.lifes.push_back(t.lives);
  }
  // The background lists are parallel too. A background without a preview still gets an entry,
  // sprite 0 and an empty name, so the indices keep matching content.backgrounds.
  for (size_t i = 0; i < content.backgrounds.size(); ++i) {
    const std::vector<BackgroundPreview>& previews = *shared.previews;
    dm.spritesBg.push_back(i < previews.size() ? previews[i].sprite : 0);
    dm.spritesBgNames.push_back(i < previews.size() ? previews[i].name : std::string());
    dm.priceBgs.push_back(content.backgrounds[i].price);
    // The text key comes from the position, so the fourth background uses road_3; reordering the
    // backgrounds in the content shifts which text each one gets.
    dm.bgNameKeys.push_back("road_" + std::to_string(i));
    dm.bgNames.push_back(content.backgrounds[i].name);
  }

  GameObject& canvas = e.createObject("Canvas");
  canvas.addComponent<Canvas>().minimumSize = kLayoutMinimum;

  // The vehicle page: the model turns in the middle of the screen.
  GameObject& page = uiLayer(e, "chooseMoto", canvas, glm::vec4(0.0f));
  dm.chooseMoto = &page;
  // The back handler and the on-screen button call the same method, so both ways of leaving the
  // page behave alike.
  page.addComponent<BackHandler>().onBack = call(&DemoManager::BackChooseMoto);
  uiButton(e, "BackChooseMoto", page, {0.0f, 0.0f}, {24.0f, 24.0f}, {150.0f, 64.0f}, ui_colour::kPlain, "garage_back",
           30.0f, call(&DemoManager::BackChooseMoto));
  Text& title = uiLabel(e, "TitleGarage", page, {0.5f, 0.0f}, {0.0f, 28.0f}, {520.0f, 60.0f}, "garage_title", 46.0f);
  // The anchor, offset and size given here replace the ones above on a narrow canvas. At 180 down,
  // the title clears the video button, which ends at 104 + 60 = 164.
  title.gameObject().addComponent<NarrowPin>(kNarrowCanvas, glm::vec2(0.5f, 0.0f), glm::vec2(0.0f, 180.0f),
                                             glm::vec2(672.0f, 60.0f));
  dm.textNameCar = &uiText(e, "textNameCar", page, {0.5f, 0.0f}, {0.0f, 92.0f}, {520.0f, 52.0f}, "", 36.0f);
  dm.textNameCar->colour = ui_colour::kGold;
  dm.textNameCar->gameObject().addComponent<NarrowPin>(kNarrowCanvas, glm::vec2(0.5f, 0.0f), glm::vec2(0.0f, 240.0f),
                                                       glm::vec2(672.0f, 52.0f));
  // Upright, the arrows sit at the edges, clear of the smaller model.
  uiButton(e, "showPreviousCar", page, {0.5f, 0.5f}, {-340.0f, -20.0f}, {88.0f, 120.0f}, ui_colour::kPlain,
           "arrow_previous", 64.0f, call(&DemoManager::showPreviousCar))
      .gameObject()
      .addComponent<NarrowPin>(kNarrowCanvas, glm::vec2(0.0f, 0.5f), glm::vec2(16.0f, -20.0f),
                               glm::vec2(88.0f, 120.0f));
  uiButton(e, "showNextCar", page, {0.5f, 0.5f}, {340.0f, -20.0f}, {88.0f, 120.0f}, ui_colour::kPlain, "arrow_next",
           64.0f, call(&DemoManager::showNextCar))
      .gameObject()
      .addComponent<NarrowPin>(kNarrowCanvas, glm::vec2(1.0f, 0.5f), glm::vec2(-16.0f, -20.0f),
                               glm::vec2(88.0f, 120.0f));
  // Upright, the panel's lower edge is 200 above the bottom of the canvas, clear of the price
  // panel, whose top is at 124 + 56 = 180.
  Image& detail = uiPanel(e, "DetailPanel", page, {0.0f, 1.0f}, {24.0f, -24.0f}, {300.0f, 150.0f}, ui_colour::kPlain);
  detail.gameObject().addComponent<NarrowPin>(kNarrowCanvas, glm::vec2(0.5f, 1.0f), glm::vec2(0.0f, -200.0f),
                                              glm::vec2(340.0f, 150.0f));
  dm.textDetail = &uiText(e, "textDetail", detail.gameObject(), {0.0f, 0.5f}, {18.0f, 0.0f}, {276.0f, 130.0f}, "",
                          28.0f, TextAlign::MiddleLeft);
  dm.btPlay = &uiButton(e, "btPlay", page, {0.5f, 1.0f}, {0.0f, -28.0f}, {280.0f, 84.0f}, ui_colour::kGo, "garage_next",
                        40.0f, call(&DemoManager::playChooseMoto));
  // Takes exactly the same rectangle as btPlay, so only one of the two should be active at a time.
  // The price and owned panels below share a place in the same way.
  dm.btUnlock = &uiButton(e, "btUnlock", page, {0.5f, 1.0f}, {0.0f, -28.0f}, {280.0f, 84.0f}, ui_colour::kBuy,
                          "garage_unlock", 40.0f, call(&DemoManager::unLockCar));
  Image& price = uiPanel(e, "priceUI", page, {0.5f, 1.0f}, {0.0f, -124.0f}, {220.0f, 56.0f}, ui_colour::kPlain);
  dm.priceUI = &price.gameObject();
  uiPanel(e, "PriceIcon", price.gameObject(), {0.0f, 0.5f}, {8.0f, 0.0f}, {42.0f, 42.0f}, glm::vec4(1.0f)).sprite =
      sprites.coin;
  dm.priceText = &uiText(e, "priceText", price.gameObject(), {1.0f, 0.5f}, {-14.0f, 0.0f}, {150.0f, 50.0f}, "", 32.0f,
                         TextAlign::MiddleRight);
  // Where the price would be, an owned vehicle says so.
  Image& owned = uiPanel(e, "ownedUI", page, {0.5f, 1.0f}, {0.0f, -124.0f}, {220.0f, 56.0f}, kOwnedColour);
  uiLabel(e, "OwnedLabel", owned.gameObject(), {0.5f, 0.5f}, {0.0f, 0.0f}, {210.0f, 50.0f}, "garage_owned", 30.0f);
  dm.ownedUI = &owned.gameObject();
  // The swatches, a column at the right edge; upright, a row below the model.
  // Each has a light rim, so the dark one shows on the dark studio, and a
  // mark shown on the one that painted the model.
  const std::vector<glm::vec3>& swatches = content.garage.swatches;
  // Each swatch takes 56 units: a 46 unit button and a gap of 10.
  const float column = 56.0f * static_cast<float>(swatches.size());
  for (size_t i = 0; i < swatches.size(); ++i) {
    // Each handler captures its own copy of the index, so it does not depend on the loop variable.
    const int32_t no = static_cast<int32_t>(i);
    // Centres the swatches about zero. With five, column is 280 and the centres fall at -112, -56,
    // 0, 56 and 112. The same value is the y offset in the column and the x offset in the upright
    // row.
    const float along = -column / 2 + 28.0f + 56.0f * static_cast<float>(i);
    Button& b = uiButton(e, "changeColor" + std::to_string(i), page, {1.0f, 0.5f}, {-28.0f, along}, {46.0f, 46.0f},
                         glm::vec4(swatches[i], 1.0f), "", 0.0f, [self, no] {
                           if (self) self->changeColor(no);
                         });
    b.gameObject().addComponent<NarrowPin>(kNarrowCanvas, glm::vec2(0.5f, 0.5f), glm::vec2(along, 250.0f),
                                           glm::vec2(46.0f, 46.0f));
    uiFrame(e, "SwatchRim", b.gameObject(), 0.0f, 2.0f, glm::vec4(0.85f, 0.87f, 0.92f, 0.9f));
    GameObject& mark = uiFrame(e, "SwatchMark", b.gameObject(), 5.0f, 4.0f, glm::vec4(1.0f));
    mark.setActive(false);
    // Entry i of both lists belongs to the swatch whose button calls changeColor(i). The marks
    // start hidden, as no swatch has been chosen while building.
    dm.colorButtons.emplace_back(b.gameObject().getComponent<Image>());
    dm.swatchMarks.emplace_back(&mark);
  }

  // The background page has a sky of its own, with coins thrown across it.
  GameObject& bgPage = uiLayer(e, "chooseBg", canvas, {0.04f, 0.05f, 0.09f, 0.25f});
  // The backdrop was made before this page existed, so it can only be joined to it now. The page's
  // own fill is a quarter opaque, which lets what lies behind show through.
  coinBackdrop.attachTo(bgPage);
  dm.chooseBg = &bgPage;
  bgPage.addComponent<BackHandler>().onBack = call(&DemoManager::BackChooseBg);
  uiButton(e, "BackChooseBg", bgPage, {0.0f, 0.0f}, {24.0f, 24.0f}, {150.0f, 64.0f}, ui_colour::kPlain, "garage_back",
           30.0f, call(&DemoManager::BackChooseBg));
  uiLabel(e, "TitleRoad", bgPage, {0.5f, 0.0f}, {0.0f, 28.0f}, {520.0f, 60.0f}, "garage_road_title", 46.0f)
      .gameObject()
      .addComponent<NarrowPin>(kNarrowCanvas, glm::vec2(0.5f, 0.0f), glm::vec2(0.0f, 180.0f), glm::vec2(672.0f, 60.0f));
  dm.textNameBg = &uiText(e, "textNameBg", bgPage, {0.5f, 0.0f}, {0.0f, 92.0f}, {520.0f, 52.0f}, "", 36.0f);
  dm.textNameBg->colour = ui_colour::kGold;
  dm.textNameBg->gameObject().addComponent<NarrowPin>(kNarrowCanvas, glm::vec2(0.5f, 0.0f), glm::vec2(0.0f, 240.0f),
                                                      glm::vec2(672.0f, 52.0f));
  // Clear of the video button above it in a 4:3 window.
  Image& frame = uiPanel(e, "BgFrame", bgPage, {0.5f, 0.5f}, {0.0f, 0.0f}, {656.0f, 369.0f}, ui_colour::kGold);
  // The gold frame is larger than the picture by 16 across and 9 down, which leaves a border of 8
  // units at the sides and 4.5 above and below.
  Image& preview =
      uiPanel(e, "bgImage", frame.gameObject(), {0.5f, 0.5f}, {0.0f, 0.0f}, {640.0f, 360.0f}, glm::vec4(1.0f));
  // What the scene shows before the first step: background 0 and its price.
  preview.sprite = dm.spritesBg.empty() ? 0 : dm.spritesBg[0];
  dm.bgImage = &preview;
  // Beside the preview, 4:3 included; upright, a pair below it.
  uiButton(e, "PreBg", bgPage, {0.5f, 0.5f}, {-380.0f, 0.0f}, {88.0f, 120.0f}, ui_colour::kPlain, "arrow_previous",
           64.0f, call(&DemoManager::PreBg))
      .gameObject()
      .addComponent<NarrowPin>(kNarrowCanvas, glm::vec2(0.5f, 0.5f), glm::vec2(-200.0f, 330.0f),
                               glm::vec2(88.0f, 120.0f));
  uiButton(e, "NextBg", bgPage, {0.5f, 0.5f}, {380.0f, 0.0f}, {88.0f, 120.0f}, ui_colour::kPlain, "arrow_next", 64.0f,
           call(&DemoManager::NextBg))
      .gameObject()
      .addComponent<NarrowPin>(kNarrowCanvas, glm::vec2(0.5f, 0.5f), glm::vec2(200.0f, 330.0f),
                               glm::vec2(88.0f, 120.0f));
  // The frame reaches 184.5 below the middle and this panel starts at 214 - 26 = 188, so they do
  // not touch. It ends at 240, above the upright arrows, which begin at 270.
  Image& bgPrice = uiPanel(e, "PriceBgPanel", bgPage, {0.5f, 0.5f}, {0.0f, 214.0f}, {220.0f, 52.0f}, ui_colour::kPlain);
  Image& bgCoin =
      uiPanel(e, "PriceBgIcon", bgPrice.gameObject(), {0.0f, 0.5f}, {8.0f, 0.0f}, {40.0f, 40.0f}, glm::vec4(1.0f));
  bgCoin.sprite = sprites.coin;
  dm.priceBgIcon = &bgCoin.gameObject();
  // Shows the first background's price to match the preview; with no backgrounds it stays empty
  // rather than reading past the list.
  dm.textPriceBg = &uiText(e, "textPriceBg", bgPrice.gameObject(), {1.0f, 0.5f}, {-10.0f, 0.0f}, {200.0f, 48.0f},
                           dm.priceBgs.empty() ? "" : std::to_string(dm.priceBgs[0]), 30.0f, TextAlign::MiddleRight);
  dm.btPlayBg = &uiButton(e, "btPlayBg", bgPage, {0.5f, 1.0f}, {0.0f, -24.0f}, {280.0f, 80.0f}, ui_colour::kGo,
                          "garage_ride", 40.0f, call(&DemoManager::playChooseBG));
  // Shares its rectangle with btPlayBg, as the two buttons on the vehicle page do.
  dm.btUnlockBg = &uiButton(e, "btUnlockBg", bgPage, {0.5f, 1.0f}, {0.0f, -24.0f}, {280.0f, 80.0f}, ui_colour::kBuy,
                            "garage_unlock", 40.0f, call(&DemoManager::unLockBg));
  // Switched off only after it is fully built, so the garage opens on the vehicle page.
  bgPage.setActive(false);

  dm.yourCoin = &buildBalance(e, canvas, sprites);
  // Built without a click handler and belonging to the canvas, so it is there on both pages; the
  // manager receives the button itself.
  dm.btGetCoin = &uiButton(e, "btGetCoin", canvas, {0.0f, 0.0f}, {24.0f, 104.0f}, {250.0f, 60.0f}, ui_colour::kBuy,
                           "action_video", 28.0f, nullptr);

  UnlockCelebration& celebration = buildUnlockCelebration(e, canvas, sprites.coin, "garage_unlocked");
  Ref<UnlockCelebration> burst(&celebration);
  // The manager knows only this callback, not the celebration's type; the Ref makes a late call do
  // nothing once the celebration is gone.
  dm.onUnlock = [burst] {
    if (burst) burst->play();
  };

  // On top of both pages.
  GameObject& popup = uiLayer(e, "buyCoinPopup", canvas, ui_colour::kDim);
  Image& card = uiPanel(e, "BuyCoinCard", popup, {0.5f, 0.5f}, {0.0f, 0.0f}, {600.0f, 300.0f}, ui_colour::kCard);
  uiLabel(e, "BuyCoinTitle", card.gameObject(), {0.5f, 0.0f}, {0.0f, 24.0f}, {520.0f, 60.0f}, "garage_no_coins_title",
          42.0f)
      .colour = ui_colour::kGold;
  uiLabel(e, "BuyCoinText", card.gameObject(), {0.5f, 0.0f}, {0.0f, 96.0f}, {500.0f, 90.0f}, "garage_no_coins_text",
          28.0f);
  Button& ok = uiButton(e, "CloseBuyCoinPopup", card.gameObject(), {0.5f, 1.0f}, {0.0f, -24.0f}, {220.0f, 72.0f},
                        ui_colour::kGo, "garage_ok", 36.0f, call(&DemoManager::CloseBuyCoinPopup));
  // Back closes the popup through the same method as its OK button, which also takes the focus
  // first.
  popup.addComponent<BackHandler>().onBack = call(&DemoManager::CloseBuyCoinPopup);
  popup.addComponent<FocusHolder>().first = &ok;
  popup.setActive(false);
  dm.buyCoinPopup = &popup;
}

}  // namespace

// Builds no scene yet. The ride prefabs are made now, once, while the road previews wait until a
// garage is first built. Both lambdas share ownership of the state, so it outlives this call.
void registerGarageScenes(Engine& engine, std::shared_ptr<const Content> content) {
  auto shared = std::make_shared<GarageShared>();
  shared->content = content;
  shared->prefabs = makeRidePrefabs(content);
  engine.registerScene(kSceneChooseMoto, [shared](Engine& e) { buildGarage(e, *shared, true); });
  engine.registerScene(kSceneChooseCar, [shared](Engine& e) { buildGarage(e, *shared, false); });
}

}  // namespace vt
