/*
 * Checks that a label on screen follows the current language. The fixture writes two small
 * language files and installs localisation from them; a test then builds labels, changes the
 * language through the service hub and reads the Text beside each TranslatedLabel. The last test
 * leaves localisation out altogether.
 */
#include "platform/services/translated_label.h"

#include <gtest/gtest.h>

#include "language_folder.h"
#include "platform/services/services.h"
#include "platform/ui/ui.h"

namespace vt::test {
namespace {

class TranslatedLabelTest : public ::testing::Test {
 protected:
  // The files must be on disk before localisation is installed from their folder.
  TranslatedLabelTest() {
    folder.write("en", "title = \"GARAGE\"\n");
    folder.write("ru", "title = \"ГАРАЖ\"\n");
    installLocalisation(engine, folder.path());
  }
  // The key is set only after the component is added, so the label cannot have looked it up on
  // being added. The placeholder shows whether it ever did.
  Text& label(const char* name, GameObject* parent = nullptr) {
    GameObject& o = engine.createObject(name, parent);
    Text& text = o.addComponent<Text>();
    text.text = "placeholder";
    o.addComponent<TranslatedLabel>().key = "title";
    return text;
  }
  // Declared before the engine, so the folder is destroyed after it.
  LanguageFolder folder;
  Engine engine;
};

TEST_F(TranslatedLabelTest, ShowsItsKeyAtOnceAndAgainOnEveryChange) {
  Text& shown = label("Shown");
  engine.runFrame(1.0f / 60);
  EXPECT_EQ(shown.text, "GARAGE");
  ASSERT_TRUE(ServiceHub::of(engine).localisation->ChangeLanguage("ru"));
  // No frame runs in between: the text has changed by the time ChangeLanguage returns.
  EXPECT_EQ(shown.text, "ГАРАЖ");
  ServiceHub::of(engine).localisation->ChangeLanguage("en");
  EXPECT_EQ(shown.text, "GARAGE");
}

TEST_F(TranslatedLabelTest, APanelBuiltHiddenShowsTheCurrentLanguageTheFrameItAppears) {
  GameObject* panel = nullptr;
  Text* inside = nullptr;
  engine.registerScene("S", [&](Engine& e) {
    panel = &e.createObject("Panel");
    inside = &label("Inside", panel);
    panel->setActive(false);
  });
  engine.loadSceneNow("S");
  // Changed while the panel is hidden and its label has not started, so the label must catch up on
  // being shown.
  ServiceHub::of(engine).localisation->ChangeLanguage("ru");
  panel->setActive(true);  // drawn this frame, before any Start
  EXPECT_EQ(inside->text, "ГАРАЖ");
}

TEST_F(TranslatedLabelTest, ADestroyedLabelStopsListening) {
  Text& kept = label("Kept");
  GameObject& gone = engine.createObject("Gone");
  gone.addComponent<Text>();
  gone.addComponent<TranslatedLabel>().key = "title";
  engine.destroy(gone);
  engine.runFrame(1.0f / 60);
  // The gone label's listener would write into freed memory (the sanitizer build sees it).
  ServiceHub::of(engine).localisation->ChangeLanguage("ru");
  EXPECT_EQ(kept.text, "ГАРАЖ");
}

TEST(TranslatedLabelAlone, WithoutAPackageTheSceneTextStays) {
  Engine engine;
  GameObject& o = engine.createObject("Label");
  o.addComponent<Text>().text = "PLAY";
  o.addComponent<TranslatedLabel>().key = "menu_play";
  engine.runFrame(1.0f / 60);
  EXPECT_EQ(o.getComponent<Text>()->text, "PLAY");
}

}  // namespace
}  // namespace vt::test
