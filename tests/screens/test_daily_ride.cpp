// The ride of the day: its road is the day's, whatever the player did before
// it; its best distance is the day's own, apart from the ordinary best; the
// main menu shows today's.

#include <cstdio>
#include <set>
#include <string>

#include "core/daily_ride.h"
#include "platform/services/daily_ride_seed.h"
#include "platform/services/services.h"
#include "platform/storage/preference_store.h"
#include "ride/motobicle_script.h"
#include "scenes/game_scenes.h"
#include "screens_fixture.h"

namespace vt::test {
namespace {

struct Daily : Game {
  // A player whose generator has drawn `history` and who stays `menuFrames` on the menu.
  Daily(const std::string& utcDate, uint64_t history = 1, int menuFrames = 1) {
    services.device->utcDay = utcDate;
    PreferenceStore::of(engine).setInt("solanchoi", 3);  // past the first rides' tutorial
    engine.random().seed(history);
    toMenu(menuFrames);
  }
  void toMenu(int menuFrames = 1) {
    engine.loadSceneNow("Begin");
    frames(menuFrames);
  }
  MotobicleScript& rider() { return *object("Moto").getComponent<MotobicleScript>(); }
  // Ends the ride at that distance, and lets the game-over panel come up.
  void crashAt(int32_t metres) {
    rider().meter = metres;
    rider().DieContact();
    seconds(5.0f);
  }
  // Where everything stands: the road's pieces, its items, the traffic.
  std::string scene() {
    std::string s;
    for (GameObject* o : engine.allObjects()) {
      if (!o->activeInHierarchy()) continue;
      const glm::vec3 p = o->transform().position();
      char at[96];
      std::snprintf(at, sizeof at, " %.3f %.3f %.3f;", p.x, p.y, p.z);
      s += o->name() + at;
    }
    return s;
  }
  int32_t pref(std::string_view key) { return PreferenceStore::of(engine).getInt(key); }
};

TEST(DailyRide, TheRoadIsTheDaysWhateverThePlayerDidBefore) {
  auto rideOfTheDay = [](const std::string& day, uint64_t history, int menuFrames) {
    Daily d(day, history, menuFrames);
    d.click("btDailyRide");
    d.frames(60);
    return d.scene();
  };
  const std::string today = rideOfTheDay("2027-03-14", 1, 1);
  EXPECT_EQ(rideOfTheDay("2027-03-14", 99, 1), today);
  EXPECT_EQ(rideOfTheDay("2027-03-14", 7, 45), today);  // later, after other draws and ad loads
  EXPECT_NE(rideOfTheDay("2027-03-15", 1, 1), today);
  EXPECT_NE(rideOfTheDay("2028-03-14", 1, 1), today);

  // An ordinary ride is not seeded by the day: the player's history shapes it.
  auto ordinary = [](uint64_t history) {
    Daily d("2027-03-14", history);
    d.engine.loadScene(kSceneRide);
    d.frames(61);
    return d.scene();
  };
  EXPECT_NE(ordinary(1), ordinary(99));
}

TEST(DailyRide, TheSeedIsAStableHashOfTheDate) {
  // FNV-1a of the text: the same on every machine, so every player rides one road.
  EXPECT_EQ(dailyRideSeed("2027-03-14"), 17665682599240566512ull);
  std::set<uint64_t> seeds;
  for (int month = 1; month <= 12; ++month) {
    for (int day = 1; day <= 28; ++day) {
      char date[16];
      std::snprintf(date, sizeof date, "2027-%02d-%02d", month, day);
      seeds.insert(dailyRideSeed(date));
    }
  }
  EXPECT_EQ(seeds.size(), 12u * 28u);
}

TEST(DailyRide, ItsBestIsTheDaysOwnApartFromTheOrdinaryBest) {
  Daily d("2027-03-14");
  PreferenceStore::of(d.engine).setInt("bestScore", 5000);
  enum Kind { OfTheDay, Again, Ordinary };
  struct Step {
    Kind kind;
    const char* day;
    int32_t metres;
    bool ofTheDay;                   // the ride is the day's
    int32_t best, dayBest, dayKept;  // after it: "bestScore", "DailyRideBest", "DailyRideDate"
  };
  const Step steps[] = {
      {OfTheDay, "2027-03-14", 800, true, 5000, 800, 20270314},
      {Again, "2027-03-14", 1200, true, 5000, 1200, 20270314},     // riding again from the panel: the day's again
      {OfTheDay, "2027-03-14", 600, true, 5000, 1200, 20270314},   // a shorter ride keeps the day's best
      {Ordinary, "2027-03-14", 900, false, 5000, 1200, 20270314},  // an ordinary ride leaves it alone
      {OfTheDay, "2027-03-15", 300, true, 5000, 300, 20270315},    // a new day starts its own best
      {Ordinary, "2027-03-15", 7000, false, 7000, 300, 20270315},  // the ordinary best is its own
      {Again, "2027-03-15", 8000, false, 8000, 300, 20270315},     // again after an ordinary ride: ordinary
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::string(s.day) + " " + std::to_string(s.metres));
    d.services.device->utcDay = s.day;
    if (s.kind == OfTheDay) {
      d.toMenu();
      d.click("btDailyRide");
    } else if (s.kind == Ordinary) {
      ASSERT_TRUE(startRide(d.engine, d.content, 0, 0));
    } else {
      d.click("btPlay");  // the game-over panel's ride again
    }
    d.frames(2);
    ASSERT_EQ(d.engine.activeScene(), kSceneRide);
    EXPECT_EQ(playingDailyRide(d.engine), s.ofTheDay);
    d.crashAt(s.metres);
    EXPECT_EQ(d.pref("bestScore"), s.best);
    EXPECT_EQ(d.pref(kDailyRideBestKey), s.dayBest);
    EXPECT_EQ(d.pref(kDailyRideDateKey), s.dayKept);
    // The game-over panel shows the ordinary best, and on the day's ride the day's too.
    const std::string shownBest = d.text("textBest");
    EXPECT_EQ(shownBest.find("Best: " + std::to_string(s.best)), 0u) << shownBest;
    EXPECT_EQ(shownBest.find("Today's best: " + std::to_string(s.dayBest)) != std::string::npos, s.ofTheDay)
        << shownBest;
  }

  // The menu shows today's best, in the language of the moment, and nothing
  // once the day is over.
  d.toMenu();
  EXPECT_EQ(d.text("textDailyBest"), "Today's best: 300");
  ASSERT_TRUE(ServiceHub::of(d.engine).localisation->ChangeLanguage("de"));
  EXPECT_EQ(d.text("textDailyBest"), "Heutiger Rekord: 300");
  ASSERT_TRUE(ServiceHub::of(d.engine).localisation->ChangeLanguage("en"));
  d.services.device->utcDay = "2027-03-16";
  d.toMenu();
  EXPECT_EQ(d.text("textDailyBest"), "");
}

}  // namespace
}  // namespace vt::test
