// What the menus are made of: child order, panel animations on real time,
// group opacity and scale, pictures made and dropped at run time, and the
// keyboard and gamepad focus.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "platform/engine/engine.h"
#include "platform/ui/animator.h"
#include "platform/ui/back_handler.h"
#include "platform/ui/focus_holder.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_focus.h"

namespace vt {
namespace {

using test::kFrame;
using test::runFrames;

// Names in sibling order, copied, so the result stays valid when the children are moved
// afterwards.
std::vector<std::string> childNames(const GameObject& parent) {
  std::vector<std::string> out;
  for (const Transform* c : parent.transform().children()) out.push_back(c->gameObject().name());
  return out;
}

TEST(UiOrder, SiblingIndexMovesOneChildAndKeepsTheOthersInOrder) {
  const struct {
    const char* child;
    int to;
    std::vector<std::string> order;
  } cases[] = {
      {"c", 1, {"a", "c", "b", "d"}},  // back: the popup's layer goes behind its popup
      {"a", 2, {"b", "c", "a", "d"}},  {"b", 99, {"a", "c", "d", "b"}},  // past the end: last
      {"d", -5, {"d", "a", "b", "c"}}, {"b", 1, {"a", "b", "c", "d"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.child);
    Engine e;
    GameObject& root = e.createObject("Root");
    for (const char* n : {"a", "b", "c", "d"}) e.createObject(n, &root);
    Transform& moved = *root.transform().find(c.child);
    moved.setSiblingIndex(c.to);
    EXPECT_EQ(childNames(root), c.order);
    EXPECT_EQ(moved.siblingIndex(), std::clamp(c.to, 0, 3));
  }
}

TEST(UiOrder, SetParentWithoutKeepingTheWorldKeepsTheLocalPlacement) {
  Engine e;
  GameObject& from = e.createObject("From");
  from.transform().setPosition({100, 0, 0});
  GameObject& to = e.createObject("To");
  to.transform().setLocalScale({2, 2, 2});
  GameObject& panel = e.createObject("Panel", &from);
  panel.transform().setLocalPosition({5, 6, 0});
  panel.transform().setLocalScale({0.4f, 0.4f, 0.4f});
  // The false leaves the local values alone and lets the world placement change. Keeping the world
  // scale instead would turn 0.4 into 0.2 under a parent scaled by 2.
  panel.transform().setParent(&to.transform(), false);
  EXPECT_EQ(panel.transform().localPosition(), glm::vec3(5, 6, 0));
  EXPECT_EQ(panel.transform().localScale(), glm::vec3(0.4f));
  EXPECT_EQ(childNames(to), std::vector<std::string>{"Panel"});
  // The child must leave the old parent's list too, or it would be reached from both parents.
  EXPECT_TRUE(from.transform().children().empty());
}

// The pause panel's controller: hidden, "show" plays it in and out.
Animator& showPanelAnimator(GameObject& panel) {
  Animator& a = panel.addComponent<Animator>();
  Animator::Layer& l = a.addLayer("Base Layer");
  AnimationClip hidden = panelOut(0.0f);
  l.states = {{"Hidden", hidden}, {"Show", panelIn()}, {"Hide", panelOut()}};
  // An empty first name matches whichever state is current, so Show is entered from Hidden the
  // first time and from Hide when the panel is opened again. Hide is entered from Show alone,
  // which is why a panel still in Hidden does not move while "show" is false.
  l.transitions = {{"", "Show", "show", true}, {"Show", "Hide", "show", false}};
  return a;
}

struct PanelFixture {
  // Has to stay the first member: canvas and panel are created from it by their initialisers,
  // which run in the order of declaration.
  Engine e;
  GameObject& canvas = e.createObject("Canvas");
  GameObject& panel = e.createObject("Panel", &canvas);
  Button* resume = nullptr;
  Animator* animator = nullptr;
  PanelFixture() {
    canvas.addComponent<Canvas>();
    panel.addComponent<RectTransform>().pin({0.5f, 0.5f}, {0, 0}, {400, 300});
    panel.addComponent<Image>();
    resume = &panel.addComponent<Button>();
    animator = &showPanelAnimator(panel);
    // Comes last, so the tests begin with an inactive panel that the animator itself has to switch
    // on.
    panel.setActive(false);
  }
  // Builds the list anew on each call, so the reference it returns holds only until the next one.
  // The panel's image is the only thing drawn; with the panel hidden, at(0) throws.
  const UiImage& drawn() {
    list.clear();
    buildUi(e, {1280, 720}, list);
    return std::get<UiImage>(list.ui.at(0));
  }
  RenderList list;
};

TEST(UiAnimator, APanelShownAtTimeScaleZeroPlaysInAndOutOnRealTime) {
  PanelFixture f;
  f.e.setTimeScale(0.0f);
  f.animator->setBool("show", true);
  EXPECT_TRUE(f.panel.activeSelf());  // shown at once, though its Update was not running
  EXPECT_EQ(f.animator->currentState(), "Show");
  EXPECT_NEAR(f.drawn().colour.a, 0.0f, 1e-6f);
  // The panel comes in from 80 percent of its size: 400 * 0.8 = 320.
  EXPECT_NEAR(f.drawn().rect.w, 320.0f, 1e-3f);
  runFrames(f.e, 8);  // 0.13 s: half way
  EXPECT_GT(f.drawn().colour.a, 0.3f);
  EXPECT_LT(f.drawn().colour.a, 0.8f);
  // 18 frames in all, 0.3 s at 60 a second, and the clip has ended although game time never moved.
  runFrames(f.e, 10);
  EXPECT_FLOAT_EQ(f.drawn().colour.a, 1.0f);
  EXPECT_NEAR(f.drawn().rect.w, 400.0f, 1e-3f);
  EXPECT_FALSE(f.animator->isPlaying());
  // The window has the canvas's reference size, so pixels equal canvas units and this point is the
  // middle of the panel.
  EXPECT_EQ(buttonAt(f.e, {1280, 720}, {640, 360}), f.resume);

  f.animator->setBool("show", true);  // again: no restart
  EXPECT_FALSE(f.animator->isPlaying());
  f.animator->setBool("show", false);
  EXPECT_EQ(f.animator->currentState(), "Hide");
  EXPECT_EQ(buttonAt(f.e, {1280, 720}, {640, 360}), nullptr);  // a panel on its way out takes no clicks
  // About 0.27 s, enough for Hide to end; the animator then switches the panel off by itself.
  runFrames(f.e, 16);
  EXPECT_FALSE(f.panel.activeSelf());
  // The state is still Hide here, so this goes through the transition that matches any state.
  f.animator->setBool("show", true);
  EXPECT_TRUE(f.panel.activeSelf());
}

TEST(UiAnimator, PlayByNameStartsAStateAndUnknownNamesChangeNothing) {
  PanelFixture f;
  f.animator->play("Show");
  EXPECT_TRUE(f.animator->isInState("Show"));
  EXPECT_TRUE(f.panel.activeSelf());
  f.animator->play("Nowhere");
  // The animator has a single layer, so index 3 names none; the call is ignored and
  // currentState(3) answers with an empty string.
  f.animator->play("Show", 3);
  EXPECT_TRUE(f.animator->isInState("Show"));
  EXPECT_EQ(f.animator->currentState(3), "");
  // play moves to the state directly and leaves the bool behind the transitions as it was.
  EXPECT_FALSE(f.animator->getBool("show"));
}

TEST(UiGroup, OpacityAndScaleReachEverythingBelowButNotTheObjectsOwnScale) {
  Engine e;
  GameObject& canvas = e.createObject("Canvas");
  canvas.addComponent<Canvas>();
  GameObject& popup = e.createObject("Popup", &canvas);
  popup.addComponent<RectTransform>().pin({0.5f, 0.5f}, {0, 0}, {500, 300});
  popup.transform().setLocalScale(glm::vec3(0.4f));
  CanvasGroup& g = popup.addComponent<CanvasGroup>();
  g.alpha = 0.5f;
  g.scale = glm::vec2(0.5f);
  GameObject& label = e.createObject("Label", &popup);
  Text& t = label.addComponent<Text>();
  t.text = "x";
  t.colour.a = 0.8f;
  RenderList list;
  buildUi(e, {1280, 720}, list);
  // The popup has no picture of its own, so the label's text is the first entry.
  const UiText& drawn = std::get<UiText>(list.ui.at(0));
  // The opacities multiply: 0.5 of the group times 0.8 of the text gives 0.4. The two scales do as
  // well, 0.4 * 0.5 = 0.2, so the label, which fills its 500 wide parent, is drawn 100 wide and
  // its text size falls from 32 to 6.4.
  EXPECT_NEAR(drawn.colour.a, 0.4f, 1e-6f);
  EXPECT_NEAR(drawn.rect.w, 500 * 0.4f * 0.5f, 1e-3f);
  EXPECT_NEAR(drawn.size, 32 * 0.2f, 1e-3f);
  // The group's scale takes part in drawing only and is not written back to the transform.
  EXPECT_EQ(popup.transform().localScale(), glm::vec3(0.4f));
}

// Hands out 1, 2, 3 in the order of registration, which leaves 0 free to mean "no texture", and
// notes the ids it is told to release.
class ReleasingRegistry final : public TextureRegistry {
 public:
  TextureId registerTexture(const RgbaImage&) override { return ++next; }
  void updateTexture(TextureId, const RgbaImage&) override {}
  void releaseTexture(TextureId id) override { released.push_back(id); }
  TextureId next = 0;
  std::vector<TextureId> released;
};

TEST(UiPictures, ARemovedPictureIsReleasedAndItsIdReused) {
  SpriteAtlas atlas;
  const SpriteId keep = atlas.add(solidPicture({1, 0, 0, 1}));
  // Dividing by 255 has to round back to the same byte, so 10 / 255 must come out as 10 and not 9.
  const SpriteId layer = atlas.add(solidPicture({10 / 255.0f, 10 / 255.0f, 10 / 255.0f, 1}));
  EXPECT_EQ(atlas.image(layer)->pixels, (std::vector<uint8_t>{10, 10, 10, 255}));
  ReleasingRegistry registry;
  atlas.upload(registry);
  const TextureId layerTexture = atlas.texture(layer);
  // The picture and its texture id are gone from the atlas at once, but the registry hears of it
  // in the next upload, which is where it is passed in. The id must therefore be read before the
  // removal.
  atlas.remove(layer);
  EXPECT_EQ(atlas.image(layer), nullptr);
  EXPECT_EQ(atlas.texture(layer), 0u);
  atlas.upload(registry);
  EXPECT_EQ(registry.released, std::vector<TextureId>{layerTexture});
  EXPECT_EQ(atlas.add(solidPicture({0, 0, 0, 1})), layer);  // opening popups again and again does not grow it
  EXPECT_EQ(atlas.size(), 2u);
  atlas.remove(layer);  // never uploaded: free at once, nothing to release
  EXPECT_EQ(atlas.add(solidPicture({0, 0, 0, 1})), layer);
  // The first picture registered keeps its texture 1 through all the removals beside it.
  EXPECT_EQ(atlas.texture(keep), 1u);
}

// Three buttons in a row and one below the middle; a dimming layer and a
// popup with two buttons can be put over them.
struct MenuFixture {
  Engine e;
  GameObject& canvas = e.createObject("Canvas");
  std::vector<std::string> clicks;
  UiFocus& focus = UiFocus::of(e);
  const glm::vec2 screen{1280, 720};

  MenuFixture() {
    canvas.addComponent<Canvas>();
    // Offsets are from the canvas centre with y growing downwards: 200 puts Below under the row
    // and -300 puts Pause above it. Left is created first, which makes it the button the focus
    // starts on.
    button("Left", {-300, 0});
    button("Middle", {0, 0});
    button("Right", {300, 0});
    button("Below", {40, 200});
    // It lies further right than Right and higher than the whole row, so a move that overlooked
    // the flag could land on it.
    button("Pause", {500, -300}).focusable = false;  // the ride's head-up button
  }
  Button& button(const char* name, glm::vec2 at, GameObject* parent = nullptr) {
    GameObject& o = e.createObject(name, parent ? parent : &canvas);
    o.addComponent<RectTransform>().pin({0.5f, 0.5f}, at, {160, 80});
    o.addComponent<Image>();
    Button& b = o.addComponent<Button>();
    // Keeps the fixture's address and the bare name pointer, so the fixture must not be moved and
    // names must be string literals or live as long as the button.
    b.addListener([this, name] { clicks.push_back(name); });
    return b;
  }
  std::string focusName() const { return focus.focused() ? focus.focused()->gameObject().name() : ""; }
  // True means the command was used up; false lets the key go on to whoever else wants it.
  bool send(MenuCommand c) { return focus.command(e, screen, c); }
};

TEST(UiFocusMoves, ArrowsWalkTheShownButtonsAndPressClicksTheFocusedOne) {
  MenuFixture m;
  EXPECT_EQ(m.focus.shownFocus(), nullptr);
  const struct {
    MenuCommand command;
    const char* focus;
  } steps[] = {
      {MenuCommand::Right, "Left"},  // the first key takes the first button
      {MenuCommand::Right, "Middle"}, {MenuCommand::Right, "Right"},
      {MenuCommand::Right, "Right"},  // nothing further: stays
      {MenuCommand::Down, "Below"},   {MenuCommand::Up, "Middle"},
      {MenuCommand::Left, "Left"},    {MenuCommand::Up, "Left"},
  };
  for (const auto& s : steps) {
    EXPECT_TRUE(m.send(s.command));
    EXPECT_EQ(m.focusName(), s.focus);
  }
  EXPECT_TRUE(m.send(MenuCommand::Press));
  EXPECT_EQ(m.clicks, std::vector<std::string>{"Left"});
  ASSERT_NE(m.focus.shownFocus(), nullptr);
  RenderList list;
  buildUi(m.e, m.screen, list);
  EXPECT_EQ(list.ui.size(), 5u + 4u);  // five buttons, then the focus frame on top
  m.focus.hide();                      // the mouse was used
  EXPECT_EQ(m.focus.shownFocus(), nullptr);
}

TEST(UiFocusMoves, APopupKeepsTheFocusAndAHiddenOrUnfocusableButtonIsNeverTaken) {
  MenuFixture m;
  m.send(MenuCommand::Right);
  m.send(MenuCommand::Right);
  EXPECT_EQ(m.focusName(), "Middle");
  // Created after the buttons and before the popup, so it covers the former and lies under the
  // latter. The popup has no image itself; this layer is what shuts off the buttons below.
  GameObject& dim = m.e.createObject("PopupBackground", &m.canvas);
  dim.addComponent<RectTransform>().stretch();
  dim.addComponent<Image>();
  GameObject& popup = m.e.createObject("Popup", &m.canvas);
  popup.addComponent<RectTransform>().stretch();
  m.button("Close", {-100, 0}, &popup);
  m.button("Rate", {100, 0}, &popup);
  m.send(MenuCommand::Left);  // the old focus lies under the layer: start on the popup
  EXPECT_EQ(m.focusName(), "Close");
  // The first step goes from Close to Rate and the other two stay there, although the button Right
  // lies further that way under the layer.
  for (int i = 0; i < 3; ++i) m.send(MenuCommand::Right);
  EXPECT_EQ(m.focusName(), "Rate");
  m.send(MenuCommand::Up);
  EXPECT_EQ(m.focusName(), "Rate");
  popup.setActive(false);
  dim.setActive(false);
  // The focused Rate is hidden now, so the command does not move from it but starts over at the
  // first button that can be taken.
  m.send(MenuCommand::Up);
  EXPECT_EQ(m.focusName(), "Left");  // never the unfocusable pause button
  for (const char* n : {"Left", "Middle", "Right", "Below"}) m.e.find(n)->setActive(false);
  EXPECT_FALSE(m.send(MenuCommand::Press));  // only the head-up button is left: the key goes on
  // Across the whole test no Press reached a button, so moving the focus alone must not have
  // clicked one.
  EXPECT_TRUE(m.clicks.empty());
}

TEST(UiFocusMoves, PressOnAButtonTheScreenChoseClicksAtOnce) {
  MenuFixture m;
  m.focus.select(m.e.find("Right")->getComponent<Button>());
  EXPECT_EQ(m.focus.shownFocus(), nullptr);  // chosen, not yet shown
  // Unlike an arrow key with nothing chosen, this press is not spent on showing the focus first.
  EXPECT_TRUE(m.send(MenuCommand::Press));
  EXPECT_EQ(m.clicks, std::vector<std::string>{"Right"});
}

// A card that holds the focus needs no dimming layer: the keys stay on its
// buttons and Enter presses its chosen one; a popup over it holds it in turn;
// each gives the focus back as it goes, and a button the screen chose under
// them is where it lands.
TEST(UiFocusHolders, TheNewestShownHolderHasTheKeysAndEachGivesThemBack) {
  MenuFixture m;
  m.focus.select(m.e.find("Middle")->getComponent<Button>());
  GameObject& card = m.e.createObject("Card", &m.canvas);
  card.addComponent<RectTransform>().pin({0.5f, 0.5f}, {0, -250}, {600, 150});
  m.button("CardA", {-100, 0}, &card);
  Button& cardB = m.button("CardB", {100, 0}, &card);
  card.addComponent<FocusHolder>().first = &cardB;
  EXPECT_TRUE(m.send(MenuCommand::Press));  // Enter is the card's, at once
  EXPECT_EQ(m.clicks, std::vector<std::string>{"CardB"});
  const struct {
    MenuCommand command;
    const char* focus;
  } onCard[] = {{MenuCommand::Down, "CardB"}, {MenuCommand::Left, "CardA"}, {MenuCommand::Down, "CardA"}};
  for (const auto& s : onCard) {
    EXPECT_TRUE(m.send(s.command));
    EXPECT_EQ(m.focusName(), s.focus);
  }

  GameObject& popup = m.e.createObject("Popup", &m.canvas);
  popup.addComponent<RectTransform>().pin({0.5f, 0.5f}, {0, 250}, {600, 150});
  m.button("PopupOk", {0, 0}, &popup);
  popup.addComponent<FocusHolder>();                          // no button named: its first
  m.focus.select(m.e.find("Right")->getComponent<Button>());  // the screen's choice waits under them
  EXPECT_TRUE(m.send(MenuCommand::Up));
  EXPECT_EQ(m.focusName(), "PopupOk");
  m.e.destroy(popup);
  runFrames(m.e, 1);
  m.focus.settle(m.e);
  EXPECT_EQ(m.focusName(), "CardA");  // back on the card, where it was
  card.setActive(false);
  m.focus.settle(m.e);
  EXPECT_EQ(m.focusName(), "Right");
  EXPECT_TRUE(m.send(MenuCommand::Press));
  EXPECT_EQ(m.clicks, (std::vector<std::string>{"CardB", "Right"}));
}

TEST(UiFocusBack, TheNewestShownHandlerAnswers) {
  MenuFixture m;
  EXPECT_FALSE(m.send(MenuCommand::Back));
  std::vector<std::string> backs;
  GameObject& screen = m.e.createObject("Menu");
  // This object is not under the canvas; answering Back takes a handler on an active object, not a
  // picture or a button.
  screen.addComponent<BackHandler>().onBack = [&] { backs.push_back("pause"); };
  GameObject& popup = m.e.createObject("Popup", &m.canvas);
  popup.addComponent<BackHandler>().onBack = [&] {
    backs.push_back("close");
    // The popup destroys itself from inside its own callback, and the frame run afterwards lets
    // that finish before Back is sent again.
    m.e.destroy(popup);
  };
  EXPECT_TRUE(m.send(MenuCommand::Back));
  runFrames(m.e, 1);
  EXPECT_TRUE(m.send(MenuCommand::Back));
  screen.setActive(false);
  // The handler still exists but its object is hidden, so nobody answers and the key is passed on.
  EXPECT_FALSE(m.send(MenuCommand::Back));
  EXPECT_EQ(backs, (std::vector<std::string>{"close", "pause"}));
}

TEST(UiFocusKeys, ScriptKeyNamesMapToMenuCommands) {
  // Names must match exactly, capitals included: "escape" means Back while "Escape" means nothing.
  // Several keys may share a command, and a name without one gives an empty optional, not a
  // default.
  const struct {
    const char* key;
    std::optional<MenuCommand> command;
  } cases[] = {
      {"up", MenuCommand::Up},       {"pad_right", MenuCommand::Right}, {"space", MenuCommand::Press},
      {"pad_a", MenuCommand::Press}, {"escape", MenuCommand::Back},     {"pad_start", MenuCommand::Back},
      {"pad_b", MenuCommand::Back},  {"Escape", std::nullopt},          {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(menuCommandOfKey(c.key), c.command) << c.key;
}

}  // namespace
}  // namespace vt
