#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/math.h"
#include "platform/physics_bridge.h"
#include "platform/services.h"
#include "platform/ui.h"
#include "platform/ui_button.h"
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
  constexpr SpriteId kScenePicture = 100;  // + type: what the scene shows before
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
      {0, {_, _, _, _, _, _}},
      {9, {_, _, _, _, _, _}},
      {10, {_, _, _, _, 11, _}},
      {9999, {_, _, 19, 19, 19, _}},
      {10000, {_, 11, 10, 10, 10, _}},
      {123456, {11, 12, 13, 14, 15, _}},
      {-50, {_, _, _, _, _, _}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.meter);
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
  wheel.transform().setLocalRotation(mounted);

  rider.speed = 90.0f;
  for (int i = 0; i < 10; ++i) e.runFrame(kFrame);  // 3 degrees a frame
  const glm::quat want = mounted * glm::angleAxis(glm::radians(30.0f), glm::vec3(1, 0, 0));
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
  e.physics().setGravity({0, -9.81f, 0});
  e.runFrame(kFrame);
  EXPECT_EQ(e.physics().gravity(), glm::vec3(0, -30, 2));
  e.loadSceneNow("B");
  EXPECT_NE(e.find("Settings"), nullptr);
  EXPECT_EQ(e.find("Gravity"), nullptr);
}

// --- The UI model the dashboard is drawn with --------------------------------

TEST(UiLayout, CornerPinnedElementsStayInTheirCornersAtAnyAspect) {
  Engine e;
  GameObject& canvas = e.createObject("Canvas");
  canvas.addComponent<Canvas>();  // 1280x720, keeps the height
  GameObject& gauge = e.createObject("Gauge", &canvas);
  gauge.addComponent<RectTransform>().pin({1, 1}, {-20, -20}, {200, 180});
  GameObject& counter = e.createObject("Counter", &canvas);
  counter.addComponent<RectTransform>().pin({0, 0}, {16, 12}, {300, 64});
  GameObject& bar = e.createObject("Bar", &canvas);
  bar.addComponent<RectTransform>().stretch(10);

  for (const glm::vec2 drawable : {glm::vec2(1280, 720), glm::vec2(1920, 1080), glm::vec2(1024, 768),
                                   glm::vec2(2560, 1080), glm::vec2(720, 1280)}) {
    SCOPED_TRACE(testing::Message() << drawable.x << "x" << drawable.y);
    const float width = 720.0f * drawable.x / drawable.y;  // canvas units
    const UiRect g = *uiRectOf(gauge, drawable);
    EXPECT_NEAR(g.x + g.w, width - 20.0f, 1e-3f);
    EXPECT_NEAR(g.y + g.h, 700.0f, 1e-3f);
    EXPECT_NEAR(g.w, 200.0f, 1e-3f);
    const UiRect c = *uiRectOf(counter, drawable);
    EXPECT_NEAR(c.x, 16.0f, 1e-3f);
    EXPECT_NEAR(c.y, 12.0f, 1e-3f);
    const UiRect b = *uiRectOf(bar, drawable);
    EXPECT_NEAR(b.w, width - 20.0f, 1e-3f);
    EXPECT_NEAR(b.h, 700.0f, 1e-3f);
  }
}

class CountingRegistry final : public TextureRegistry {
 public:
  TextureId registerTexture(const RgbaImage&) override { return 500 + ++registered; }
  void updateTexture(TextureId, const RgbaImage&) override { ++updated; }
  void releaseTexture(TextureId) override {}
  uint32_t registered = 0, updated = 0;
};

TEST(UiRenderList, DrawsInHierarchyOrderWithScaleFillAndUploadedSprites) {
  Engine e;
  SpriteAtlas& atlas = *e.services().sprites;
  const SpriteId digit = atlas.add(paintDigit(7));
  GameObject& canvas = e.createObject("Canvas");
  canvas.addComponent<Canvas>();
  GameObject& panel = e.createObject("Panel", &canvas);
  panel.addComponent<RectTransform>().pin({0.5f, 0.5f}, {0, 0}, {400, 200});
  panel.addComponent<Image>().fillAmount = std::numeric_limits<float>::quiet_NaN();
  panel.transform().setLocalScale({0.5f, 0.5f, 1});  // about its centre, with its children
  GameObject& label = e.createObject("Label", &panel);
  label.addComponent<RectTransform>().pin({0, 0}, {0, 0}, {100, 50});
  label.addComponent<Text>().text = "GO";
  GameObject& later = e.createObject("Later", &canvas);  // a later sibling draws on top
  Image& top = later.addComponent<Image>();
  top.sprite = digit;
  top.fillAmount = 1.7f;
  GameObject& hidden = e.createObject("Hidden", &canvas);
  hidden.addComponent<Image>();
  hidden.setActive(false);

  CountingRegistry registry;
  atlas.upload(registry);
  atlas.upload(registry);  // nothing new the second time
  EXPECT_EQ(registry.registered, 1u);

  RenderList list;
  buildUi(e, {1280, 720}, list);
  ASSERT_EQ(list.ui.size(), 3u);
  const auto& p = std::get<UiImage>(list.ui[0]);
  EXPECT_NEAR(p.rect.x, 640 - 100, 1e-3f);
  EXPECT_NEAR(p.rect.w, 200, 1e-3f);
  EXPECT_EQ(p.fillAmount, 0.0f);
  EXPECT_EQ(p.texture, 0u);
  const auto& t = std::get<UiText>(list.ui[1]);
  EXPECT_EQ(t.text, "GO");
  EXPECT_NEAR(t.rect.x, 540, 1e-3f);  // the panel's corner, scaled with it
  EXPECT_NEAR(t.rect.y, 310, 1e-3f);
  EXPECT_NEAR(t.rect.w, 50, 1e-3f);
  EXPECT_NEAR(t.size, 16, 1e-3f);
  const auto& l = std::get<UiImage>(list.ui[2]);
  EXPECT_EQ(l.texture, 501u);
  EXPECT_EQ(l.fillAmount, 1.0f);
}

