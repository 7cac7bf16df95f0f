/*
 * Puts adverts on screen through simulated networks and checks what the player sees and which
 * input the game still gets. A fixture owns the engine, the networks and the overlay; time moves
 * only when a test runs frames, and clicks go in as hand-built events. What is on screen is read
 * back from the UI elements the overlay draws into a render list, so most cases need no window.
 * The last test does need one: it starts a virtual X server, draws the overlay over a road scene
 * and checks real pixels.
 */
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "gl_libraries.h"
#include "picture.h"
#include "platform/desktop/font_locator.h"
#include "platform/engine/engine.h"
#include "platform/sdl/ad_overlay.h"
#include "platform/sdl/gl_renderer.h"
#include "platform/sdl/sdl_window.h"
#include "platform/services/language_manager.h"
#include "platform/services/simulated_ad_networks.h"
#include "road_scene.h"
#include "xvfb_server.h"

namespace vt {
namespace {

// The fixture's layout, the clicks and the drawing share this size; with another one in any of
// them, clicks would miss the buttons they aim at.
constexpr glm::vec2 kDrawable{1280.0f, 720.0f};
constexpr float kFrame = 1.0f / 60.0f;
// The picture test repeats this colour's red and blue as numbers, so change both together.
const AdCreative kCreative{"NEW RIDE: Comet", "Unlock it in the garage for 3000 coins", {0.2f, 0.6f, 0.95f}};

// The simulated networks with one ad of each kind ready at once, and the
// overlay over them.
struct AdScreen {
  AdScreen() {
    installLocalisation(engine, std::filesystem::path(VT_CONTENT_DIR) / "lang");
    AdSimulationSettings s;
    s.interstitialCloseAfter = 3.0f;
    s.videoSeconds = 15.0f;
    // Only a plain pointer is kept: the fixture neither owns nor frees the networks.
    ads = installSimulatedAds(engine, s).get();
    ads->creative = [] { return kCreative; };
    ads->setReady("A.interstitial", true);
    ads->setReady("A.rewardedVideo", true);
    RewardBasedVideoAd& video = ads->rewardBasedVideo();
    // The callbacks capture this, so a fixture must stay where it was built and not be copied or
    // moved.
    video.onAdRewarded = [this](const std::string&, double) { events.push_back("rewarded"); };
    video.onAdClosed = [this] { events.push_back("closed"); };
    video.onAdLeavingApplication = [this] { events.push_back("left"); };
  }
  // The ad is kept in a member so that it outlives this call while it is on screen; a second call
  // replaces it.
  void showInterstitial() {
    interstitial = ads->createInterstitial("unit");
    interstitial->loadAd({});
    interstitial->show();
  }
  // The same video object is used each time, so the callbacks set in the constructor also hold for
  // a second showing.
  void showVideo() {
    ads->rewardBasedVideo().loadAd({}, "unit");
    ads->rewardBasedVideo().show();
  }
  // Adding 0.5 rounds to the nearest whole frame, so a quotient just under 180 for 3 s still gives
  // 180 frames; a wait of kFrame gives one.
  void run(float seconds) {
    for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i) engine.runFrame(kFrame);
  }
  // Sends a release with no press before it, at the middle of the rectangle. The result says
  // whether the overlay took the event, not whether the ad closed.
  bool release(const UiRect& r) {
    InputEvent up;
    up.type = InputEventType::MouseUp;
    // Event positions are fractions of the window: pixel (640, 360) becomes (0.5, 0.5).
    up.position = glm::vec2(r.x + r.w * 0.5f, r.y + r.h * 0.5f) / kDrawable;  // the canvas is the drawable here
    return overlay.handle(up, kDrawable);
  }
  // Draws into a fresh list on each call, so the texts are those of the present moment and not of
  // an earlier frame.
  std::vector<std::string> texts() {
    RenderList list;
    overlay.draw(list, kDrawable);
    std::vector<std::string> out;
    for (const UiElement& e : list.ui) {
      if (const auto* t = std::get_if<UiText>(&e)) out.push_back(t->text);
    }
    return out;
  }
  // Compares whole strings: "Close in 3" does not match "Close in 30".
  bool showsText(const std::string& text) {
    const std::vector<std::string> all = texts();
    return std::find(all.begin(), all.end(), text) != all.end();
  }

