// Every translated label of every scene and popup, in every language, drawn
// as the window draws it: its lines must fit the label's box (the window
// draws a text smaller, to a limit, before it overflows), or a button's word
// would run off the button or under the next one.

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/desktop/font_locator.h"
#include "platform/engine/engine.h"
#include "platform/sdl/text_rasterizer.h"
#include "platform/services/language_manager.h"
#include "platform/services/translated_label.h"
#include "platform/ui/ui.h"
#include "scenes/content.h"
#include "scenes/game_scenes.h"
#include "scenes/popup_prefabs.h"
#include "scenes/scene_list.h"
#include "services/language_index.h"

namespace vt {
namespace {

const glm::vec2 kWindow{1280.0f, 720.0f};  // the window the game opens; the canvas keeps its height

struct Label {
  std::string object;
  std::string key;
  UiRect box;  // canvas units
  float fontSize;
  TextAlign alignment;
};

// Where the window puts a text's picture in its box, vertically: 0 top, 1 bottom.
float verticalFactor(TextAlign a) {
  switch (a) {
    case TextAlign::UpperLeft:
    case TextAlign::UpperCentre:
    case TextAlign::UpperRight: return 0.0f;
    case TextAlign::LowerLeft:
    case TextAlign::LowerCentre:
    case TextAlign::LowerRight: return 1.0f;
    default: return 0.5f;
  }
}

// The first and one past the last row with ink; {0, 0} for none.
std::pair<int, int> inkRows(const RgbaImage& image) {
  int first = -1, last = -1;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (image.pixels[(static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4 + 3] >
          32) {
        if (first < 0) first = y;
        last = y;
        break;
      }
    }
  }
  return first < 0 ? std::pair{0, 0} : std::pair{first, last + 1};
}

// The label's rectangle from its canvas down, shown or not (a hidden panel's
// labels show later in the same place).
std::optional<UiRect> boxOf(const GameObject& o) {
  std::vector<const GameObject*> chain;
  const Canvas* canvas = nullptr;
  for (const Transform* t = &o.transform(); t; t = t->parent()) {
    chain.push_back(&t->gameObject());
    if ((canvas = t->gameObject().getComponent<Canvas>())) break;
  }
  if (!canvas) return std::nullopt;
  const glm::vec2 size = canvasSize(canvas->settings(), kWindow);
  UiRect rect{0, 0, size.x, size.y};
  chain.pop_back();  // the canvas itself spans the window
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (const RectTransform* rt = (*it)->getComponent<RectTransform>()) rect = rt->rectIn(rect);
  }
  return rect;
}

std::vector<Label> labelsOf(Engine& engine) {
  std::vector<Label> out;
  for (GameObject* o : engine.allObjects()) {
    const TranslatedLabel* label = o->getComponent<TranslatedLabel>();
    const Text* text = o->getComponent<Text>();
    if (!label || !text) continue;
    if (std::optional<UiRect> box = boxOf(*o))
      out.push_back({o->name(), label->key, *box, text->fontSize, text->alignment});
  }
  return out;
}

const std::shared_ptr<const Content>& shipped() {
  static const auto content = std::make_shared<const Content>(loadContent(VT_CONTENT_DIR));
  return content;
}

std::vector<Label> labelsOfScene(const std::string& scene) {
  Engine engine;
  setUpGame(engine, shipped());
  const bool loaded = scene == kSceneRide ? startRide(engine, shipped(), 0, 0) : engine.loadSceneNow(scene);
  EXPECT_TRUE(loaded) << scene;
  engine.runFrame(1.0f / 60);
  return labelsOf(engine);
}

// Every popup opened on a canvas of the reference size.
std::vector<Label> labelsOfPopups() {
  Engine engine;
  engine.registerScene("Popups", [](Engine& e) {
    GameObject& canvas = e.createObject("Canvas");
    canvas.addComponent<Canvas>();
    const PopupPrefabs popups = makePopupPrefabs(shipped()->popups);
    for (const Prefab* p : {&popups.coinVideo, &popups.coinShare, &popups.coinRate, &popups.rate}) {
      e.instantiate(*p).transform().setParent(&canvas.transform(), false);
    }
  });
  engine.loadSceneNow("Popups");
  return labelsOf(engine);
}

TEST(LabelsFit, EveryTranslatedLabelFitsItsBoxInEveryLanguage) {
  TextRasterizer rasterizer(locateFonts());
  ASSERT_TRUE(rasterizer.hasFont());
  DebugLog log;
  LanguageManager languages(std::filesystem::path(VT_CONTENT_DIR) / "lang", log);
  const float scale = canvasScale(UiCanvas{}, kWindow);
  size_t checked = 0;
  for (const char* scene : {"Begin", "ChooseMoto", kSceneRide, "popups"}) {
    const std::vector<Label> labels = std::string(scene) == "popups" ? labelsOfPopups() : labelsOfScene(scene);
    EXPECT_FALSE(labels.empty()) << scene;
    for (std::string_view code : kLanguageCodes) {
      ASSERT_TRUE(languages.ChangeLanguage(code));
      for (const Label& l : labels) {
        const std::string text = languages.GetTextValue(l.key);
        EXPECT_NE(text, l.key) << scene << " " << l.object << ": no text for its key";
        const int pixelSize = static_cast<int>(std::lround(l.fontSize * scale));
        const int wrap = static_cast<int>(std::ceil(l.box.w * scale));
        const float boxHeight = l.box.h * scale;
        TextRasterizer::Layout layout;
        // As the window draws it: smaller, within limits, where it would not fit.
        const RgbaImage image = rasterizer.renderFitted(text, pixelSize, wrap, static_cast<int>(std::ceil(boxHeight)),
                                                        TextWrapAlign::Centre, &layout);
        const std::string what =
            std::string(scene) + " " + l.object + " (" + l.key + ") in " + std::string(code) + ": \"" + text + "\"";
        // A pixel of slack: the box's edge may fall between pixels.
        EXPECT_LE(image.width, wrap + 1) << what;
        // The glyphs, placed as the window places the picture, stay inside
        // the box: a line box may overhang (its empty ascent), ink may not.
        EXPECT_FALSE(layout.cutWord) << what << " has a word too long for its box";
        const float top = (boxHeight - static_cast<float>(image.height)) * verticalFactor(l.alignment);
        const auto [inkTop, inkBottom] = inkRows(image);
        // A pixel or two of slack where the box's edge falls between pixels,
        // and the tips of tall marks (Devanagari's, Thai's) of a big title.
        const float slack = std::max(2.0f, 0.08f * static_cast<float>(pixelSize));
        EXPECT_GE(top + static_cast<float>(inkTop), -slack) << what << " runs over the top of its box";
        EXPECT_LE(top + static_cast<float>(inkBottom), boxHeight + slack) << what << " runs below its box";
        ++checked;
      }
    }
  }
  EXPECT_GT(checked, 0u);
}

}  // namespace
}  // namespace vt
