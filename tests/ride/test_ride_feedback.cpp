#include <string>

#include "core/constant.h"
#include "platform/storage/preference_store.h"
#include "platform/ui/ui.h"
#include "ride/ride_feedback.h"
#include "ride_fixture.h"

namespace vt::test {
namespace {

struct Seen {
  int floating = 0;
  std::string floatText;
  int powerUps = 0;
  float firstBar = -1.0f;
  bool notice = false;
};

Seen look(Engine& e) {
  Seen s;
  for (GameObject* o : e.allObjects()) {
    if (!o->activeInHierarchy()) continue;
    if (o->name() == "FloatingText") {
      ++s.floating;
      s.floatText = o->getComponent<Text>()->text;
    } else if (o->name() == "PowerUp") {
      ++s.powerUps;
    } else if (o->name() == "PowerUpBar" && s.firstBar < 0.0f) {
      s.firstBar = o->getComponent<Image>()->fillAmount;
    } else if (o->name() == "Notice") {
      s.notice = true;
    }
  }
  return s;
}

// Every event is seen: a heart floats "+1", a smashed car "+10", a power-up
// shows its icon and a bar that runs down with its time and goes with it, and
// switching the sound brings a notice that goes by itself.
TEST(RideFeedback, EveryEventOfTheRideIsSeen) {
  RideScene s;
  s.engine.createObject("Canvas").addComponent<Canvas>();
  s.engine.createObject("RideFeedback").addComponent<RideFeedback>();
  s.rider->timeMagnetMax = 10;
  s.frame();
  EXPECT_EQ(look(s.engine).floating, 0);

  s.rider->OnTriggerEnter(s.item("Heart"));
  s.frame();
  EXPECT_EQ(look(s.engine).floatText, "+1");
  s.frames(60);
  EXPECT_EQ(look(s.engine).floating, 0) << "it floats away within a second";

  s.rider->isBossBlue = true;
  s.rider->OnCollisionEnter(s.car());
  s.rider->isBossBlue = false;
  s.frame();
  EXPECT_EQ(look(s.engine).floatText, "+10");

  s.rider->OnTriggerEnter(s.item("Magnet"));
  s.frame();
  EXPECT_EQ(look(s.engine).powerUps, 1);
  EXPECT_NEAR(look(s.engine).firstBar, 1.0f, 0.01f);
  s.frames(300);
  EXPECT_NEAR(look(s.engine).firstBar, 0.5f, 0.01f) << "half its 10 s left";
  s.frames(310);
  EXPECT_EQ(look(s.engine).powerUps, 0);

  PreferenceStore::of(s.engine).setInt(Constant::Key_Sound, 0);
  s.frame();
  EXPECT_TRUE(look(s.engine).notice);
  s.frames(120);
  EXPECT_FALSE(look(s.engine).notice);
}

}  // namespace
}  // namespace vt::test
