// Popups over the current scene's canvas: where copies go, their dimming
// layers, closing, and the rate popup's two actions.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/build_settings.h"
#include "core/constant.h"
#include "platform/engine/engine.h"
#include "platform/headless/recording_analytics.h"
#include "platform/headless/recording_link_opener.h"
#include "platform/render/sprite_atlas.h"
#include "platform/services/services.h"
#include "platform/storage/preference_store.h"
#include "platform/ui/animator.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_focus.h"
#include "scenes/popup_prefabs.h"
#include "screens/popup.h"
#include "screens/popup_opener.h"
#include "services/analytics_manager.h"

namespace vt {
namespace {

// Two small scenes with the same canvas layout and one popup opener that outlives them let the
// tests open copies of a made-up rate popup and look at what lands on the canvas. Opening adds a
// dimming layer and then the popup as the canvas's last children; closing marks both for
// destruction, and the next frame removes them. The tests mostly compare the list of child names,
// which shows both presence and order. Many need a frame after closing, and several settle first
// so that the popup has played in.
constexpr float kFrame = 1.0f / 60.0f;
const glm::vec2 kScreen{1280, 720};

// The size and dim colour come back as figures in the tests below, and the button names are what
// they search for.
PopupTemplate rateLook() {
  PopupTemplate t;
  t.name = "PopupRate";
  t.title = {"popup_rate_title", "RATE"};
  t.text = {"popup_rate_text", "Rate us"};
  t.size = {500, 300};
  t.dim = {0.2f, 0.4f, 0.6f, 0.5f};
  t.buttons = {{"Rate", {"action_rate", "RATE"}, glm::vec3(0.2f)},
               {"DontShowAgain", {"popup_never", "NEVER"}, glm::vec3(0.3f)},
               {"Close", {"popup_later", "LATER"}, glm::vec3(0.4f)}};
  return t;
}

struct Popups : testing::Test {
  Engine e;
  GameObject* opener = nullptr;
  Popups() {
    for (const char* scene : {"First", "Second"}) {
      e.registerScene(scene, [](Engine& en) {
        GameObject& canvas = en.createObject("Canvas");
        canvas.addComponent<Canvas>();
        GameObject& hud = en.createObject("Hud", &canvas);
        // The Hud fills the canvas and is a button, so any point left uncovered hits it. That is
        // what gives a null result from buttonAt its meaning: a layer took the point.
        hud.addComponent<RectTransform>().stretch();
        hud.addComponent<Image>();
        hud.addComponent<Button>();
      });
    }
    e.loadSceneNow("First");
    // Made outside the canvas and kept across loads, so the opener stays while the canvas it holds
    // goes away with its scene.
    opener = &e.createObject("Openers");
    e.keepAcrossLoads(*opener);
    opener->addComponent<PopupOpener>().popupTemplate = makePopupPrefab(rateLook());
    e.runFrame(kFrame);  // the opener starts: it holds the first scene's canvas
  }
  PopupOpener& open() { return *opener->getComponent<PopupOpener>(); }
  GameObject& canvas() { return *e.find("Canvas"); }
  // Lists the children in order, leaving out those already marked for destruction, so a closed
  // popup disappears from the list before the frame that removes it.
  std::vector<std::string> onCanvas() {
    std::vector<std::string> names;
    for (const Transform* c : canvas().transform().children()) {
      if (!c->gameObject().destroyPending()) names.push_back(c->gameObject().name());
    }
    return names;
  }
  // Takes the last child, which is the popup because its layer is added before it. It needs an
  // open popup: with just the Hud on the canvas there is no Popup component to return. It does not
  // skip a popup that is being closed, so run a frame after Close first.
  Popup& newest() { return *canvas().transform().children().back()->gameObject().getComponent<Popup>(); }
  void settle() {
    // Twenty frames are a third of a second, enough for the popup to play in even when the time
    // scale is 0.
    for (int i = 0; i < 20; ++i) e.runFrame(kFrame);
  }
};

TEST_F(Popups, AnOpenerThatOutlivedItsSceneOpensOnTheCurrentCanvas) {
  const Canvas* first = open().m_canvas.get();
  ASSERT_NE(first, nullptr);
  e.loadSceneNow("Second");
  // The first canvas was destroyed with its scene, so the reference reads as empty and OpenPopup
  // has to find the new one.
  EXPECT_FALSE(open().m_canvas);
  open().OpenPopup();
  EXPECT_EQ(onCanvas(), (std::vector<std::string>{"Hud", "PopupBackground", "PopupRate"}));
  EXPECT_EQ(open().m_canvas->gameObject().name(), "Canvas");
  settle();
  EXPECT_TRUE(uiRectOf(*e.find("PopupRate"), kScreen));  // shown
}

TEST_F(Popups, AtScaleZeroPointFourThePopupShrinksAndItsLayerStillCoversTheCanvas) {
  e.setTimeScale(0.0f);  // the garage or a tutorial may hold the game: the popup plays in all the same
  open().OpenPopup(0.4f);
  settle();
  const UiRect popup = *uiRectOf(*e.find("PopupRate"), kScreen);
  // The template's 500 by 300 times 0.4 gives 200 by 120.
  EXPECT_NEAR(popup.w, 200.0f, 1e-3f);
  EXPECT_NEAR(popup.h, 120.0f, 1e-3f);
  const GameObject& layer = *e.find("PopupBackground");
  const UiRect all = *uiRectOf(layer, kScreen);
  EXPECT_NEAR(all.x, 0.0f, 1e-3f);
  EXPECT_NEAR(all.w, 1280.0f, 1e-3f);
  EXPECT_NEAR(all.h, 720.0f, 1e-3f);
  // The scale passed to OpenPopup applies to the popup alone; a layer scaled with it would leave
  // the edges of the screen uncovered.
  EXPECT_EQ(layer.transform().localScale(), glm::vec3(1.0f));
  const Image& image = *layer.getComponent<Image>();
  EXPECT_EQ(image.colour, glm::vec4(1.0f));
  // The dim colour is in the picture itself, under a white tint: 0.2, 0.4 and 0.6 times 255 are
  // 51, 102 and 153, and 0.5 times 255 is 127.5, rounded up to 128.
  EXPECT_EQ(SpriteAtlas::of(e).image(image.sprite)->pixels, (std::vector<uint8_t>{51, 102, 153, 128}));
  // The layer takes the clicks meant for the screen under it.
  EXPECT_EQ(buttonAt(e, kScreen, {20, 20}), nullptr);
  // The popup is 120 high around the centre at 360, so its edge lies at 420 and this point is 20
  // inside it. Halfway across, it meets the middle one of the three buttons.
  EXPECT_EQ(buttonAt(e, kScreen, {640, 360 + 60 - 20})->gameObject().name(), "DontShowAgain");
}

TEST_F(Popups, TwoStackedPopupsEachCloseWithTheirOwnLayer) {
  // Counted before anything opens, so the check below can expect one picture for each popup still
  // open.
  const size_t pictures = SpriteAtlas::of(e).size();
  open().OpenPopup();
  Popup& first = newest();
  open().OpenPopup();
  Popup& second = newest();
  EXPECT_EQ(onCanvas(),
            (std::vector<std::string>{"Hud", "PopupBackground", "PopupRate", "PopupBackground", "PopupRate"}));
  second.Close();
  EXPECT_EQ(onCanvas(), (std::vector<std::string>{"Hud", "PopupBackground", "PopupRate"}));  // at once
  e.runFrame(kFrame);
  EXPECT_EQ(&newest(), &first);
  EXPECT_EQ(SpriteAtlas::of(e).size(), pictures + 1);  // the closed one's picture went with it
  settle();
  EXPECT_EQ(buttonAt(e, kScreen, {20, 20}), nullptr);  // the first's layer still dims the screen
}

TEST_F(Popups, BackClosesTheNewestPopupFirst) {
  open().OpenPopup();
  open().OpenPopup();
  EXPECT_TRUE(UiFocus::of(e).command(e, kScreen, MenuCommand::Back));
  e.runFrame(kFrame);
  // Five children have become three: the Hud and the older popup with its layer.
  EXPECT_EQ(onCanvas().size(), 3u);
  EXPECT_TRUE(UiFocus::of(e).command(e, kScreen, MenuCommand::Back));
  e.runFrame(kFrame);
  EXPECT_EQ(onCanvas(), std::vector<std::string>{"Hud"});
}

TEST_F(Popups, CloseRequestsTheCloseStateOnlyFromOpen) {
  const struct {
    const char* before;
    const char* after;
  } cases[] = {{"Open", "Close"}, {"Idle", "Idle"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before);
    open().OpenPopup();
    Popup& popup = newest();
    Animator& animator = *popup.gameObject().getComponent<Animator>();
    // The popup has no such state of its own, so one with an empty clip is added to this copy
    // before it can be played.
    animator.layers[0].states.push_back({"Idle", AnimationClip{}});
    animator.play(c.before);
    popup.Close();
    EXPECT_EQ(animator.currentState(), c.after);
    // The popup goes away in both cases; the state it was in decides only whether the closing
    // animation is asked for.
    EXPECT_TRUE(popup.gameObject().destroyPending());
    e.runFrame(kFrame);
    EXPECT_EQ(onCanvas(), std::vector<std::string>{"Hud"});
  }
}

TEST_F(Popups, DontShowAgainAlwaysWritesOneAndCloses) {
  // Here -1 means that the key is missing, not that -1 is stored.
  for (const int stored : {-1, 0, 1}) {
    SCOPED_TRACE(stored);
    if (stored < 0) {
      PreferenceStore::of(e).deleteAll();
    } else {
      PreferenceStore::of(e).setInt(Constant::key_DontShowAgain, stored);
    }
    open().OpenPopup();
    // Searched under this popup's own transform, so the click reaches the copy just opened.
    newest().gameObject().transform().find("DontShowAgain")->gameObject().getComponent<Button>()->click();
    EXPECT_EQ(PreferenceStore::of(e).getInt(Constant::key_DontShowAgain), 1);
    EXPECT_TRUE(PreferenceStore::of(e).hasKey(Constant::key_DontShowAgain));
    e.runFrame(kFrame);
    EXPECT_EQ(onCanvas(), std::vector<std::string>{"Hud"});
  }
}

TEST_F(Popups, RateOpensTheStorePageCountsTheClickAndWritesNoKey) {
  BuildSettings settings;
  settings.packageId = "com.example.ride";
  Constant::configure(e, settings);
  auto links = std::make_shared<RecordingLinkOpener>();
  auto analytics = std::make_shared<RecordingAnalytics>();
  // The recorders have to be in place before the analytics object is made and started, or its
  // events would go elsewhere.
  ServiceHub::of(e).links = links;
  ServiceHub::of(e).analytics = analytics;
  e.createObject("Analytics").addComponent<AnalyticsManager>();
  e.runFrame(kFrame);
  analytics->events.clear();  // what it sends at its start
  open().OpenPopup();
  newest().gameObject().transform().find("Rate")->gameObject().getComponent<Button>()->click();
  EXPECT_EQ(links->opened, std::vector<std::string>{"market://details?id=com.example.ride"});
  EXPECT_EQ(analytics->events, std::vector<std::string>{"rate click"});
  EXPECT_FALSE(PreferenceStore::of(e).hasKey(Constant::key_DontShowAgain));  // the rate popup can come again
  e.runFrame(kFrame);
  EXPECT_EQ(onCanvas(), std::vector<std::string>{"Hud"});
}

}  // namespace
}  // namespace vt