TEST(UiHitTest, TheTopmostPointerTargetDecides) {
  Engine e;
  GameObject& canvas = e.createObject("Canvas");
  canvas.addComponent<Canvas>();
  GameObject& play = e.createObject("btPlay", &canvas);
  play.addComponent<RectTransform>().pin({0.5f, 0.5f}, {0, 0}, {200, 100});
  play.addComponent<Image>();
  Button& button = play.addComponent<Button>();
  GameObject& label = e.createObject("Label", &play);
  label.addComponent<Image>();  // fills the button, no button of its own
  GameObject& dim = e.createObject("Dim", &canvas);
  dim.addComponent<RectTransform>().stretch();
  dim.addComponent<Image>().colour = {0, 0, 0, 0.5f};
  dim.setActive(false);

  const glm::vec2 screen(1920, 1080);  // 1.5 pixels per canvas unit
  EXPECT_EQ(buttonAt(e, screen, {960, 540}), &button);  // through the label, to its button
  EXPECT_EQ(buttonAt(e, screen, {960 + 149, 540 + 74}), &button);
  EXPECT_EQ(buttonAt(e, screen, {960 + 151, 540}), nullptr);
  dim.setActive(true);  // a popup's dimming layer
  EXPECT_EQ(buttonAt(e, screen, {960, 540}), nullptr);
  dim.getComponent<Image>()->raycastTarget = false;
  EXPECT_EQ(buttonAt(e, screen, {960, 540}), &button);
}

TEST(DigitSprites, SevenSegmentsLitPerDigitWithAnOutline) {
  // Sample points at the middle of segments a..g, in pixels of the 40x64 picture.
  const std::array<std::array<int, 2>, 7> middles = {
      {{20, 8}, {31, 20}, {31, 44}, {20, 55}, {8, 44}, {8, 20}, {20, 32}}};
  const std::array<const char*, 10> lit = {"abcdef", "bc", "abdeg", "abcdg", "bcfg",
                                           "acdfg", "acdefg", "abc", "abcdefg", "abcdfg"};
  for (int d = 0; d < 10; ++d) {
    SCOPED_TRACE(d);
    const RgbaImage img = paintDigit(d);
    ASSERT_EQ(img.width, kDigitWidth);
    ASSERT_EQ(img.height, kDigitHeight);
    auto at = [&](int x, int y) { return &img.pixels[(static_cast<size_t>(y) * img.width + x) * 4]; };
    for (int s = 0; s < 7; ++s) {
      const bool want = std::string_view(lit[static_cast<size_t>(d)]).find(static_cast<char>('a' + s)) !=
                        std::string_view::npos;
      const uint8_t* px = at(middles[static_cast<size_t>(s)][0], middles[static_cast<size_t>(s)][1]);
      EXPECT_EQ(px[3] == 255 && px[0] == 255, want) << "segment " << static_cast<char>('a' + s);
    }
    EXPECT_EQ(at(0, 0)[3], 0);  // a clear background
  }
  // Just past a stroke's edge the outline is dark and opaque.
  const RgbaImage one = paintDigit(1);
  const uint8_t* edge = &one.pixels[(static_cast<size_t>(20) * one.width + 31 - 5) * 4];
  EXPECT_EQ(edge[3], 255);
  EXPECT_LT(edge[0], 40);

  SpriteAtlas atlas;
  const auto ids = makeDigitSprites(atlas);
  EXPECT_EQ(atlas.size(), 10u);
  EXPECT_EQ(atlas.image(ids[8])->pixels, paintDigit(8).pixels);
}

}  // namespace
}  // namespace vt
