// The settings screen writes its values itself (a percentage, a language's
// own name, "Device: " with the device's), so no label keeps them: each
// value a row can show, in every language, must read on one line of its box
// as the window draws it.

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/desktop/font_locator.h"
#include "platform/engine/engine.h"
#include "platform/headless/headless_device_facts.h"
#include "platform/headless/headless_services.h"
#include "platform/sdl/text_rasterizer.h"
#include "platform/storage/preference_store.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_button.h"
#include "scenes/content.h"
#include "scenes/scene_list.h"
#include "screens/settings_screen.h"
#include "services/language_index.h"

namespace vt {
namespace {

const glm::vec2 kWindow{1280.0f, 720.0f};

// The rectangle from the canvas down, shown or not.
UiRect boxOf(const GameObject& o) {
  std::vector<const GameObject*> chain;
  for (const Transform* t = &o.transform(); t; t = t->parent()) {
    chain.push_back(&t->gameObject());
    if (t->gameObject().getComponent<Canvas>()) break;
  }
  const glm::vec2 size = canvasSize(chain.back()->getComponent<Canvas>()->settings(), kWindow);
  UiRect rect{0, 0, size.x, size.y};
  chain.pop_back();
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (const RectTransform* rt = (*it)->getComponent<RectTransform>()) rect = rt->rectIn(rect);
  }
  return rect;
}

TEST(SettingsValuesFit, EveryValueReadsOnOneLineInEveryLanguage) {
  TextRasterizer rasterizer(locateFonts());
  ASSERT_TRUE(rasterizer.hasFont());
  static const auto content = std::make_shared<const Content>(loadContent(VT_CONTENT_DIR));
  const float scale = canvasScale(UiCanvas{}, kWindow);
  for (std::string_view code : kLanguageCodes) {
    SCOPED_TRACE(std::string(code));
    Engine engine;
    HeadlessServices services = installHeadlessServices(engine);
    services.device->language = std::string(code);
    setUpGame(engine, content);
    ASSERT_TRUE(engine.loadSceneNow("Begin"));
    engine.runFrame(1.0f / 60);
    engine.find("btSettings")->getComponent<Button>()->click();
    SettingsScreen& screen = *engine.findObjectOfType<SettingsScreen>();
    PreferenceStore& prefs = PreferenceStore::of(engine);
    // Each row's widest values: the device's language, then every language's own name.
    std::vector<std::pair<const Text*, std::string>> shown;
    auto collect = [&] {
      screen.RefreshValues();
      for (const Ref<Text>& t : screen.values) shown.emplace_back(t.get(), t->text);
    };
    collect();
    prefs.setInt("SteeringSensitivityPercent", 200);
    prefs.setInt("RenderScalePercent", 100);
    prefs.setInt("ReducedMotion", 1);
    collect();
    for (int32_t i = 0; i < static_cast<int32_t>(kLanguageCodes.size()); ++i) {
      prefs.setInt("LanguageChoice", i);  // only the value: the language itself is not loaded
      collect();
    }
    for (const auto& [text, value] : shown) {
      const UiRect box = boxOf(text->gameObject());
      const int pixelSize = static_cast<int>(std::lround(text->fontSize * scale));
      const int wrap = static_cast<int>(std::ceil(box.w * scale));
      TextRasterizer::Layout layout;
      const RgbaImage image = rasterizer.renderFitted(
          value, pixelSize, wrap, static_cast<int>(std::ceil(box.h * scale)), TextWrapAlign::Centre, &layout);
      const std::string what = text->gameObject().name() + ": \"" + value + "\"";
      EXPECT_EQ(layout.lines, 1) << what;
      EXPECT_FALSE(layout.cutWord) << what;
      EXPECT_LE(image.width, wrap + 1) << what;
    }
  }
}

}  // namespace
}  // namespace vt
