#include "gl_libraries.h"
#include "picture.h"
#include "platform/desktop/font_locator.h"
#include "platform/sdl/gl_renderer.h"
#include "platform/sdl/sdl_window.h"
#include "road_scene.h"
#include "xvfb_server.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include <cstdlib>
#include <iostream>
#include <memory>

// libdbus, which SDL's video start-up opens, keeps a buffer for the life of
// the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

namespace vt {
namespace {

using desktop_test::makeRoadScene;
using desktop_test::pinLoadedLibraries;
using desktop_test::pixel;

// True when no channel differs by more than the tolerance: with the default of 24, {231, 20, 0} is
// near pure red, and {230, 20, 0} is not, being 25 short in red. The margin absorbs blending and
// rounding.
bool near(glm::ivec3 a, glm::ivec3 b, int tolerance = 24) {
  const glm::ivec3 d = glm::abs(a - b);
  return d.x <= tolerance && d.y <= tolerance && d.z <= tolerance;
}

// One X server, window and renderer for the whole suite.
class DesktopTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    server_ = std::make_unique<desktop_test::XvfbServer>();
    failure_ = server_->start(1280, 720);
    if (!failure_.empty()) return;
    try {
      window_ = std::make_unique<SdlWindow>();
      renderer_ = std::make_unique<GlRenderer>(locateFonts());
      pinLoadedLibraries();
      std::cout << window_->describeContext() << ", GPU " << renderer_->gpuName() << ", font " << renderer_->fontPath()
                << "\n";
    } catch (const std::exception& e) {
      failure_ = e.what();
    }
  }
  static void TearDownTestSuite() {
    renderer_.reset();
    window_.reset();
    server_.reset();
  }
  void SetUp() override { ASSERT_TRUE(failure_.empty()) << failure_; }

  // Draws one whole frame and returns its pixels. The read-back comes before the swap because GL
  // leaves the back buffer undefined after one. Polling on every call keeps the window's events
  // from piling up over many frames.
  static RgbaImage draw(const RenderList& list) {
    window_->pollEvents();
    renderer_->render(list, window_->drawableSize());
    RgbaImage frame = renderer_->readFrame();
    window_->swap();
    return frame;
  }

  static inline std::unique_ptr<desktop_test::XvfbServer> server_;
  static inline std::unique_ptr<SdlWindow> window_;
  static inline std::unique_ptr<GlRenderer> renderer_;
  // Empty after a good start; otherwise the X server's message or the text of the exception.
  static inline std::string failure_;
};

TEST_F(DesktopTest, RoadSceneScreenshotShowsSkyRoadAndScore) {
  const TextureId gauge = renderer_->registerTexture(desktop_test::makeGaugeImage(128));
  draw(makeRoadScene(0, 6, gauge));  // the first frame pays for shader and text set-up
  const RenderList scene = makeRoadScene(0, 6, gauge);
  // Done step by step instead of through draw, because the screenshot has to be taken between the
  // rendering and the swap.
  renderer_->render(scene, window_->drawableSize());
  const RenderStats stats = renderer_->stats();
  const std::string path = ::testing::TempDir() + "vroomtrail_road_scene.png";
  ASSERT_TRUE(renderer_->saveScreenshotPng(path));
  window_->swap();
  std::cout << "screenshot " << path << ": " << stats.meshInstances << " instances, " << stats.drawCalls
            << " draw calls, " << stats.triangles << " triangles, " << stats.cpuMilliseconds << " ms CPU\n";

  const RgbaImage img = desktop_test::loadPng(path);
  ASSERT_FALSE(img.pixels.empty()) << "cannot read back " << path;
  const int w = img.width, h = img.height;
  ASSERT_EQ(glm::ivec2(w, h), window_->drawableSize());

  EXPECT_GT(desktop_test::distinctColours(img), 200u) << "a flat or nearly blank picture";

  // The sky is at the top: a PNG written without flipping GL's rows would put it at the bottom.
  const glm::ivec3 top = pixel(img, w / 2, 2);
  EXPECT_GT(top.z, 150);
  // Blue must lead red by more than 40, so a white or light grey top fails although its blue is
  // above 150.
  EXPECT_GT(top.z, top.x + 40) << "top row is not sky blue";

  int grey = 0;
  for (int y = h / 2; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const glm::ivec3 p = pixel(img, x, y);
      const int lo = std::min({p.x, p.y, p.z}), hi = std::max({p.x, p.y, p.z});
      // Road grey has channels within 27 of each other, all from 61 to 169: {100, 105, 110}
      // counts, while {60, 120, 50} is too colourful and white too bright.
      if (hi - lo < 28 && lo > 60 && hi < 170) ++grey;
    }
  }
  // At 1280 by 720 the lower half has 460800 pixels, so more than 76800 of them must be grey.
  EXPECT_GT(grey, w * (h / 2) / 6) << "little road grey in the lower half";

  // The score's area, x 94 to 274 and y 20 to 84, is in canvas units; the scale turns it into
  // pixels, so the check follows the window's size.
  const float scale = canvasScale(scene.canvas, glm::vec2(w, h));
  int white = 0;
  for (int y = static_cast<int>(20 * scale); y < static_cast<int>(84 * scale); ++y) {
    for (int x = static_cast<int>(94 * scale); x < static_cast<int>(274 * scale); ++x) {
      if (near(pixel(img, x, y), {255, 255, 255}, 20)) ++white;
    }
  }
  EXPECT_GT(white, 150) << "the score text is missing";
}

