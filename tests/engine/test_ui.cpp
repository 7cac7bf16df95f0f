// The UI model: layout by anchors, the canvas walk into a render list, and
// which button a pointer hits.

#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/render/render_list.h"
#include "platform/render/sprite_atlas.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_button.h"

namespace vt {
namespace {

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

  // The canvas keeps the reference height while the window is at least as
  // wide as the reference shape, and the reference width in a narrower one
  // (4:3, a phone held upright), so the whole 1280x720 layout stays on screen.
  struct Shape {
    glm::vec2 drawable;
    glm::vec2 canvas;  // canvas units
  };
  for (const Shape& shape : {Shape{{1280, 720}, {1280, 720}}, Shape{{1920, 1080}, {1280, 720}},
                             Shape{{2560, 1080}, {720.0f * 2560 / 1080, 720}}, Shape{{1024, 768}, {1280, 960}},
                             Shape{{720, 1280}, {1280, 1280.0f * 1280 / 720}}}) {
    const glm::vec2 drawable = shape.drawable;
    SCOPED_TRACE(testing::Message() << drawable.x << "x" << drawable.y);
    const glm::vec2 size = canvasSize(canvas.getComponent<Canvas>()->settings(), drawable);
    EXPECT_NEAR(size.x, shape.canvas.x, 1e-2f);
    EXPECT_NEAR(size.y, shape.canvas.y, 1e-2f);
    const UiRect g = *uiRectOf(gauge, drawable);
    EXPECT_NEAR(g.x + g.w, size.x - 20.0f, 1e-3f);
    EXPECT_NEAR(g.y + g.h, size.y - 20.0f, 1e-3f);
    EXPECT_NEAR(g.w, 200.0f, 1e-3f);
    const UiRect c = *uiRectOf(counter, drawable);
    EXPECT_NEAR(c.x, 16.0f, 1e-3f);
    EXPECT_NEAR(c.y, 12.0f, 1e-3f);
    const UiRect b = *uiRectOf(bar, drawable);
    EXPECT_NEAR(b.w, size.x - 20.0f, 1e-3f);
    EXPECT_NEAR(b.h, size.y - 20.0f, 1e-3f);
  }
}

// A layout made to work 720 units across keeps that width in a window held
// upright (its texts stay as large as at 1280x720 on a 720-pixel-wide
// window), and its narrow pins, with their texts' scale, stand in while
// the canvas is narrower than they ask.
TEST(UiLayout, ANarrowCanvasKeepsItsLeastWidthAndUsesTheNarrowPins) {
  Engine e;
  GameObject& canvasObject = e.createObject("Canvas");
  canvasObject.addComponent<Canvas>().minimumSize = {720.0f, 720.0f};
  GameObject& title = e.createObject("Title", &canvasObject);
  title.addComponent<RectTransform>().pin({0.5f, 0.0f}, {0.0f, 40.0f}, {900.0f, 100.0f});
  Text& text = title.addComponent<Text>();
  text.text = "VROOMTRAIL";
  text.fontSize = 100.0f;
  title.addComponent<NarrowPin>(900.0f, glm::vec2(0.5f, 0.0f), glm::vec2(0.0f, 120.0f), glm::vec2(680.0f, 100.0f),
                                0.5f);
  struct Shape {
    glm::vec2 drawable;
    glm::vec2 canvas;
    bool narrow;
  };
  for (const Shape& shape : {Shape{{1280, 720}, {1280, 720}, false}, Shape{{960, 720}, {960, 720}, false},
                             Shape{{720, 540}, {960, 720}, false}, Shape{{720, 1280}, {720, 1280}, true},
                             Shape{{1440, 2560}, {720, 1280}, true}, Shape{{2560, 720}, {2560, 720}, false}}) {
    SCOPED_TRACE(testing::Message() << shape.drawable.x << "x" << shape.drawable.y);
    const glm::vec2 size = canvasSize(canvasObject.getComponent<Canvas>()->settings(), shape.drawable);
    EXPECT_NEAR(size.x, shape.canvas.x, 1e-2f);
    EXPECT_NEAR(size.y, shape.canvas.y, 1e-2f);
    const UiRect r = *uiRectOf(title, shape.drawable);
    EXPECT_NEAR(r.w, shape.narrow ? 680.0f : 900.0f, 1e-3f);
    EXPECT_NEAR(r.y, shape.narrow ? 120.0f : 40.0f, 1e-3f);
    EXPECT_NEAR(r.x + r.w / 2, size.x / 2, 1e-3f);
    RenderList list;
    buildUi(e, shape.drawable, list);
    ASSERT_EQ(list.ui.size(), 1u);
    EXPECT_FLOAT_EQ(std::get<UiText>(list.ui[0]).size, shape.narrow ? 50.0f : 100.0f);
  }
}

// A card too wide for an upright window shrinks whole, about its pin: what
// it holds is drawn and hit where it is shown, in a wide window as before.
TEST(UiLayout, ANarrowPinsScaleShrinksTheWholeCardForDrawingAndPointing) {
  Engine e;
  GameObject& canvasObject = e.createObject("Canvas");
  canvasObject.addComponent<Canvas>().minimumSize = {720.0f, 720.0f};
  GameObject& card = e.createObject("Card", &canvasObject);
  card.addComponent<RectTransform>().pin({0.5f, 0.5f}, {0.0f, 0.0f}, {1100.0f, 600.0f});
  card.addComponent<NarrowPin>(900.0f, glm::vec2(0.5f), glm::vec2(0.0f), glm::vec2(1100.0f, 600.0f), 1.0f, 0.5f);
  GameObject& corner = e.createObject("Corner", &card);
  corner.addComponent<RectTransform>().pin({1.0f, 1.0f}, {-20.0f, -20.0f}, {200.0f, 100.0f});
  corner.addComponent<Image>();
  Button& button = corner.addComponent<Button>();

  // Upright (720x1280 units at 1 px each): the card is 550x300 about the
  // centre (360, 640), so the button is 100x50, 10 px in from the card's
  // bottom-right corner (635, 790).
  const glm::vec2 upright{720.0f, 1280.0f};
  EXPECT_EQ(buttonAt(e, upright, {635.0f - 65.0f, 790.0f - 45.0f}), &button);
  EXPECT_EQ(buttonAt(e, upright, {1110.0f - 120.0f, 940.0f - 70.0f}), nullptr);  // where it sits unscaled
  RenderList list;
  buildUi(e, upright, list);
  ASSERT_EQ(list.ui.size(), 1u);
  const UiRect drawn = std::get<UiImage>(list.ui[0]).rect;
  EXPECT_NEAR(drawn.w, 100.0f, 1e-3f);
  EXPECT_NEAR(drawn.x + drawn.w, 625.0f, 1e-3f);
  // Wide, the card is as laid out: no scale.
  EXPECT_EQ(buttonAt(e, {1280.0f, 720.0f}, {1280.0f - 90.0f - 120.0f, 660.0f - 20.0f - 50.0f}), &button);
}

TEST(UiLayout, FirstClearTakesTheFirstPlaceThatCoversNothing) {
  const std::vector<UiRect> places = {{0, 600, 100, 50}, {0, 500, 100, 50}, {0, 400, 100, 50}};
  struct Case {
    std::vector<UiRect> taken;
    float y;
  };
  for (const Case& c : {Case{{}, 600}, Case{{{50, 620, 10, 10}}, 500}, Case{{{0, 520, 200, 100}}, 400},
                        Case{{{0, 0, 200, 700}}, 600},       // nowhere clear: the first
                        Case{{{100, 600, 10, 10}}, 600}}) {  // touching edges do not overlap
    EXPECT_EQ(firstClear(places, c.taken).y, c.y);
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
  SpriteAtlas& atlas = SpriteAtlas::of(e);
  const SpriteId digit = atlas.add(RgbaImage{2, 2, std::vector<uint8_t>(16, 255)});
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

  const glm::vec2 screen(1920, 1080);                   // 1.5 pixels per canvas unit
  EXPECT_EQ(buttonAt(e, screen, {960, 540}), &button);  // through the label, to its button
  EXPECT_EQ(buttonAt(e, screen, {960 + 149, 540 + 74}), &button);
  EXPECT_EQ(buttonAt(e, screen, {960 + 151, 540}), nullptr);
  dim.setActive(true);  // a popup's dimming layer
  EXPECT_EQ(buttonAt(e, screen, {960, 540}), nullptr);
  dim.getComponent<Image>()->raycastTarget = false;
  EXPECT_EQ(buttonAt(e, screen, {960, 540}), &button);
}

}  // namespace
}  // namespace vt
