#include "scenes/content.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "scenes/content_geometry.h"
#include "scenes/text_forms.h"

namespace vt {
namespace {

namespace fs = std::filesystem;

// The road as the content lays it out (content/README.md).
constexpr float kRoadTop = -1.6f;
// The road is 12.4 wide and not centred on x = 0. Ground has to reach both edges, barriers and low
// scenery have to stay outside them, and markings inside.
constexpr float kRoadLeft = -6.6f;
constexpr float kRoadRight = 5.8f;
constexpr float kVehicleY = -0.7f;   // the rider's origin
constexpr float kTrafficY = -1.22f;  // a traffic car's origin
constexpr float kOverhead = 2.5f;    // scenery wholly above this may span the road
// Slack for sums of decimal positions and half sizes that floats cannot hold exactly: a wheel
// whose lowest point is -1.605 still counts as touching the road at -1.6.
constexpr float kEps = 0.01f;

// Every test that reads the shipped content fails when it does not load, not
// only the first one to ask (their checks would pass over empty lists).
const Content& shipped() {
  static std::string error;
  static const Content content = [] {
    try {
      return loadContent(VT_CONTENT_DIR);
    } catch (const ContentError& e) {
      error = e.what();
      return Content{};
    }
  }();
  if (!error.empty()) ADD_FAILURE() << error;
  return content;
}

std::vector<const VehicleTemplate*> allVehicles() {
  std::vector<const VehicleTemplate*> all;
  for (const auto& v : shipped().motorbikes) all.push_back(&v);
  for (const auto& v : shipped().cars) all.push_back(&v);
  return all;
}

struct Span {
  float lo, hi;
  bool overlaps(Span o) const { return lo < o.hi && o.lo < hi; }
};

Span ySpan(const ColliderBox& box, float originY) {
  return {originY + box.centre.y - box.size.y / 2, originY + box.centre.y + box.size.y / 2};
}

Span riderReach(const VehicleTemplate& v) { return ySpan(v.collider, kVehicleY); }

// The look stands on the road: wheels touch it and nothing sinks below it.
void expectStandsOnRoad(const Look& look, float originY, const std::string& who) {
  int wheels = 0;
  for (size_t i = 0; i < look.size(); ++i) {
    const Bounds b = lookPartBounds(look, i);
    EXPECT_GE(originY + b.min.y, kRoadTop - kEps) << who << ": " << look[i].name << " sinks into the road";
    if (look[i].name == "wheel_front" || look[i].name == "wheel_back") {
      ++wheels;
      EXPECT_NEAR(originY + b.min.y, kRoadTop, kEps) << who << ": " << look[i].name << " does not touch the road";
    }
  }
  EXPECT_GE(wheels, 2) << who;
}

TEST(ShippedContent, GaragePricesStartFreeAndNeverFall) {
  const auto check = [](const auto& roster, const char* what) {
    ASSERT_FALSE(roster.empty()) << what;
    EXPECT_EQ(roster.front().price, 0) << what;
    for (size_t i = 1; i < roster.size(); ++i) EXPECT_GE(roster[i].price, roster[i - 1].price) << what << " " << i;
  };
  check(shipped().motorbikes, "motorbike");
  check(shipped().cars, "car");
  check(shipped().backgrounds, "background");
}

TEST(ShippedContent, GarageFiguresAgreeWithTheRide) {
  for (const auto* roster : {&shipped().motorbikes, &shipped().cars}) {
    for (size_t i = 0; i < roster->size(); ++i) {
      const VehicleTemplate& v = (*roster)[i];
      SCOPED_TRACE(v.name);
      EXPECT_EQ(v.lives, v.numberLife);
      EXPECT_EQ(v.coinMultiplier, v.extraCoin);
      // Top speed in units a second at 60 frames a second.
      EXPECT_EQ(v.speedShown, std::lround(v.speedMax * v.speedAcceleration * 0.02 * 0.02 * 60));
      EXPECT_GT(v.speed, 150.0f) << "a start below the floor never slows down";
      EXPECT_GT(v.speedMax, v.speed);
      EXPECT_EQ(v.timeMagnetMax, 10);
      EXPECT_EQ(v.timeBossBlueMax, 10);
      // Asking for the next segment from the first one's z on keeps at
      // least one segment of road ahead.
      EXPECT_EQ(v.lenghtAddPath, shipped().ride.positionNow.z);
      if (i > 0) {
        const VehicleTemplate& cheaper = (*roster)[i - 1];
        EXPECT_GE(v.speedShown, cheaper.speedShown);
        EXPECT_GE(v.numberLife, cheaper.numberLife);
        EXPECT_GE(v.extraCoin, cheaper.extraCoin);
      }
    }
  }
  for (const auto& v : shipped().motorbikes) EXPECT_FALSE(v.rider.empty()) << v.name;
  for (const auto& v : shipped().cars) EXPECT_NE(v.typeMoto, 0) << v.name;
}

TEST(ShippedContent, VehiclesStandOnTheRoadWithOneRecolourableBody) {
  for (const VehicleTemplate* v : allVehicles()) {
    expectStandsOnRoad(v->look, kVehicleY, v->name);
    for (size_t i = 0; i < v->rider.size(); ++i)
      EXPECT_GE(kVehicleY + lookPartBounds(v->rider, i).min.y, kRoadTop - kEps) << v->name << " rider";
    const auto bodies =
        std::count_if(v->look.begin(), v->look.end(), [](const LookPart& p) { return p.name == "body"; });
    EXPECT_EQ(bodies, 1) << v->name;
    EXPECT_GT(riderReach(*v).lo, kRoadTop) << v->name << ": the collider would scrape the ground";
  }
  for (const auto& car : shipped().traffic.cars) expectStandsOnRoad(car.look, kTrafficY, car.name);
}

TEST(ShippedContent, TrafficIsHitByEveryRiderAndSlowerThanTheFloor) {
  for (const auto& car : shipped().traffic.cars) {
    SCOPED_TRACE(car.name);
    EXPECT_NE(car.tag.find("Car"), std::string::npos);
    const float unitsPerSecond = static_cast<float>(car.speed) * 0.02f * 60.0f;
    EXPECT_GE(unitsPerSecond, 20.0f);
    EXPECT_LE(unitsPerSecond, 45.0f);
    for (const VehicleTemplate* v : allVehicles()) {
      EXPECT_TRUE(ySpan(car.collider, kTrafficY).overlaps(riderReach(*v))) << v->name << " passes through it";
      EXPECT_GT(150.0f * v->speedAcceleration * 0.02f * 0.02f * 60.0f, unitsPerSecond) << v->name;
    }
  }
}

TEST(ShippedContent, SegmentsHaveRoadBarriersAndClearLanes) {
  ASSERT_FALSE(shipped().motorbikes.empty());
  const float half = shipped().ride.lenghtPath / 2;
  for (const auto& bg : shipped().backgrounds) {
    SCOPED_TRACE(bg.name);
    EXPECT_LT(bg.fogEnd, shipped().ride.lenghtPath) << "the road's end would show through the fog";
    bool road = false;
    for (size_t i = 0; i < bg.ground.size(); ++i) {
      const Bounds b = lookPartBounds(bg.ground, i);
      road |= std::abs(b.max.y - kRoadTop) < kEps && b.min.x <= kRoadLeft && b.max.x >= kRoadRight &&
              b.min.z <= -half && b.max.z >= half;
    }
    EXPECT_TRUE(road) << "no ground piece carries the whole road";
    bool left = false, right = false;
    for (size_t i = 0; i < bg.barriers.size(); ++i) {
      const Bounds b = lookPartBounds(bg.barriers, i);
      EXPECT_TRUE(b.max.x <= kRoadLeft + kEps || b.min.x >= kRoadRight - kEps)
          << bg.barriers[i].name << " stands on the road";
      const bool full = b.min.z <= -half && b.max.z >= half && b.min.y <= kRoadTop + kEps &&
                        b.max.y > riderReach(shipped().motorbikes.front()).lo;
      left |= full && b.max.x <= kRoadLeft + kEps;
      right |= full && b.min.x >= kRoadRight - kEps;
    }
    EXPECT_TRUE(left && right) << "a road edge is open somewhere along the segment";
    for (size_t i = 0; i < bg.scenery.size(); ++i) {
      const Bounds b = lookPartBounds(bg.scenery, i);
      EXPECT_TRUE(b.max.x <= kRoadLeft || b.min.x >= kRoadRight || b.min.y >= kOverhead)
          << bg.scenery[i].name << " stands on the road and has no collider";
    }
    for (size_t i = 0; i < bg.markings.size(); ++i) {
      const Bounds b = lookPartBounds(bg.markings, i);
      EXPECT_TRUE(b.min.y >= kRoadTop - kEps && b.max.y <= kRoadTop + 0.05f && b.min.x >= kRoadLeft &&
                  b.max.x <= kRoadRight)
          << bg.markings[i].name << " is not painted on the road";
    }
  }
}

TEST(ShippedContent, PickupsLieWithinTheLanesAtRiderHeight) {
  const Content& c = shipped();
  ASSERT_FALSE(c.motorbikes.empty());
  const Span reach = riderReach(c.motorbikes.front());
  for (const auto& group : c.coins.groups) {
    for (const glm::vec3& coin : group.coins) {
      EXPECT_GE(coin.x, -4.5f - kEps) << group.name;
      EXPECT_LE(coin.x, 3.7f + kEps) << group.name;
      const ColliderBox trigger{c.coins.coin.collider.centre + glm::vec3(0, coin.y, 0), c.coins.coin.collider.size};
      EXPECT_TRUE(ySpan(trigger, 0.0f).overlaps(reach)) << group.name << " hangs out of reach";
    }
  }
  const std::pair<const ItemTemplate*, const char*> items[] = {{&c.items.heart, "Heart"},
                                                               {&c.items.bonus, "Bonus"},
                                                               {&c.items.magnet, "Magnet"},
                                                               {&c.items.bossBlue, "bossBlueItem"}};
  for (const auto& [item, tag] : items) {
    EXPECT_EQ(item->tag, tag);
    EXPECT_TRUE(item->x == -4.5f || item->x == -0.5f || item->x == 3.7f) << tag << " is off the lanes";
    EXPECT_TRUE(ySpan(item->collider, item->y).overlaps(reach)) << tag << " hangs out of reach";
  }
  EXPECT_EQ(c.settings.typeGame, 1) << "the game ships as the motorbike game";
}

// A content directory copied from the shipped one, for one malformed file.
class ContentDir {
 public:
  ContentDir()
      : path_(fs::temp_directory_path() /
              ("vt_content_" + std::to_string(::getpid()) + "_" + std::to_string(counter_++))) {
    fs::create_directories(path_);
    fs::copy(VT_CONTENT_DIR, path_, fs::copy_options::recursive);
  }
  ~ContentDir() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const fs::path& path() const { return path_; }