// A picture (a garage preview) may be drawn at any moment, also between a
// frame and its read-back: it has a buffer of its own.
TEST_F(DesktopTest, APictureIsDrawnApartFromTheWindowsFrame) {
  draw(makeRoadScene(0, 6));
  // Left unswapped until both read-backs are done: before and after show the same frame, with
  // renderPicture as the only drawing between them.
  renderer_->render(makeRoadScene(0, 6), window_->drawableSize());
  const RgbaImage before = renderer_->readFrame();
  RenderList dark = makeRoadScene(0, 0);
  // Black fog makes the picture differ from the window's scene, so any of it spilling into the
  // frame would show in the comparison.
  dark.environment.fogColour = glm::vec3(0.0f);
  const RgbaImage picture = renderer_->renderPicture(dark, {320, 180});
  const RgbaImage after = renderer_->readFrame();
  window_->swap();
  ASSERT_EQ(glm::ivec2(picture.width, picture.height), glm::ivec2(320, 180));
  EXPECT_GT(desktop_test::distinctColours(picture), 50u) << "the picture holds a drawn scene";
  EXPECT_EQ(after.pixels, before.pixels) << "the frame in the window changed";
}

TEST_F(DesktopTest, DrawCallsDoNotGrowWithTheNumberOfCoins) {
  draw(makeRoadScene(0, 6));
  const RenderStats few = renderer_->stats();
  draw(makeRoadScene(0, 180));
  const RenderStats many = renderer_->stats();
  // With 6 coins or 180 the calls must be equal, which holds only if coins are drawn together. The
  // triangle count proves that the extra coins were in fact drawn.
  EXPECT_EQ(few.drawCalls, many.drawCalls);
  EXPECT_GT(many.triangles, few.triangles);
  EXPECT_LE(few.drawCalls, 16);
}

// Far along the road the same scene must look the same: what reaches the GPU
// is relative to the camera, so large coordinates lose no precision there.
TEST_F(DesktopTest, FarAlongTheRoadDrawsTheSamePicture) {
  const RgbaImage near0 = draw(makeRoadScene(0));
  // Near 65536 neighbouring floats lie 1/128 apart, coarse enough to shift edges if world
  // positions went to the GPU as they are.
  const RgbaImage far = draw(makeRoadScene(65536));
  ASSERT_EQ(near0.pixels.size(), far.pixels.size());
  size_t differing = 0;
  for (size_t i = 0; i < near0.pixels.size(); i += 4) {
    for (size_t c = 0; c < 3; ++c) {
      // The bytes are promoted to int before the subtraction, so the difference can be negative
      // and abs works as meant. Leaving the inner loop counts a pixel once, however many of its
      // channels differ.
      if (std::abs(near0.pixels[i + c] - far.pixels[i + c]) > 3) {
        ++differing;
        break;
      }
    }
  }
  // Fewer than one pixel in a thousand may differ: of the 921600 at 1280 by 720, at most 920.
  EXPECT_LT(differing, near0.pixels.size() / 4 / 1000);
}

