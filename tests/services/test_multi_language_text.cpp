#include "services/multi_language_text.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/constant.h"
#include "platform/headless/headless_device_facts.h"
#include "platform/services/services.h"
#include "platform/storage/preference_store.h"

namespace vt {

// Reaches the private SetLanguage as the component's own start does.
class MultiLanguageTextProbe {
 public:
  // Compiles only while MultiLanguageText grants this class access to its private members.
  static void SetLanguage(MultiLanguageText& m, int index) { m.SetLanguage(index); }
};

namespace test {
namespace {

constexpr float kFrame = 1.0f / 60;

// Each launch is a fresh process: a new engine whose first scene carries the component.
class MultiLanguageTextTest : public ::testing::Test {
 protected:
  MultiLanguageText& launch(const std::string& deviceLanguage, int32_t storedIndex = 0, bool withPackage = true,
                            DeviceControls controls = DeviceControls::TouchAndTilt) {
    engine.reset();  // the last launch's instance goes with its engine
    engine = std::make_unique<Engine>();
    auto device = std::make_shared<HeadlessDeviceFacts>();
    device->language = deviceLanguage;
    device->controlsInUse = controls;
    ServiceHub::of(*engine).device = device;
    if (withPackage) installLocalisation(*engine, std::filesystem::path(VT_CONTENT_DIR) / "lang");
    PreferenceStore::of(*engine).setInt(Constant::Key_Language, storedIndex);
    engine->registerScene("Begin", [](Engine& e) {
      e.createObject("MultiLanguageText").addComponent<MultiLanguageText>().textTutorialBegin = "from the scene";
    });
    engine->loadSceneNow("Begin");
    engine->runFrame(kFrame);
    return *MultiLanguageText::instance(*engine);
  }
  LanguageManager& languages() { return *ServiceHub::of(*engine).localisation; }
  std::string tutorialIn(const char* code, const char* key = "textTutorialBegin") {
    LanguageManager& m = languages();
    const std::string was = m.CurrentLanguage();
    m.ChangeLanguage(code);
    std::string text = m.GetTextValue(key);
    m.ChangeLanguage(was);
    return text;
  }

  std::unique_ptr<Engine> engine;
};

TEST_F(MultiLanguageTextTest, TheDeviceLanguagePicksTheStoredIndexTheLoadedLanguageAndTheTutorial) {
  struct Case {
    const char* device;
    int32_t index;
    const char* code;
  };
  const Case cases[] = {
      {"en_US.UTF-8", 3, "en"},
      {"sv_SE.UTF-8", 3, "en"},
      {"und", 3, "en"},
      {"", 3, "en"},
      {"zh_CN.UTF-8", 0, "zh-CN"},
      {"zh_TW.UTF-8", 0, "zh-CN"},
      {"zh_HK.UTF-8", 0, "zh-CN"},
      {"nb_NO.UTF-8", 12, "no"},
      {"th_TH.UTF-8", 16, "th-TH"},
      {"vi", 18, "vi"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.device);
    // A stale index from another launch is overwritten, never read.
    const MultiLanguageText& m = launch(c.device, 14);
    EXPECT_EQ(PreferenceStore::of(*engine).getInt(Constant::Key_Language), c.index);
    EXPECT_EQ(languages().CurrentLanguage(), c.code);
    EXPECT_EQ(m.textTutorialBegin, tutorialIn(c.code));
  }
}

// A window's player has keys and a mouse, a phone's a touch screen and tilt:
// the tutorial names what the device has, in its language.
TEST_F(MultiLanguageTextTest, TheTutorialNamesTheControlsOfTheDeviceInUse) {
  for (const char* device : {"en_GB.UTF-8", "th_TH.UTF-8", "ja_JP.UTF-8"}) {
    SCOPED_TRACE(device);
    const std::string touch = launch(device).textTutorialBegin;
    const std::string code = languages().CurrentLanguage();
    EXPECT_EQ(touch, tutorialIn(code.c_str(), "textTutorialBegin"));
    const std::string keys = launch(device, 0, true, DeviceControls::KeysAndMouse).textTutorialBegin;
    EXPECT_EQ(keys, tutorialIn(code.c_str(), "textTutorialBegin_keys"));
    EXPECT_EQ(tutorialText(*engine), keys);
    EXPECT_NE(keys, touch);
    EXPECT_NE(keys, "textTutorialBegin_keys");  // a text, not the raw key
  }
}

TEST_F(MultiLanguageTextTest, AnIndexOutsideTheTableChangesNothing) {
  MultiLanguageText& m = launch("ja_JP.UTF-8");
  int loads = 0;
  // Added after the launch, so the language loaded at the start isn't counted.
  languages().addOnChangeLanguage([&](LanguageManager&) { ++loads; });
  for (int index : {19, -1}) MultiLanguageTextProbe::SetLanguage(m, index);
  EXPECT_EQ(loads, 0);
  EXPECT_EQ(languages().CurrentLanguage(), "ja-JP");
  MultiLanguageTextProbe::SetLanguage(m, 14);
  // Checked before tutorialIn is called, because that helper changes the language itself and could
  // raise the count.
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(m.textTutorialBegin, tutorialIn("ru"));
}

TEST_F(MultiLanguageTextTest, TheTutorialKeepsTheScenesTextUntilALanguageLoadsAndFollowsEveryLoad) {
  EXPECT_EQ(launch("de_DE.UTF-8", 0, false).textTutorialBegin, "from the scene");  // no package: nothing loads
  EXPECT_EQ(PreferenceStore::of(*engine).getInt(Constant::Key_Language), 5);
}

TEST_F(MultiLanguageTextTest, TheFirstInstanceStaysAcrossLoadsAndAnotherCopyGoes) {
  MultiLanguageText& first = launch("fr_FR.UTF-8");
  engine->loadSceneNow("Begin");  // the scene brings a second copy
  engine->runFrame(kFrame);
  EXPECT_EQ(MultiLanguageText::instance(*engine), &first);
  EXPECT_EQ(engine->findObjectsOfType<MultiLanguageText>().size(), 1u);
  languages().ChangeLanguage("es");  // the copy's listener went with it
  EXPECT_EQ(first.textTutorialBegin, tutorialIn("es"));
}

}  // namespace
}  // namespace test
}  // namespace vt