  std::string read(const std::string& name) const {
    std::ifstream in(path_ / name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  void write(const std::string& name, const std::string& text) const { std::ofstream(path_ / name) << text; }

 private:
  static inline int counter_ = 0;
  fs::path path_;
};

struct Malformed {
  const char* name;
  const char* file;
  const char* from;  // replaced once in the shipped file; null: the file becomes `to`
  const char* to;
  const char* marker;   // the fault's line is the first holding it; null: the replaced line
  const char* message;  // null: only the "file:line: " prefix is checked
};

void PrintTo(const Malformed& m, std::ostream* os) { *os << m.name; }

class MalformedContent : public ::testing::TestWithParam<Malformed> {};

TEST_P(MalformedContent, StopsWithFileLineAndWhatIsWrong) {
  const Malformed& m = GetParam();
  ContentDir dir;
  std::string text = m.to;
  size_t at = 0;
  if (m.from) {
    text = dir.read(m.file);
    at = text.find(m.from);
    ASSERT_NE(at, std::string::npos) << "the shipped " << m.file << " no longer holds " << m.from;
    text.replace(at, std::string(m.from).size(), m.to);
  }
  if (m.marker) at = text.find(m.marker);
  ASSERT_NE(at, std::string::npos);
  dir.write(m.file, text);
  const auto line = 1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n');
  const std::string prefix = (dir.path() / m.file).string() + ":" + std::to_string(line) + ": ";

  try {
    loadContent(dir.path());
    FAIL() << "loaded";
  } catch (const ContentError& e) {
    if (m.message)
      EXPECT_EQ(e.what(), prefix + m.message);
    else
      EXPECT_EQ(std::string(e.what()).rfind(prefix, 0), 0u) << e.what();
  }
}

// The files are read side by side; with two of them broken the fault told
// is still the one of the file read first, as when read one by one.
TEST(MalformedContent, OfTwoBrokenFilesTheFirstInReadingOrderIsTold) {
  struct Case {
    const char* first;
    const char* second;
  };
  for (const Case c : {Case{"vehicles_moto.toml", "vehicles_car.toml"}, Case{"traffic.toml", "coins.toml"},
                       Case{"vehicles_car.toml", "popups.toml"}}) {
    ContentDir dir;
    dir.write(c.second, "this is = = not toml\n");
    dir.write(c.first, "neither = = is this\n");
    try {
      loadContent(dir.path());
      FAIL() << "loaded";
    } catch (const ContentError& e) {
      EXPECT_EQ(std::string(e.what()).rfind((dir.path() / c.first).string() + ":1: ", 0), 0u) << e.what();
    }
  }
}

// Valid apart from having no groups. The empty group list stands before [coin] because in TOML a
// key after that header would belong to the coin table.
constexpr const char* kCoinOnly = R"(group = []

[coin]
tag = "Coin"
collider = { centre = [0, 0, 0], size = [1, 1, 1] }
spin = 180.0
look = [{ name = "coin", shape = "cylinder", pos = [0, 0, 0], size = [0.1, 0.9, 0.9], colour = "#f5c518" }]
)";

// Hostile sizes: a string long enough to overflow a backtracking matcher's
// stack, and a look that asks for millions of parts.
const std::string kLongName = "publisherName = \"" + std::string(50000, 'x') + "\"";
const std::string kLongAddress = "storeWebAddress = \"https://" + std::string(50000, 'a') + "\"";
const std::string kLongTranslation = "ride_metre = \"" + std::string(65536, 'm') + "\"";
const std::string kLongTranslationKey = std::string(65, 'k') + " = \"m\"";
const std::string kHugeLook = [] {
  std::string look = "look = [";
  for (int i = 0; i < 5; ++i)
    look +=
        R"({ name = "p", shape = "box", pos = [0, 0, 0], size = [1, 1, 1], colour = "#ffffff", repeat = 1000, step = [0, 0, 1] }, )";
  return look;
}();

INSTANTIATE_TEST_SUITE_P(
    Table, MalformedContent,
    ::testing::Values(
        Malformed{"syntax", "vehicles_car.toml", "price = 0", "price = ", nullptr, nullptr},
        Malformed{"missingKey", "vehicles_moto.toml", "price = 0\n", "", "[[vehicle]]", R"(missing key "price")"},
        Malformed{"missingKeyOfInlineTable", "vehicles_moto.toml", "collider = { centre = [-0.02, -0.15, 0], ",
                  "collider = { ", nullptr, R"(missing key "centre")"},
        Malformed{"wrongType", "vehicles_moto.toml", "price = 0", R"(price = "free")", nullptr,
                  R"("price" must be an integer)"},
        Malformed{"negativePrice", "vehicles_moto.toml", "price = 0", "price = -5", nullptr,
                  R"("price" must be in 0..100000000, got -5)"},
        Malformed{"badColour", "vehicles_moto.toml", R"(colour = "#1a1a1a")", R"(colour = "#1a1a")", nullptr,
                  R"("colour" must be "#rrggbb", got "#1a1a")"},
        Malformed{"shortVector", "vehicles_moto.toml", "pos = [-0.62, -0.66, 0]", "pos = [-0.62, -0.66]", nullptr,
                  R"("pos" must be 3 numbers [x, y, z])"},
        Malformed{"flatCollider", "vehicles_moto.toml", "size = [1.62, 1.4, 0.6]", "size = [1.62, 0, 0.6]", nullptr,
                  R"("size" must be greater than 0 in x, y and z)"},
        Malformed{"unknownShape", "vehicles_moto.toml", R"(shape = "cylinder")", R"(shape = "cone")", nullptr,
                  R"(unknown shape "cone" (box, cylinder, disc, sphere or wedge))"},
        Malformed{"misspeltOptionalKey", "vehicles_moto.toml", "emissive = 1", "emisive = 1", nullptr,
                  R"(unknown key "emisive")"},
        Malformed{"unknownParent", "vehicles_moto.toml", R"(parent = "wheel_front")", R"(parent = "wheel_frnt")",
                  nullptr, R"("parent" names no earlier part: "wheel_frnt")"},
        Malformed{"emptyRoster", "vehicles_moto.toml", nullptr, "typeMoto = 0\nvehicle = []\n", "vehicle",
                  "expected 25 motorbikes, found 0"},
        Malformed{"carsMarkedAsMotorbikes", "vehicles_car.toml", "typeMoto = 1", "typeMoto = 0", nullptr,
                  R"("typeMoto" must not be 0 for cars)"},
        Malformed{"groundNotCube", "backgrounds.toml", R"({ name = "Cube")", R"({ name = "asphalt")", nullptr,
                  R"(ground part "asphalt" must be named "Cube")"},
        Malformed{"barrierNamedCube", "backgrounds.toml", R"({ name = "barrier_left")", R"({ name = "Cube")", nullptr,
                  R"(a barrier must not be named "Cube")"},
        Malformed{
            "noTraffic", "traffic.toml", nullptr,
            R"(indicator = { name = "i", shape = "box", pos = [0, 0, 0], size = [0.1, 0.1, 0.1], colour = "#ffa014" }
car = []
)",
            "car =", "expected 6..100 traffic cars, found 0"},
        Malformed{"trafficTagWithoutCar", "traffic.toml", R"(tag = "Car")", R"(tag = "Van")", nullptr,
                  R"("tag" must contain "Car", got "Van")"},
        Malformed{"noCoinGroup", "coins.toml", nullptr, kCoinOnly, "group", "expected 1..100 coin groups, found 0"},
        Malformed{"itemTag", "items.toml", R"(tag = "Heart")", R"(tag = "Hart")", nullptr,
                  R"("tag" must contain "Heart", got "Hart")"},
        Malformed{"trafficCapBeyondThePool", "ride.toml", "numberCarMax = 10", "numberCarMax = 99", nullptr, nullptr},
        Malformed{
            "lowerCaseHash", "settings.toml", "0123456789ABCDEF0123456789ABCDEF", "0123456789abcdef0123456789abcdef",
            nullptr,
            R"("testDeviceHash" must be 32 upper-case hexadecimal digits, got "0123456789abcdef0123456789abcdef")"},
        Malformed{"storeNotHttps", "settings.toml", "https://store.example.invalid", "http://store.example.invalid",
                  nullptr, R"("storeWebAddress" must be an https address, got "http://store.example.invalid")"},
        Malformed{"promotedLinkWithBlank", "more_games.toml", "market://details?id=com.vroomtrail.harbourhop",
                  "market://details?id=com.vroomtrail.harbour hop", nullptr,
                  R"("link" must be a store page (market://details?id=...) or an https address)"},
        Malformed{"promotedPictureShape", "more_games.toml", R"(shape = "sail")", R"(shape = "boat")", nullptr,
                  R"("shape" must be circle, diamond, sail or peak, got "boat")"},
        Malformed{"swatchNotAColour", "garage.toml", R"("#d8342b")", R"("red")", nullptr,
                  R"("swatches[0]" must be "#rrggbb", got "red")"},
        Malformed{"longPublisherName", "settings.toml", R"(publisherName = "Vroomtrail Team")", kLongName.c_str(),
                  nullptr, R"("publisherName" must be at most 1024 bytes long, got 50000)"},
        Malformed{"longStoreAddress", "settings.toml", R"(storeWebAddress = "https://store.example.invalid")",
                  kLongAddress.c_str(), nullptr, R"("storeWebAddress" must be at most 1024 bytes long, got 50008)"},
        Malformed{"storeAddressWithSpace", "settings.toml", "https://store.example.invalid",
                  "https://store.example.invalid/a b", nullptr,
                  R"("storeWebAddress" must be an https address, got "https://store.example.invalid/a b")"},
        Malformed{"publisherNameOnTwoLines", "settings.toml", R"("Vroomtrail Team")", R"("Vroomtrail\nTeam")", nullptr,
                  "\"publisherName\" must be a name, got \"Vroomtrail\nTeam\""},
        Malformed{"coinGroupsUnbounded", "ride.toml", "maxCoinGroupInAPath = 5", "maxCoinGroupInAPath = 2147483647",
                  nullptr, R"("maxCoinGroupInAPath" must be in 1..100, got 2147483647)"},
        Malformed{"speedNotANumber", "vehicles_moto.toml", "speed = 160.0", "speed = nan", nullptr,
                  R"("speed" must be in 0..1000, got nan)"},
        Malformed{"speedAccelerationHuge", "vehicles_moto.toml", "speedAcceleration = 12.0", "speedAcceleration = 1e30",
                  nullptr, R"("speedAcceleration" must be in 0..100, got 1e+30)"},
        Malformed{"positionFarAway", "ride.toml", "positionNow = [0.0, 0.0, 80.0]", "positionNow = [0.0, 0.0, inf]",
                  nullptr, R"("positionNow" must be 3 numbers each in -100000..100000)"},
        Malformed{"lookOfMillionsOfParts", "items.toml", "look = [", kHugeLook.c_str(), nullptr,
                  "a look has at most 4096 parts, copies counted"},
        Malformed{"translationNotAText", "lang/ja-JP.toml", "ride_metre = \"m\"", "ride_metre = 1", nullptr,
                  R"("ride_metre" must be a text in double quotes)"},
        Malformed{"translationTooLong", "lang/ja-JP.toml", "ride_metre = \"m\"", kLongTranslation.c_str(), nullptr,
                  R"("ride_metre" must be at most 1024 bytes long, got 65536)"},
        Malformed{"translationKeyTooLong", "lang/ja-JP.toml", "ride_metre = \"m\"", kLongTranslationKey.c_str(),
                  nullptr, "a key must be at most 64 bytes long, got 65"},
        Malformed{"sceneTextMissingInEnglish", "lang/en.toml", "menu_title = \"VROOMTRAIL\"\n", "", "# English",
                  R"("menu_title" is missing: the game's screens show it)"},
        Malformed{"adFailureRateAboveOne", "settings.toml", "failureRate = 0.1", "failureRate = 1.5", nullptr,
                  R"("failureRate" must be in 0..1, got 1.5)"},
        Malformed{"adLoadTimesReversed", "settings.toml", "loadSecondsMax = 4.0", "loadSecondsMax = 0.5", nullptr,
                  R"("loadSecondsMax" must be at least "loadSecondsMin")"},
        Malformed{"adsSwitchNotTrueOrFalse", "settings.toml", "enabled = true", "enabled = 1", nullptr,
                  R"("enabled" must be true or false)"},
        Malformed{"probeTimeoutZero", "settings.toml", "connectivityTimeout = 5.0", "connectivityTimeout = 0", nullptr,
                  R"("connectivityTimeout" must be in 0.1..60, got 0)"},
        Malformed{"probeAddressWithUserName", "settings.toml", "connectivityTimeout = 5.0",
                  "connectivityUrl = \"http://me:secret@127.0.0.1/\"\nconnectivityTimeout = 5.0", "connectivityUrl = ",
                  R"("connectivityUrl" must be an http or https address, got "http://me:secret@127.0.0.1/")"},
        Malformed{"popupTextNotAKey", "popups.toml", R"(title = "popup_rate_title")", R"(title = "popup_rate_titel")",
                  nullptr, R"("popup_rate_titel" is not a text of lang/en.toml)"},
        Malformed{"popupButtonNotAnOperation", "popups.toml", R"(name = "DontShowAgain")", R"(name = "Never")", nullptr,
                  R"(a popup button is named after its operation: "Close", "Rate" or "DontShowAgain", not "Never")"},
        Malformed{"packageIdNotDotted", "settings.toml", "com.vroomtrail.game", "com..game", nullptr,
                  R"("packageId" must be a dotted identifier such as "com.example.game", got "com..game")"}),
    [](const ::testing::TestParamInfo<Malformed>& info) { return std::string(info.param.name); });

// One rule for every web address the game is given, in its content or on
// its command line.
TEST(ContentFiles, WebAddressesFollowOneRule) {
  struct Case {
    const char* address;
    bool accepted;
  };
  const Case cases[] = {
      {"http://127.0.0.1:8089/", true},
      {"https://example.org", true},
      {"http://[::1]:8089/", true},
      {"https://[2001:db8::7]/check", true},
      {"http://[::ffff:127.0.0.1]/", true},
      {"http://user@example.org/", false},
      {"http://user:pass@127.0.0.1/", false},
      {"http://127.0.0.1:80@evil.example/", false},
      {"http://[::1/", false},
      {"http://[nothex::1]/", false},
      {"http://[::1]x/", false},
      {"http://example.org/a b", false},
      {"http://example.org/\x1b[2J", false},
      {"ftp://example.org/", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(isWebAddress(c.address, false), c.accepted) << c.address;
}

// The online check's address is optional and empty by default; when set it
// takes what the one rule takes.
TEST(ContentFiles, TheCheckAddressIsOptional) {
  EXPECT_EQ(shipped().settings.connectivityUrl, "");
  for (const std::string address : {"", "http://[::1]:8089/"}) {
    ContentDir dir;
    std::string text = dir.read("settings.toml");
    text.replace(text.find("connectivityTimeout"), 0, "connectivityUrl = \"" + address + "\"\n");
    dir.write("settings.toml", text);
    EXPECT_EQ(loadContent(dir.path()).settings.connectivityUrl, address);
  }
}

// A pipe or a device in place of a content file is refused at once.
TEST(ContentFiles, ASpecialFileIsRefusedWithoutWaiting) {
  ContentDir dir;
  const fs::path ride = dir.path() / "ride.toml";
  fs::remove(ride);
  ASSERT_EQ(::mkfifo(ride.c_str(), 0644), 0);
  try {
    loadContent(dir.path());
    FAIL() << "loaded";
  } catch (const ContentError& e) {
    EXPECT_EQ(std::string(e.what()), ride.string() + ":1: cannot read " + ride.string() + ": not a regular file");
  }
}

}  // namespace
}  // namespace vt
