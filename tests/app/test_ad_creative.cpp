#include "scenes/ad_creative.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/services/language_manager.h"
#include "platform/services/services.h"
#include "scenes/game_scenes.h"

namespace vt {
namespace {

TEST(AdCreative, TheAdvertSpeaksThePlayersLanguageWithItsFiguresAndRoadNames) {
  const Content content = loadContent(VT_CONTENT_DIR);
  Engine engine;
  installLocalisation(engine, std::filesystem::path(VT_CONTENT_DIR) / "lang");
  LanguageManager& languages = *ServiceHub::of(engine).localisation;
  ASSERT_TRUE(languages.ChangeLanguage("ja-JP"));
  const VehicleTemplate& first = vehicleRoster(content)[0];
  const AdCreative ride = adCreativeFor(engine, content, nullptr, 0);
  EXPECT_EQ(ride.headline, "新マシン：" + first.name);  // a vehicle's name is its own in every language
  EXPECT_EQ(ride.detail, "ガレージで" + std::to_string(first.price) + "コインでアンロック");
  const AdCreative road = adCreativeFor(engine, content, nullptr, vehicleRoster(content).size());
  EXPECT_EQ(road.headline, "新コース：昼の街");  // "City Day"
  // A road added to the content needs its name among the translations too.
  for (size_t i = 0; i < content.backgrounds.size(); ++i)
    EXPECT_TRUE(languages.HasKey("road_" + std::to_string(i))) << content.backgrounds[i].name;
}

}  // namespace
}  // namespace vt