  // Declared first because the overlay is built from it; members are destroyed in reverse, so the
  // engine also goes last.
  Engine engine;
  SimulatedAdNetworks* ads = nullptr;
  std::unique_ptr<InterstitialAd> interstitial;
  AdOverlay overlay{engine};
  std::vector<std::string> events;
  const AdOverlay::Layout layout = AdOverlay::layout(kDrawable);
};

TEST(AdOverlay, AnInterstitialClosesOnlyOnceItsCloseButtonShows) {
  AdScreen s;
  s.run(kFrame);
  s.showInterstitial();
  ASSERT_TRUE(s.overlay.active());
  EXPECT_TRUE(s.showsText(kCreative.headline));
  EXPECT_TRUE(s.showsText("Close in 3"));

  // Before the countdown ends, a click on the button's place and Escape are both taken, yet the ad
  // stays up.
  EXPECT_TRUE(s.release(s.layout.close));
  InputEvent escape;
  escape.type = InputEventType::KeyDown;
  escape.key = Key::Escape;
  EXPECT_TRUE(s.overlay.handle(escape, kDrawable));
  EXPECT_TRUE(s.overlay.active());

  // 3 s are 180 frames, which reaches interstitialCloseAfter, and the countdown gives way to the
  // button.
  s.run(3.0f);
  EXPECT_TRUE(s.showsText("CLOSE  X"));
  EXPECT_TRUE(s.release(s.layout.close));
  EXPECT_FALSE(s.overlay.active());
  // With no ad up the game gets its input again.
  EXPECT_FALSE(s.release(s.layout.close));
}

TEST(AdOverlay, AVideoCanBeSkippedAtOnceAndOnlyAWatchedOneIsRewarded) {
  AdScreen s;
  s.run(kFrame);
  s.showVideo();
  // 60 frames use 1 s of the 15 s video, which leaves the 14 in the text.
  s.run(1.0f);
  EXPECT_TRUE(s.showsText("Reward in 14 s"));
  EXPECT_TRUE(s.release(s.layout.card));  // the advert itself: the player leaves for it
  EXPECT_TRUE(s.release(s.layout.close));
  // One more frame before comparing, so it does not matter whether the callbacks come at once or
  // on the next frame.
  s.run(kFrame);
  // The whole list is compared, so a "rewarded" after a skipped video would fail here too.
  EXPECT_EQ(s.events, (std::vector<std::string>{"left", "closed"}));

  s.events.clear();
  s.showVideo();
  s.run(15.0f);
  EXPECT_TRUE(s.showsText("Reward earned"));
  InputEvent back;
  back.type = InputEventType::GamepadButtonDown;
  back.button = GamepadButton::B;
  EXPECT_TRUE(s.overlay.handle(back, kDrawable));
  s.run(kFrame);
  EXPECT_EQ(s.events, (std::vector<std::string>{"rewarded", "closed"}));
}

// Network B's default placement is the full-screen ad when network A has
// none: a video that pays nothing, and says so by saying nothing of a reward.
TEST(AdOverlay, AVideoShownAsTheFullScreenAdNeverSpeaksOfAReward) {
  AdScreen s;
  // The fixture readies only network A's ads, so B's placement is made ready here.
  s.ads->initialize("game", true);
  s.ads->setReady("B.default", true);
  s.run(kFrame);
  ASSERT_TRUE(s.ads->isReady());
  s.ads->show();
  ASSERT_TRUE(s.overlay.active());
  // The waits add up: the texts are read at 1 s, in mid-video, and at 16 s, past its end.
  for (const float wait : {1.0f, 15.0f}) {
    s.run(wait);
    for (const std::string& text : s.texts()) {
      EXPECT_EQ(text.find("Reward"), std::string::npos) << text;
    }
  }
  EXPECT_TRUE(s.showsText("CLOSE  X"));
}

// The yellow AD tag on a yellow advert still stands out: a dark rim lies
// round it, just under it in the drawing order.
TEST(AdOverlay, TheAdTagReadsOnAnAdvertOfItsOwnColour) {
  AdScreen s;
  s.ads->creative = [] { return AdCreative{"NEW ROAD: Sun", "for 10 coins", {1.0f, 0.85f, 0.2f}}; };
  s.run(kFrame);
  s.showInterstitial();
  RenderList list;
  s.overlay.draw(list, kDrawable);
  const UiRect tag = s.layout.tag;
  // The list's size stands for "not found". The tag is known by its exact place and width, and
  // something must come before it, as the rim is looked for there.
  size_t at = list.ui.size();
  for (size_t i = 0; i < list.ui.size(); ++i) {
    const auto* image = std::get_if<UiImage>(&list.ui[i]);
    if (image && image->rect.x == tag.x && image->rect.y == tag.y && image->rect.w == tag.w) at = i;
  }
  ASSERT_LT(at, list.ui.size());
  ASSERT_GT(at, 0u);
  const auto* rim = std::get_if<UiImage>(&list.ui[at - 1]);
  ASSERT_NE(rim, nullptr);
  // The rim must reach past the tag on both sides, and its three channels together stay under 0.5
  // of a possible 3; the advert's yellow adds up to 2.05.
  EXPECT_LT(rim->rect.x, tag.x);
  EXPECT_GT(rim->rect.x + rim->rect.w, tag.x + tag.w);
  EXPECT_LT(rim->colour.r + rim->colour.g + rim->colour.b, 0.5f);
}

TEST(AdOverlay, TheGameUnderAnAdHearsOnlyReleases) {
  AdScreen s;
  s.run(kFrame);
  s.showInterstitial();
  for (InputEventType type : {InputEventType::KeyDown, InputEventType::MouseDown, InputEventType::FingerDown,
                              InputEventType::MouseMove, InputEventType::GamepadButtonDown}) {
    InputEvent e;
    e.type = type;
    e.key = Key::Space;
    // Taken by the overlay and not a release: that pair of answers is what keeps a press from the
    // game.
    EXPECT_TRUE(s.overlay.handle(e, kDrawable));
    EXPECT_FALSE(isRelease(e));
  }
  InputEvent up;
  up.type = InputEventType::KeyUp;
  EXPECT_TRUE(isRelease(up));
  InputEvent quit;
  quit.type = InputEventType::Quit;
  // Quit is left alone even with an ad up, so the program can still be closed.
  EXPECT_FALSE(s.overlay.handle(quit, kDrawable));
}

TEST(AdOverlayPicture, AnAdCoversTheRideWithItsAdvert) {
  // SDL reads these when its subsystems start, so they must be set before the window is made.
  setenv("SDL_VIDEODRIVER", "x11", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  desktop_test::XvfbServer server;
  const std::string failure = server.start(1280, 720);
  ASSERT_TRUE(failure.empty()) << failure;
  // The renderer needs the window's GL context, so the window comes first.
  auto window = std::make_unique<SdlWindow>();
  auto renderer = std::make_unique<GlRenderer>(locateFonts());
  desktop_test::pinLoadedLibraries();

  AdScreen s;
  s.run(kFrame);
  s.showVideo();
  s.run(5.0f);
  RenderList list = desktop_test::makeRoadScene(0.0f);
  const glm::vec2 drawable(window->drawableSize());
  // The overlay adds its elements after the road scene's own, which puts the advert on top.
  s.overlay.draw(list, drawable);
  window->pollEvents();
  renderer->render(list, window->drawableSize());
  // Read before the swap, after which the back buffer's content is undefined.
  const RgbaImage frame = renderer->readFrame();
  const std::string path = "/tmp/vroomtrail_ad_overlay.png";
  ASSERT_TRUE(renderer->saveScreenshotPng(path));
  std::cout << "screenshot " << path << "\n";
  window->swap();

  // The advert's band in its colour, the dark backdrop round the card, and
  // writing on both.
  const float scale = canvasScale(list.canvas, drawable);
  // The layout is in canvas units; multiplying by scale gives the pixels of the frame.
  const AdOverlay::Layout l = AdOverlay::layout(canvasSize(list.canvas, drawable));
  const glm::ivec3 band = desktop_test::pixel(frame, static_cast<int>((l.band.x + 30.0f) * scale),
                                              static_cast<int>((l.band.y + l.band.h - 10.0f) * scale));
  // Red 0.2 is 51 of 255, so 11 to 91 passes; blue 0.95 is about 242, so 203 and up passes.
  EXPECT_NEAR(band.x, 0.2 * 255, 40);
  EXPECT_NEAR(band.z, 0.95 * 255, 40);
  const glm::ivec3 backdrop = desktop_test::pixel(frame, 10, static_cast<int>(drawable.y) - 10);
  EXPECT_LT(backdrop.x + backdrop.y + backdrop.z, 60);
  EXPECT_GT(desktop_test::distinctColours(frame), 20u);
  // The renderer goes while the window's GL context still exists, and the window before the X
  // server.
  renderer.reset();
  window.reset();
}

}  // namespace
}  // namespace vt
