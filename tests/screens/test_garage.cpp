// The garage as a player drives it: stepping, unlocking, recolouring and
// starting the ride, with the start-up quirk of the background page.

#include <algorithm>
#include <cmath>
#include <tuple>
#include <variant>

#include <gtest/gtest.h>

#include "core/demo_manager.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_list.h"
#include "platform/services/simulated_ad_networks.h"
#include "platform/storage/preference_store.h"
#include "platform/ui/ui.h"
#include "ride/motobicle_script.h"
#include "screens_fixture.h"

namespace vt::test {
namespace {

float degreesBetween(const glm::quat& a, const glm::quat& b) {
  return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
}

struct Garage : Game {
  // Enters the garage as the main menu's play button does, with the
  // manager's choice set first (a ride before) and the balance given.
  explicit Garage(int32_t coins = 1000, int car = 0, int bg = 0, int32_t typeGame = 1) : Game(typeGame) {
    PreferenceStore::of(engine).setInt("coinNow", coins);
    engine.loadSceneNow("Begin");
    manager().carIndexNow = car;
    manager().bgIndexNow = bg;
    click("Play");
    frames(1);
    dm = engine.findObjectOfType<DemoManager>();
  }
  GameObject& model(int i) { return *dm->sportsCars[static_cast<size_t>(i)].get(); }
  DemoManager* dm = nullptr;
};

TEST(Garage, UnlocksAtTheExactPriceAndOpensTheBuyCoinPanelOneBelow) {
  const int32_t price = shippedContent()->motorbikes[1].price;
  for (const int32_t coins : {price, price - 1}) {
    SCOPED_TRACE(coins);
    Garage g(coins);
    g.click("showNextCar");
    ASSERT_EQ(g.dm->shownVehicle(), 1);
    EXPECT_EQ(g.text("priceText"), std::to_string(price));
    g.click("btUnlock");
    const bool enough = coins == price;
    EXPECT_EQ(g.manager().dicStateCar.value("car1"), enough ? 1 : 0);
    EXPECT_EQ(g.manager().coin, enough ? 0 : coins);
    EXPECT_EQ(PreferenceStore::of(g.engine).getInt("coinNow"), enough ? 0 : coins);
    EXPECT_EQ(g.shown("buyCoinPopup"), !enough);
    EXPECT_EQ(g.shown("btPlay"), enough);
    EXPECT_EQ(g.shown("priceUI"), !enough);
    EXPECT_EQ(g.text("yourCoin"), std::to_string(enough ? 0 : coins));
  }
}

TEST(Garage, SteppingPastEitherEndWrapsAndTheNewModelKeepsTheTurn) {
  Garage g;
  const int last = static_cast<int>(g.dm->sportsCars.size()) - 1;
  g.frames(30);  // the model has turned
  const glm::quat turned = g.model(0).transform().rotation();
  g.click("showPreviousCar");
  EXPECT_EQ(g.dm->shownVehicle(), last);
  EXPECT_FALSE(g.model(0).activeSelf());
  EXPECT_TRUE(g.model(last).activeSelf());
  // One frame of turning has passed since the step.
  const glm::quat oneFrame = glm::angleAxis(glm::radians(g.dm->rotationSpeed), glm::vec3(0, 1, 0));
  // click() runs one frame after the step, so the new model stands one turn further than the old
  // one did. rotationSpeed goes in as degrees for a whole frame, not scaled by the frame's length.
  EXPECT_LT(degreesBetween(g.model(last).transform().rotation(), turned * oneFrame), 0.01f);
  // From the last model one step forward leads to 0 again, which covers the wrap at the other end.
  g.click("showNextCar");
  EXPECT_EQ(g.dm->shownVehicle(), 0);
  EXPECT_TRUE(g.model(0).activeSelf());
}

TEST(Garage, ShowsTheVehicleRiddenLastWithItsDetailText) {
  Garage g(1000, 5);
  EXPECT_EQ(g.dm->shownVehicle(), 5);
  EXPECT_TRUE(g.model(5).activeSelf());
  const VehicleTemplate& t = g.content->motorbikes[5];
  EXPECT_EQ(g.text("textDetail"), "Speed :          " + std::to_string(t.speedShown) + "\nExtra coin :   X" +
                                      std::to_string(t.coinMultiplier) +
                                      "\nLife :               " + std::to_string(t.lives));
}

TEST(Garage, AfterARideOnBackgroundThreeTheButtonsAnswerForZeroUntilTheFirstStepAndPlayRidesThree) {
  {
    Garage g(1000, 0, 3);
    g.click("btPlay");                 // on to the background page
    EXPECT_TRUE(g.shown("btPlayBg"));  // background 0 is unlocked, 3 is not
    EXPECT_FALSE(g.shown("btUnlockBg"));
    EXPECT_EQ(g.dm->shownBackground(), 3);
    g.click("btPlayBg");
    EXPECT_EQ(g.engine.activeScene(), "GamePlayOto");
    EXPECT_EQ(g.manager().bgIndexNow, 3);
    EXPECT_EQ(g.manager().gameState, GameState::PLAYING);
  }
  Garage g(1000, 0, 3);
  g.click("btPlay");
  g.click("NextBg");
  EXPECT_EQ(g.dm->shownBackground(), 4);
  EXPECT_FALSE(g.shown("btPlayBg"));
  EXPECT_TRUE(g.shown("btUnlockBg"));
  EXPECT_EQ(g.text("textPriceBg"), std::to_string(g.content->backgrounds[4].price));
}

TEST(Garage, ASwatchPaintsTheShownModelsBodyOnly) {
  Garage g;
  g.click("changeColor2");
  const glm::vec3 swatch = g.content->garage.swatches[2];
  // Walks the model's tree with a stack of its own until it meets an object named "body", at
  // whatever depth. The -1 colour at the end stands for a model without one, so it cannot pass for
  // the painted swatch.
  auto bodyColour = [&](int i) {
    GameObject* model = &g.model(i);
    std::vector<GameObject*> todo{model};
    while (!todo.empty()) {
      GameObject* o = todo.back();
      todo.pop_back();
      if (o->name() == "body") return glm::vec3(o->getComponent<MeshRenderer>()->colour);
      for (Transform* c : o->transform().children()) todo.push_back(&c->gameObject());
    }
    return glm::vec3(-1.0f);
  };
  EXPECT_EQ(bodyColour(0), swatch);
  EXPECT_NE(bodyColour(1), swatch);
}

// What the player reads at a glance: names, ownership where the price would
// be, the swatch that painted the shown model, and a burst at an unlock.
TEST(Garage, NamesOwnershipAndTheChosenSwatchFollowWhatIsShown) {
  const std::shared_ptr<const Content> content = shippedContent();
  Garage g(content->motorbikes[1].price);
  const auto marked = [&] {
    std::vector<int> on;
    for (size_t i = 0; i < g.dm->swatchMarks.size(); ++i)
      if (g.dm->swatchMarks[i]->activeSelf()) on.push_back(static_cast<int>(i));
    return on;
  };
  EXPECT_EQ(g.text("textNameCar"), content->motorbikes[0].name);
  EXPECT_TRUE(g.shown("ownedUI"));
  EXPECT_FALSE(g.shown("priceUI"));
  EXPECT_EQ(marked(), std::vector<int>{});
  g.click("changeColor2");
  EXPECT_EQ(marked(), std::vector<int>{2});

  g.click("showNextCar");  // locked: its price, no mark of vehicle 0's colour
  EXPECT_EQ(g.text("textNameCar"), content->motorbikes[1].name);
  EXPECT_FALSE(g.shown("ownedUI"));
  EXPECT_TRUE(g.shown("priceUI"));
  EXPECT_EQ(marked(), std::vector<int>{});
  EXPECT_FALSE(g.shown("UnlockCelebration"));
  g.click("btUnlock");
  EXPECT_TRUE(g.shown("ownedUI"));
  EXPECT_TRUE(g.shown("UnlockCelebration"));
  g.seconds(2.0f);
  EXPECT_FALSE(g.shown("UnlockCelebration"));  // a burst, over on its own
  g.click("showPreviousCar");
  EXPECT_EQ(marked(), std::vector<int>{2});  // vehicle 0 keeps its paint and its mark

  // The road page: background 0 is owned from the start; background 1 asks its price.
  g.click("btPlay");
  EXPECT_EQ(g.text("textPriceBg"), "OWNED");
  EXPECT_FALSE(g.shown("PriceBgIcon"));
  EXPECT_EQ(g.text("textNameBg"), "City Day");
  g.click("NextBg");
  EXPECT_EQ(g.text("textPriceBg"), std::to_string(content->backgrounds[1].price));
  EXPECT_TRUE(g.shown("PriceBgIcon"));
  EXPECT_EQ(g.text("textNameBg"), g.english("road_1"));
}

// Opened at 0.4 over the model, the video's popup keeps that scale with text
// still at least 18 pixels high in a 1280x720 window.
TEST(Garage, TheSmallCoinPopupKeepsItsScaleAndReadableText) {
  Garage g;
  g.services.ads->setReady("B.default", false);
  g.services.ads->setReady("A.rewardedVideo", false);
  g.services.ads->setReady("B.rewardedVideo", true);
  g.frames(1);
  g.click("btGetCoin");
  GameObject* popup = nullptr;
  for (GameObject* o : g.engine.allObjects())
    if (o->name() == g.content->popups.coinVideo.name && !o->destroyPending()) popup = o;
  ASSERT_NE(popup, nullptr);
  g.seconds(1.0f);  // its opening animation has played
  EXPECT_FLOAT_EQ(popup->transform().localScale().x, 0.4f);
  RenderList list;
  buildUi(g.engine, {1280.0f, 720.0f}, list);
  std::vector<std::string> popupTexts;
  std::vector<GameObject*> todo{popup};
  while (!todo.empty()) {
    GameObject* o = todo.back();
    todo.pop_back();
    if (const Text* t = o->getComponent<Text>()) popupTexts.push_back(t->text);
    for (Transform* c : o->transform().children()) todo.push_back(&c->gameObject());
  }
  ASSERT_GE(popupTexts.size(), 3u);  // title, message, button
  for (const UiElement& e : list.ui) {
    const auto* t = std::get_if<UiText>(&e);
    if (t && std::find(popupTexts.begin(), popupTexts.end(), t->text) != popupTexts.end()) {
      EXPECT_GE(t->size, 18.0f) << t->text;
    }
  }
}

// Looking is not choosing: the garage has stepped on to the next vehicle, yet on leaving by the
// back button the manager still holds vehicle 0 and background 2.
TEST(Garage, BackButtonsLeadToThePreviousPageAndTheMainMenuKeepingTheOldChoice) {
  Garage g(1000, 0, 2);
  g.click("btPlay");
  EXPECT_TRUE(g.shown("chooseBg"));
  g.click("BackChooseBg");
  EXPECT_TRUE(g.shown("chooseMoto"));
  EXPECT_FALSE(g.shown("chooseBg"));
  g.click("showNextCar");
  g.click("BackChooseMoto");
  EXPECT_EQ(g.engine.activeScene(), "Begin");
  EXPECT_EQ(g.manager().carIndexNow, 0);
  EXPECT_EQ(g.manager().bgIndexNow, 2);
}

TEST(Garage, EachGameTypeOpensItsOwnGarageAndRidesItsOwnRoster) {
  for (const auto& [type, scene, roster] :
       {std::tuple{1, "ChooseMoto", &Content::motorbikes}, std::tuple{0, "ChooseCar", &Content::cars}}) {
    SCOPED_TRACE(scene);
    Garage g(1000, 0, 0, type);
    EXPECT_EQ(g.engine.activeScene(), scene);
    EXPECT_EQ(g.dm->priceCars.size(), ((*g.content).*roster).size());
    g.click("btPlay");
    g.click("btPlayBg");
    ASSERT_EQ(g.engine.activeScene(), "GamePlayOto");
    g.frames(1);
    EXPECT_EQ(g.object("Moto").getComponent<MotobicleScript>()->typeMoto, ((*g.content).*roster)[0].typeMoto);
  }
}

// The vehicle page's camera never has a thrown coin in its view: they fly
// for the road page alone, behind its preview.
TEST(Garage, NoThrownCoinCrossesTheVehiclePagesView) {
  Garage g;
  const Camera& camera = *Camera::main(g.engine);
  ASSERT_EQ(camera.gameObject().name(), "Main Camera");
  const Transform& view = camera.transform();
  int thrown = 0;
  for (int frame = 0; frame < 240; ++frame) {
    g.frames(1);
    for (GameObject* o : g.engine.allObjects()) {
      if (o->name() != "ThrownCoin") continue;
      ++thrown;
      const glm::vec3 to = o->transform().position() - view.position();
      const bool seen = glm::dot(to, view.forward()) > 0.0f && glm::length(to) < camera.farPlane + 10.0f;
      ASSERT_FALSE(seen) << "a coin at " << to.x << ", " << to.y << ", " << to.z << " from the camera";
    }
  }
  EXPECT_GT(thrown, 0);
}

// A video's coins come after the garage's click, when the video closes: the
// balance label follows them all the same.
TEST(Garage, TheBalanceLabelFollowsCoinsPaidAfterTheVideoCloses) {
  Garage g;
  g.services.ads->setReady("A.rewardedVideo", true);
  g.frames(1);
  g.click("btGetCoin");
  ASSERT_TRUE(g.services.ads->shown());
  g.services.ads->closeShown(true);
  g.seconds(1.0f);  // the coins come half a second after the closing
  EXPECT_EQ(g.manager().coin, 2000);
  EXPECT_EQ(g.text("yourCoin"), "2000");
}

}  // namespace
}  // namespace vt::test