// The sky fills only what no opaque mesh covers, a nearer mesh hides a
// farther one whatever their order in the list, and glass blends over the sky.
TEST_F(DesktopTest, MeshesHideTheSkyAndEachOtherAndGlassBlendsOverIt) {
  RenderList list;
  list.environment.skyTop = list.environment.skyHorizon = {0, 0, 1};
  list.environment.sunColour = list.environment.ambient = {0, 0, 0};
  list.environment.fogStart = 1000;
  list.environment.fogEnd = 2000;
  // Unlit, so each shows its own colour (emissive 1).
  auto box = [&](glm::vec3 at, float size, glm::vec4 colour) {
    list.meshes.push_back({MeshKind::Box, glm::scale(glm::translate(glm::mat4(1), at), glm::vec3(size)), colour, 1});
  };
  box({-6, 0, 20}, 6, {1, 0, 0, 1});
  box({-3, 0, 10}, 1, {0, 1, 0, 1});
  box({3, 0, 10}, 1, {1, 1, 1, 0.5f});
  box({-3, 0, 30}, 1, {1, 1, 0, 1});  // behind the red one
  const RgbaImage img = draw(list);
  auto at = [&](float fx, float fy) {
    return pixel(img, static_cast<int>(fx * static_cast<float>(img.width)),
                 static_cast<int>(fy * static_cast<float>(img.height)));
  };
  EXPECT_TRUE(near(at(0.5f, 0.1f), {0, 0, 255})) << "sky";
  EXPECT_TRUE(near(at(0.354f, 0.5f), {0, 255, 0})) << "the near box in front of the far one";
  EXPECT_TRUE(near(at(0.28f, 0.5f), {255, 0, 0})) << "the far box around it, hiding the farthest";
  EXPECT_TRUE(near(at(0.646f, 0.5f), {128, 128, 255})) << "half-clear glass over the sky";
}

// Translucent silhouettes blend once where they overlap, as one shape, where
// plain glass blends once per surface; what an opaque mesh covers of them
// stays hidden.
TEST_F(DesktopTest, SilhouettesBlendAsOneShapeOverTheSceneAndHideBehindOpaqueMeshes) {
  struct Case {
    bool silhouette;
    glm::ivec3 overlap;  // white at half over the sky, once or twice
  };
  for (const Case c : {Case{true, {128, 128, 255}}, Case{false, {191, 191, 255}}}) {
    SCOPED_TRACE(c.silhouette ? "silhouettes" : "glass");
    RenderList list;
    list.environment.skyTop = list.environment.skyHorizon = {0, 0, 1};
    list.environment.sunColour = list.environment.ambient = {0, 0, 0};
    list.environment.fogStart = 1000;
    list.environment.fogEnd = 2000;
    auto box = [&](glm::vec3 at, float size, glm::vec4 colour, bool silhouette) {
      list.meshes.push_back(
          {MeshKind::Box, glm::scale(glm::translate(glm::mat4(1), at), glm::vec3(size)), colour, 1, silhouette});
    };
    box({0, 0, 10}, 1, {1, 1, 1, 0.5f}, c.silhouette);  // in front of the next one
    box({0, 0, 20}, 6, {1, 1, 1, 0.5f}, c.silhouette);
    box({3, 0, 10}, 1, {0, 1, 0, 1}, false);
    box({3, 0, 20}, 3, {1, 1, 1, 0.5f}, c.silhouette);  // behind the green one
    const RgbaImage img = draw(list);
    auto at = [&](float fx, float fy) {
      return pixel(img, static_cast<int>(fx * static_cast<float>(img.width)),
                   static_cast<int>(fy * static_cast<float>(img.height)));
    };
    EXPECT_TRUE(near(at(0.5f, 0.5f), c.overlap, 8)) << "where the two overlap";
    EXPECT_TRUE(near(at(0.45f, 0.42f), {128, 128, 255}, 8)) << "the far one alone";
    EXPECT_TRUE(near(at(0.646f, 0.5f), {0, 255, 0}, 8)) << "the green box in front";
  }
}

