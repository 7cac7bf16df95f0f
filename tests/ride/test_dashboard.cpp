/*
 * Checks the parts of the dashboard that follow the rider, plus two small scene scripts and the
 * painted digits. The meter, gauge and wheel tests share one pattern: run a frame so the rider has
 * started, write a field of the rider, run another frame and read what the display made of it. The
 * digit tests need no engine; they read pixels straight from the painted picture.
 */
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/math.h"
#include "platform/physics/physics_bridge.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_button.h"
#include "ride/banh_xe_script.h"
#include "ride/digit_sprites.h"
#include "ride/meter_script.h"
#include "ride/motobicle_script.h"
#include "ride/physics_tweaker.h"
#include "ride/setting_game.h"
#include "ride/speed_meter_script.h"

namespace vt {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

MotobicleScript& addRider(Engine& e) { return e.createObject("Moto").addComponent<MotobicleScript>(); }

TEST(MeterScript, EachPositionShowsItsDigitOnceTheNumberReachesIt) {
  Engine e;
  MotobicleScript& rider = addRider(e);
  GameObject& canvas = e.createObject("Canvas");
  canvas.addComponent<Canvas>();
  // Scene pictures are numbered from 100 and digit pictures from 10 to 19, so a picture left alone
  // cannot be mistaken for a digit.
  constexpr SpriteId kScenePicture = 100;  // + type: what the scene shows before
  // Types 0 to 4 stand for the hundred thousands down to the tens; the units have no position.
  // Type 9 is outside that range and must leave its picture alone.
  const std::array<int32_t, 6> types = {0, 1, 2, 3, 4, 9};
  std::vector<Image*> images;
  for (int32_t type : types) {
    GameObject& o = e.createObject("digit", &canvas);
    auto& m = o.addComponent<MeterScript>();
    m.type = type;
    for (SpriteId d = 0; d < 10; ++d) m.sprites[d] = 10 + d;  // picture of digit d
    images.push_back(&o.addComponent<Image>());
  }
  e.runFrame(kFrame);  // the rider's start

  // Expected picture per type 0, 1, 2, 3, 4, 9; kKeep: the scene's stays.
  constexpr SpriteId kKeep = 0;
  constexpr SpriteId _ = kKeep;
  const struct {
    int32_t meter;
    std::array<SpriteId, 6> shown;
  } cases[] = {
      {0, {_, _, _, _, _, _}},       {9, {_, _, _, _, _, _}},         {10, {_, _, _, _, 11, _}},
      {9999, {_, _, 19, 19, 19, _}}, {10000, {_, 11, 10, 10, 10, _}}, {123456, {11, 12, 13, 14, 15, _}},
      {-50, {_, _, _, _, _, _}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.meter);
    // Put back before each case, or a position that should keep its picture would still show the
    // digit of the case before.
    for (size_t i = 0; i < types.size(); ++i) images[i]->sprite = kScenePicture + static_cast<SpriteId>(types[i]);
    rider.meter = c.meter;
    e.runFrame(kFrame);
    for (size_t i = 0; i < types.size(); ++i) {
      const SpriteId want = c.shown[i] == kKeep ? kScenePicture + static_cast<SpriteId>(types[i]) : c.shown[i];
      EXPECT_EQ(images[i]->sprite, want) << "type " << types[i];
    }
  }
}

TEST(SpeedMeterScript, FillsInProportionToSpeedWithoutClamping) {
  Engine e;
  MotobicleScript& rider = addRider(e);
  GameObject& gauge = e.createObject("Gauge");
  Image& image = gauge.addComponent<Image>();
  gauge.addComponent<SpeedMeterScript>().imageSpeed = &image;
  e.runFrame(kFrame);
  rider.speedMax = 240.0f;
  // The fill is speed / speedMax * 0.565: 120 of 240 gives 0.2825. At 360 the ratio is 1.5 and the
  // fill 0.8475, past the full-speed mark.
  for (const auto& [speed, fill] : {std::pair{240.0f, 0.565f}, {0.0f, 0.0f}, {120.0f, 0.2825f}, {360.0f, 0.8475f}}) {
    rider.speed = speed;
    e.runFrame(kFrame);
    EXPECT_FLOAT_EQ(image.fillAmount, fill) << "speed " << speed;
  }
}

TEST(BanhXeScript, TurnsAboutItsOwnXBySpeedTimesTwoDegreesPerSecond) {
  Engine e;
  MotobicleScript& rider = addRider(e);
  GameObject& wheel = e.createObject("wheel", &rider.gameObject());
  wheel.addComponent<BanhXeScript>();
  const glm::quat mounted = eulerToQuat({0, 90, 0});  // its own x is not the world's
  wheel.transform().setLocalRotation(mounted);
  e.runFrame(kFrame);  // the rider's start, at its construction speed
  // Mounted again, so that a turn made in the first frame does not count towards the 30 degrees
  // below.
  wheel.transform().setLocalRotation(mounted);

  rider.speed = 90.0f;
  for (int i = 0; i < 10; ++i) e.runFrame(kFrame);  // 3 degrees a frame
  // The turn is multiplied on the right, which makes it a turn about the wheel's own x; on the
  // left it would be about the parent's x. 90 * 2 / 60 is 3 degrees a frame, 30 after ten frames.
  const glm::quat want = mounted * glm::angleAxis(glm::radians(30.0f), glm::vec3(1, 0, 0));
  // A quaternion and its negative are the same rotation, so the absolute dot product is compared
  // with 1.
  EXPECT_NEAR(std::abs(glm::dot(wheel.transform().localRotation(), want)), 1.0f, 1e-5f);

  rider.speed = 0.0f;
  const glm::quat before = wheel.transform().localRotation();
  e.runFrame(kFrame);
  EXPECT_NEAR(std::abs(glm::dot(wheel.transform().localRotation(), before)), 1.0f, 1e-6f);
}

TEST(SmallRideScripts, TweakerHoldsGravityAndSettingGameSurvivesLoads) {
  Engine e;
  e.registerScene("A", [](Engine& eng) {
    eng.createObject("Gravity").addComponent<PhysicsTweaker>().MyGravity = {0, -30, 2};
    eng.createObject("Settings").addComponent<SettingGame>();
  });
  e.registerScene("B", [](Engine&) {});
  e.loadSceneNow("A");
  // Another gravity is set after the load, so the check below passes only if the tweaker puts its
  // own back during the frame.
  PhysicsBridge::of(e).setGravity({0, -9.81f, 0});
  e.runFrame(kFrame);
  EXPECT_EQ(PhysicsBridge::of(e).gravity(), glm::vec3(0, -30, 2));
  e.loadSceneNow("B");
  EXPECT_NE(e.find("Settings"), nullptr);
  // The tweaker's object goes with its scene, which shows that the load really cleared scene A and
  // that the settings object was kept on purpose.
  EXPECT_EQ(e.find("Gravity"), nullptr);
}

// --- The UI model the dashboard is drawn with --------------------------------

TEST(DigitSprites, SevenSegmentsLitPerDigitWithAnOutline) {
  // Sample points at the middle of segments a..g, in pixels of the 40x64 picture.
  const std::array<std::array<int, 2>, 7> middles = {
      {{20, 8}, {31, 20}, {31, 44}, {20, 55}, {8, 44}, {8, 20}, {20, 32}}};
  // Segments run clockwise from a at the top to f at the upper left, with g in the middle; digit 1
  // is therefore the right side, b and c.
  const std::array<const char*, 10> lit = {"abcdef", "bc",     "abdeg", "abcdg",   "bcfg",
                                           "acdfg",  "acdefg", "abc",   "abcdefg", "abcdfg"};
  for (int d = 0; d < 10; ++d) {
    SCOPED_TRACE(d);
    const RgbaImage img = paintDigit(d);
    ASSERT_EQ(img.width, kDigitWidth);
    ASSERT_EQ(img.height, kDigitHeight);
    // Pixels are stored row by row with four bytes each, red first and alpha last.
    auto at = [&](int x, int y) { return &img.pixels[(static_cast<size_t>(y) * img.width + x) * 4]; };
    for (int s = 0; s < 7; ++s) {
      const bool want =
          std::string_view(lit[static_cast<size_t>(d)]).find(static_cast<char>('a' + s)) != std::string_view::npos;
      const uint8_t* px = at(middles[static_cast<size_t>(s)][0], middles[static_cast<size_t>(s)][1]);
      // Alpha alone cannot tell a lit segment, because the dark outline is opaque too; red must be
      // full as well.
      EXPECT_EQ(px[3] == 255 && px[0] == 255, want) << "segment " << static_cast<char>('a' + s);
    }
    EXPECT_EQ(at(0, 0)[3], 0);  // a clear background
  }
  // Just past a stroke's edge the outline is dark and opaque.
  const RgbaImage one = paintDigit(1);
  // Five pixels left of the middle of segment b, at x 26 and y 20.
  const uint8_t* edge = &one.pixels[(static_cast<size_t>(20) * one.width + 31 - 5) * 4];
  EXPECT_EQ(edge[3], 255);
  EXPECT_LT(edge[0], 40);

  SpriteAtlas atlas;
  const auto ids = makeDigitSprites(atlas);
  EXPECT_EQ(atlas.size(), 10u);
  // The returned ids are indexed by digit, so entry 8 must lead to the picture of an 8.
  EXPECT_EQ(atlas.image(ids[8])->pixels, paintDigit(8).pixels);
}

}  // namespace
}  // namespace vt