namespace vt::test {
namespace {

// The background page is drawn through its own camera, with coins thrown
// across its sky from the moment the garage opens; each leaves on its own.
TEST(Garage, TheBackgroundPageShowsCoinsThrownAcrossItsOwnSky) {
  Garage g;
  EXPECT_EQ(Camera::main(g.engine)->gameObject().name(), "Main Camera");
  g.seconds(1.0f);
  std::vector<GameObject*> thrown;
  for (GameObject* o : g.engine.allObjects()) {
    if (o->name() == "ThrownCoin") thrown.push_back(o);
  }
  ASSERT_GE(thrown.size(), 3u);
  // A handle and not the raw pointer, because it is tested again after the coin should have gone,
  // when a plain pointer would dangle.
  const ObjectRef first(thrown.front());
  EXPECT_GT(first->getComponent<Rigidbody>()->velocity().y, 0.0f);

  g.click("btPlay");
  EXPECT_EQ(Camera::main(g.engine)->gameObject().name(), "BackdropCamera");
  g.click("BackChooseBg");
  EXPECT_EQ(Camera::main(g.engine)->gameObject().name(), "Main Camera");

  // Long enough for the first coin to have left by itself; the handle then tests false.
  g.seconds(12.0f);
  EXPECT_FALSE(first);
}

}  // namespace
}  // namespace vt::test
