// The player's own settings: what a stored value reads as, and how a step
// moves it, so no screen ever stores or reads a value the game cannot use.

#include "core/player_settings.h"

#include <array>
#include <optional>

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/storage/preference_store.h"

namespace vt {
namespace {

constexpr PlayerSetting kVolume = player_settings::kMusicVolume;  // 0..100 by 10, 100 when unset

TEST(PlayerSettings, AMissingOrUnusableValueReadsAsTheDefaultAndStepsStayInRange) {
  struct Case {
    std::optional<int32_t> stored;
    int32_t reads;
    int32_t up;    // after one step up
    int32_t down;  // after one step down, from the stored value again
  };
  for (const Case c : {Case{std::nullopt, 100, 100, 90}, Case{50, 50, 60, 40}, Case{0, 0, 10, 0}, Case{95, 95, 100, 85},
                       Case{-5, 100, 100, 90}, Case{101, 100, 100, 90}}) {
    SCOPED_TRACE(c.stored.value_or(-1000));
    for (const int direction : {1, -1}) {
      Engine engine;
      if (c.stored) PreferenceStore::of(engine).setInt(kVolume.key, *c.stored);
      EXPECT_EQ(readSetting(engine, kVolume), c.reads);
      const int32_t after = stepSetting(engine, kVolume, direction);
      EXPECT_EQ(after, direction > 0 ? c.up : c.down);
      EXPECT_EQ(PreferenceStore::of(engine).getInt(kVolume.key), after);
    }
  }
}

TEST(PlayerSettings, AChoiceStepsRoundItsListAndAStrangerStepsFromTheFirst) {
  constexpr std::array<int32_t, 3> kChoices{0, 50, 100};
  constexpr PlayerSetting kScale{"RenderScalePercent", 0, 100, 1, 0};
  struct Case {
    std::optional<int32_t> stored;
    int direction;
    int32_t after;
  };
  for (const Case c : {Case{std::nullopt, 1, 50}, Case{100, 1, 0}, Case{0, -1, 100}, Case{50, -1, 0}, Case{70, 1, 50},
                       Case{70, -1, 100}}) {
    SCOPED_TRACE(testing::Message() << c.stored.value_or(-1) << " by " << c.direction);
    Engine engine;
    if (c.stored) PreferenceStore::of(engine).setInt(kScale.key, *c.stored);
    EXPECT_EQ(stepChoice(engine, kScale, kChoices.data(), kChoices.size(), c.direction), c.after);
    EXPECT_EQ(readSetting(engine, kScale), c.after);
  }
}

}  // namespace
}  // namespace vt