// Meshes are lit by a program made for their count of lights, up to a few,
// and by one that takes any count beyond: the same lights look the same in
// each. Lights that reach nothing on screen change nothing.
TEST_F(DesktopTest, ALightLooksTheSameWhicheverCountOfLightsItIsDrawnWith) {
  RenderList lit = desktop_test::makeRoadScene(0);
  lit.lights.push_back({{-3, 1, 12}, {0.3f, 0.5f, 1}, 8, 1.5f});
  const RgbaImage two = draw(lit);
  RenderList more = lit;
  // These stand some 900 units off to the sides, so they raise the count of lights without
  // lighting anything in view.
  for (float x : {-900.0f, 900.0f, 950.0f}) more.lights.push_back({{x, 1, 20}, {1, 0, 0}, 5, 1});
  const RgbaImage five = draw(more);
  RenderList none = lit;
  none.lights.clear();
  ASSERT_EQ(two.pixels.size(), five.pixels.size());
  // Compared exactly, with no tolerance: a change in the count must not alter a single byte.
  EXPECT_EQ(two.pixels, five.pixels);
  // Guards the check above, which would also pass if neither picture were lit at all.
  EXPECT_NE(two.pixels, draw(none).pixels) << "the lights lit nothing";
}

TEST_F(DesktopTest, UiImagesFillTextureAlignAndStackInOrder) {
  RenderList list;
  list.environment.skyTop = list.environment.skyHorizon = {0, 0, 0};
  list.environment.sunColour = {0, 0, 0};
  const RgbaImage magenta{2, 2, std::vector<std::uint8_t>(16, 255)};
  RgbaImage tinted = magenta;
  for (size_t i = 1; i < tinted.pixels.size(); i += 4) tinted.pixels[i] = 0;  // no green: magenta
  const TextureId sprite = renderer_->registerTexture(tinted);

  auto image = [](UiRect r, glm::vec4 colour, TextureId tex = 0, float fill = 1,
                  FillMethod m = FillMethod::Horizontal) {
    UiImage i;
    i.rect = r;
    i.colour = colour;
    i.texture = tex;
    i.fillAmount = fill;
    i.fillMethod = m;
    return i;
  };
  const glm::vec4 white(1);
  list.ui.push_back(image({100, 100, 80, 80}, white, sprite));
  list.ui.push_back(image({300, 100, 200, 40}, white, 0, 0.5f));
  list.ui.push_back(image({600, 100, 100, 100}, white, 0, 0.25f, FillMethod::Radial360));
  list.ui.push_back(image({800, 100, 100, 100}, {1, 0, 0, 1}));
  list.ui.push_back(image({850, 100, 100, 100}, {0, 0, 1, 1}));
  UiText label;
  label.rect = {1000, 300, 240, 80};
  label.text = "88";
  label.size = 48;
  label.alignment = TextAlign::MiddleRight;
  list.ui.push_back(label);

  RgbaImage img = draw(list);
  const float s = canvasScale(list.canvas, glm::vec2(img.width, img.height));
  auto at = [&](float x, float y) { return pixel(img, static_cast<int>(x * s), static_cast<int>(y * s)); };
  const glm::ivec3 black(0), whiteRgb(255), magentaRgb(255, 0, 255);
  EXPECT_TRUE(near(at(140, 140), magentaRgb)) << "run-time texture";
  EXPECT_TRUE(near(at(340, 120), whiteRgb)) << "filled half";
  EXPECT_TRUE(near(at(460, 120), black)) << "unfilled half";
  EXPECT_TRUE(near(at(675, 125), whiteRgb)) << "first quarter of the dial, from twelve o'clock";
  EXPECT_TRUE(near(at(675, 175), black)) << "dial beyond three o'clock";
  EXPECT_TRUE(near(at(625, 125), black)) << "dial before twelve o'clock";
  EXPECT_TRUE(near(at(875, 150), {0, 0, 255})) << "later images draw on top";
  EXPECT_TRUE(near(at(825, 150), {255, 0, 0}));

  int leftInk = 0, rightInk = 0;
  for (float y = 300; y < 380; y += 1) {
    for (float x = 1000; x < 1240; x += 1) {
      if (at(x, y).x > 128) ++(x < 1120 ? leftInk : rightInk);
    }
  }
  EXPECT_EQ(leftInk, 0) << "right-aligned text reaches the left half";
  EXPECT_GT(rightInk, 100) << "no text drawn";

  renderer_->updateTexture(sprite, magenta);  // now all white
  img = draw(list);
  EXPECT_TRUE(near(at(140, 140), whiteRgb)) << "updated texture";
  renderer_->releaseTexture(sprite);
}

