#include "scenes/ad_creative.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/render/render_list.h"
#include "platform/render/sprite_atlas.h"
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

// The advert shows the item itself, drawn once per item as the garage draws
// it; where nothing can draw a picture (headless), it shows none.
TEST(AdCreative, EachItemIsDrawnOnceForItsAdverts) {
  const Content content = loadContent(VT_CONTENT_DIR);
  Engine engine;
  AdPictures pictures;
  EXPECT_EQ(adCreativeFor(engine, content, nullptr, 0, &pictures).picture, 0u);
  int drawn = 0;
  ServiceHub::of(engine).renderPicture = [&](const RenderList& list, glm::ivec2 size) {
    ++drawn;
    EXPECT_FALSE(list.meshes.empty());  // the item, not an empty scene
    return solidPicture(glm::vec4(1.0f), size.x, size.y);
  };
  const size_t items = vehicleRoster(content).size() + content.backgrounds.size();
  const AdCreative vehicle = adCreativeFor(engine, content, nullptr, 0, &pictures);
  const AdCreative road = adCreativeFor(engine, content, nullptr, vehicleRoster(content).size(), &pictures);
  EXPECT_NE(vehicle.picture, 0u);
  EXPECT_NE(road.picture, 0u);
  EXPECT_NE(vehicle.picture, road.picture);
  EXPECT_EQ(adCreativeFor(engine, content, nullptr, items, &pictures).picture, vehicle.picture);  // the next round
  EXPECT_EQ(drawn, 2);
}

}  // namespace
}  // namespace vt