// Events pushed into SDL's queue come out as our own, in order: fingers get
// small ids that are reused once lifted, touch-made mouse events are dropped
// (the fingers already report the touch), positions are normalised.
TEST_F(DesktopTest, WindowTranslatesSdlEvents) {
  window_->pollEvents();
  const glm::ivec2 size = window_->windowSize();
  auto push = [](SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); };
  auto finger = [&](Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    push(e);
  };
  finger(SDL_FINGERDOWN, 1000, 0.25f, 0.5f);
  finger(SDL_FINGERDOWN, 2000, 0.75f, 0.5f);
  finger(SDL_FINGERUP, 1000, 0.25f, 0.5f);
  finger(SDL_FINGERDOWN, 3000, 0.5f, 0.9f);
  SDL_Event touchClick{};
  touchClick.type = SDL_MOUSEBUTTONDOWN;
  touchClick.button.which = SDL_TOUCH_MOUSEID;
  touchClick.button.button = SDL_BUTTON_LEFT;
  push(touchClick);
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.x = size.x / 2;
  move.motion.y = size.y / 4;
  push(move);
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.scancode = SDL_SCANCODE_A;
  push(key);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  push(quit);

  std::vector<InputEvent> got;
  for (const InputEvent& e : window_->pollEvents()) {
    switch (e.type) {
      case InputEventType::FingerDown:
      case InputEventType::FingerUp:
      case InputEventType::FingerMove:
      case InputEventType::MouseDown:
      case InputEventType::MouseUp:
      case InputEventType::MouseMove:
      case InputEventType::KeyDown:
      case InputEventType::Quit: got.push_back(e); break;
      default: break;  // the X server's own window events
    }
  }
  ASSERT_EQ(got.size(), 7u);
  const struct {
    InputEventType type;
    int finger;
    glm::vec2 position;
  } expected[] = {
      {InputEventType::FingerDown, 0, {0.25f, 0.5f}}, {InputEventType::FingerDown, 1, {0.75f, 0.5f}},
      {InputEventType::FingerUp, 0, {0.25f, 0.5f}},   {InputEventType::FingerDown, 0, {0.5f, 0.9f}},
      {InputEventType::MouseMove, 0, {0.5f, 0.25f}},
  };
  for (size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(got[i].type, expected[i].type) << i;
    EXPECT_EQ(got[i].fingerId, expected[i].finger) << i;
    EXPECT_NEAR(got[i].position.x, expected[i].position.x, 1e-3f) << i;
    EXPECT_NEAR(got[i].position.y, expected[i].position.y, 1e-3f) << i;
  }
  EXPECT_EQ(got[5].type, InputEventType::KeyDown);
  EXPECT_EQ(got[5].key, Key::A);
  EXPECT_EQ(got[6].type, InputEventType::Quit);
}

}  // namespace
}  // namespace vt
