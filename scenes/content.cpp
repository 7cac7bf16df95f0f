/*
 * Turns the TOML files of one directory into a Content and refuses bad data while doing so. A
 * reader function per file parses it, wraps the root in a TableReader, takes the keys one by one
 * with their ranges, adds checks that span several values, and ends with finish(). Faults go
 * through contentFail with a file and a line, so whoever edits the data can find the spot.
 * loadContent drives these functions, some of them on threads, and fixes which fault is reported
 * when several files are broken. Limits that involve two files are checked there too, after both
 * are read.
 */
#include "scenes/content.h"

#include <algorithm>
#include <exception>
#include <future>
#include <limits>

#include <toml++/toml.h>
#include <glm/geometric.hpp>

#include "platform/engine/threads.h"
#include "platform/services/language_file.h"
#include "scenes/content_reader.h"
#include "scenes/game_texts.h"
#include "scenes/text_forms.h"

namespace vt {

namespace {

// The garage's unlock tables have exactly these many entries.
constexpr size_t kVehicleCount = 25;
constexpr size_t kBackgroundCount = 10;
// Smallest traffic list that readTraffic accepts: five cars are refused, six pass.
constexpr size_t kMinTrafficCars = 6;
// The traffic spawner makes this many fresh cars before it draws on its pool.
constexpr int32_t kFreshCars = 25;

// Ranges of the numbers. Speeds and the acceleration scale are bound so a
// frame moves the rider (speed x 0.02 x 0.02 x speedAcceleration) well under
// half a road segment: the road is asked for one segment a frame at most.
constexpr int32_t kMaxPrice = 100'000'000;
constexpr int32_t kMaxShown = 100'000;
constexpr int32_t kMaxCount = 1000;  // lives and coin multipliers
constexpr double kMaxSpeed = 1000.0;
// With both limits reached, the formula above gives 1000 x 0.02 x 0.02 x 100 = 40 units a frame.
// Raising either limit raises that step in proportion.
constexpr double kMaxSpeedAcceleration = 100.0;
constexpr double kMaxRate = 1000.0;  // lean smoothing per second
// Bounds timeBonusMax, which may be 0. The two times bound by kMaxSeconds start at 1 instead.
constexpr int32_t kMaxTicks = 100'000;
constexpr int32_t kMaxSeconds = 3600;
constexpr double kMaxSpin = 3600.0;  // degrees a second
constexpr int32_t kMaxTrafficSpeed = 1000;
// Also bounds the cap that loadContent puts on numberCarMax: 25 fresh cars + 100 templates = 125
// at most.
constexpr size_t kMaxTrafficCars = 100;
constexpr size_t kMaxCoinGroups = 100;
constexpr size_t kMaxCoinsInGroup = 200;
constexpr int32_t kMaxCoinGroupsOnASegment = 100;
// Lower limit of lenghtPath and lenght, which keeps both above zero.
constexpr double kMinSegment = 1.0;
constexpr size_t kMaxSwatches = 64;
// The limit the content reader sets for coordinates, used here for single distances. Signed values
// take it on both sides, from -kMaxDistance to kMaxDistance.
constexpr double kMaxDistance = kMaxCoordinate;

// Compares whole names, with case, over the flat part list, so a part counts at whatever depth it
// hangs. The fault cites the line of the look's key, since a part that is absent has no line of
// its own.
void requirePart(const TableReader& r, const Look& look, std::string_view key, std::string_view name) {
  const bool found = std::any_of(look.begin(), look.end(), [&](const LookPart& p) { return p.name == name; });
  if (!found) contentFail(r.file(), r.lineOf(key), inQuotes(key) + " has no part named " + inQuotes(name));
}

// A case-sensitive substring test: with the word "Car", the tag "BigCar" passes and "car" fails.
// The line comes from the key "tag", so r must be the reader of the table that holds the tag.
void requireTagWord(TableReader& r, const std::string& tag, std::string_view word) {
  if (tag.find(word) == std::string::npos)
    contentFail(r.file(), r.lineOf("tag"), "\"tag\" must contain " + inQuotes(word) + ", got " + inQuotes(tag));
}

// Every element of an array of tables, each through its own reader.
template <typename Read>
void forEachTable(TableReader& r, std::string_view key, Read read) {
  const toml::array& a = r.array(key);
  // An empty array calls read zero times and raises nothing here, so the callers check the count
  // they need.
  for (size_t i = 0; i < a.size(); ++i) {
    // The label carries the index, counted from 0: the third vehicle is "vehicle[2]".
    TableReader element(r.file(), *a.get(i), std::string(key) + "[" + std::to_string(i) + "]");
    read(element);
    // Done here for each element, so a read callback takes its keys and leaves finish() alone. The
    // caller still owes finish() on r itself.
    element.finish();
  }
}

// Reads one vehicle of a roster. typeMoto is passed in because the file states it once for the
// whole roster, and it decides whether a rider must or must not be present.
VehicleTemplate readVehicle(TableReader& r, int32_t typeMoto) {
  VehicleTemplate v;
  v.name = r.string("name");
  v.price = r.int32("price", 0, kMaxPrice);
  v.speedShown = r.int32("speedShown", 0, kMaxShown);
  // The garage shows coinMultiplier and lives, while the ride starts with extraCoin and
  // numberLife. They are separate keys, so a change to one in the data needs the same change to
  // its partner.
  v.coinMultiplier = r.int32("coinMultiplier", 1, kMaxCount);
  v.lives = r.int32("lives", 1, kMaxCount);
  v.typeMoto = typeMoto;
  v.numberLife = r.int32("numberLife", 1, kMaxCount);
  v.extraCoin = r.int32("extraCoin", 1, kMaxCount);
  v.speed = r.number("speed", 0.0, kMaxSpeed);
  v.speedMax = r.number("speedMax", 0.0, kMaxSpeed);
  v.speedAcceleration = r.positive("speedAcceleration", kMaxSpeedAcceleration);
  v.smooth = r.number("smooth", 0.0, kMaxRate);
  v.tiltAngle = r.number("tiltAngle", 0.0, 90.0);
  v.timeBonusMax = r.int32("timeBonusMax", 0, kMaxTicks);
  v.timeMagnetMax = r.int32("timeMagnetMax", 1, kMaxSeconds);
  v.timeBossBlueMax = r.int32("timeBossBlueMax", 1, kMaxSeconds);
  v.lenghtAddPath = r.number("lenghtAddPath", -kMaxDistance, kMaxDistance);
  v.collider = r.collider("collider");
  v.exhaust = r.vec3("exhaust");
  v.look = r.look("look");
  // The look may hold more parts than these four, but they have to exist under exactly these
  // names; "body", for one, is the part the garage recolours.
  for (std::string_view name : {"body", "wheel_front", "wheel_back", "headlight"}) requirePart(r, v.look, "look", name);
  // For typeMoto 0 both rider keys are read. Otherwise v.rider stays empty, which is how a vehicle
  // without a rider is told apart.
  if (typeMoto == 0) {
    v.rider = r.look("rider");
    v.riderCollider = r.collider("riderCollider");
  } else if (r.has("rider") || r.has("riderCollider")) {
    // If both keys are present, the line of "rider" is cited.
    contentFail(r.file(), r.lineOf(r.has("rider") ? "rider" : "riderCollider"),
                "a vehicle of a roster with \"typeMoto\" other than 0 carries no rider");
  }
  return v;
}

// Reads one of the two vehicle files. name serves both as the file name under dir and as the label
// of the root table, and motorbikes says which typeMoto the file has to declare.
std::vector<VehicleTemplate> readRoster(const std::filesystem::path& dir, const char* name, bool motorbikes) {
  const std::string file = (dir / name).string();
  const toml::table root = parseContentFile(file);
  TableReader r(file, root, name);
  const int32_t typeMoto = r.int32("typeMoto", 0, 1);
  // Fails when the file's kind and the expected kind differ. For motorbikes = true and typeMoto =
  // 1 this is true != false, a fault; for motorbikes = false and typeMoto = 1 it is false !=
  // false, accepted. As the range is 0..1, "not 0" means 1 for cars.
  if (motorbikes != (typeMoto == 0))
    contentFail(file, r.lineOf("typeMoto"),
                motorbikes ? "\"typeMoto\" must be 0 for motorbikes" : "\"typeMoto\" must not be 0 for cars");
  std::vector<VehicleTemplate> roster;
  forEachTable(r, "vehicle", [&](TableReader& v) { roster.push_back(readVehicle(v, typeMoto)); });
  // Runs after the vehicles are read, so a fault inside one of them is reported before a wrong
  // count.
  if (roster.size() != kVehicleCount)
    contentFail(file, r.lineOf("vehicle"),
                "expected " + std::to_string(kVehicleCount) + (motorbikes ? " motorbikes" : " cars") + ", found " +
                    std::to_string(roster.size()));
  r.finish();
  return roster;
}

BackgroundTemplate readBackground(TableReader& r) {
  BackgroundTemplate b;
  b.name = r.string("name");
  b.price = r.int32("price", 0, kMaxPrice);
  b.previewTop = r.colour("previewTop");
  b.previewBottom = r.colour("previewBottom");
  {
    // Nested tables get a reader of their own, closed with its own finish() before the outer table
    // goes on.
    TableReader sky = r.table("sky");
    b.skyTop = sky.colour("top");
    b.skyHorizon = sky.colour("horizon");
    sky.finish();
  }
  {
    TableReader fog = r.table("fog");
    b.fogColour = fog.colour("colour");
    b.fogStart = fog.number("start", 0.0, kMaxDistance);
    b.fogEnd = fog.number("end", 0.0, kMaxDistance);
    // Strict, so the fog spans more than zero distance: start 50 with end 50 is refused. The
    // comparison uses the stored floats, so two values that round to the same float count as
    // equal.
    if (b.fogEnd <= b.fogStart) contentFail(r.file(), fog.lineOf("end"), "fog \"end\" must be greater than \"start\"");
    fog.finish();
  }
  b.sun = r.colour("sun");
  b.sunDirection = r.vec3("sunDirection");
  // A vector shorter than 0.001 gives no usable direction. Any other length is kept as written;
  // (0, -2, 0) is stored unnormalised.
  if (glm::length(b.sunDirection) < 1e-3f)
    contentFail(r.file(), r.lineOf("sunDirection"), "\"sunDirection\" must not be 0");
  b.ambient = r.colour("ambient");

  const std::string& file = r.file();
  // The name is what tells ground from barrier for the rider: every ground part has to be "Cube",
  // and no barrier may be. The check receives the part's own node, so a fault cites that part and
  // not the whole look.
  b.ground = r.look("ground", false, [&](const LookPart& p, const toml::node& at) {
    if (p.name != "Cube") contentFail(file, at, "ground part " + inQuotes(p.name) + " must be named \"Cube\"");
    if (p.shape != ShapeKind::Box) contentFail(file, at, "ground parts must be boxes: they are their own colliders");
  });
  // Markings and scenery get no collider, so their names and shapes are free of the checks made on
  // ground and barriers.
  b.markings = r.look("markings", true);
  b.barriers = r.look("barriers", false, [&](const LookPart& p, const toml::node& at) {
    // The rider drives through whatever is named so.
    if (p.name == "Cube") contentFail(file, at, "a barrier must not be named \"Cube\"");
    if (p.shape != ShapeKind::Box) contentFail(file, at, "barriers must be boxes: they are their own colliders");
  });
  b.scenery = r.look("scenery", true);
  return b;
}

std::vector<BackgroundTemplate> readBackgrounds(const std::filesystem::path& dir) {
  const std::string file = (dir / "backgrounds.toml").string();
  const toml::table root = parseContentFile(file);
  TableReader r(file, root, "backgrounds.toml");
  std::vector<BackgroundTemplate> backgrounds;
  forEachTable(r, "background", [&](TableReader& b) { backgrounds.push_back(readBackground(b)); });
  if (backgrounds.size() != kBackgroundCount)
    contentFail(
        file, r.lineOf("background"),
        "expected " + std::to_string(kBackgroundCount) + " backgrounds, found " + std::to_string(backgrounds.size()));
  r.finish();
  return backgrounds;
}

TrafficContent readTraffic(const std::filesystem::path& dir) {
  const std::string file = (dir / "traffic.toml").string();
  const toml::table root = parseContentFile(file);
  TableReader r(file, root, "traffic.toml");
  TrafficContent traffic;
  // A single part, not a look: one indicator design serves every car, placed at the light
  // positions that each car gives.
  traffic.indicator = readPart(file, r.node("indicator"), "indicator");
  forEachTable(r, "car", [&](TableReader& c) {
    TrafficCarTemplate car;
    car.name = c.string("name");
    // Starts at 1, so a traffic car cannot stand still or drive backwards.
    car.speed = c.int32("speed", 1, kMaxTrafficSpeed);
    car.type = c.int32("type", 0, 2);
    car.tag = c.string("tag");
    requireTagWord(c, car.tag, "Car");
    car.collider = c.collider("collider");
    car.leftLight = c.vec3("leftLight");
    car.rightLight = c.vec3("rightLight");
    // Equal x values are refused too. Lights at x = -0.5 and 0.5 pass; swapped they fail, which
    // catches left and right mixed up in the data.
    if (car.leftLight.x >= car.rightLight.x)
      contentFail(file, c.lineOf("leftLight"), "\"leftLight\" must lie at a smaller x than \"rightLight\"");
    car.look = c.look("look");
    traffic.cars.push_back(std::move(car));
  });
  // Both ends are allowed: 6 and 100 cars pass.
  if (traffic.cars.size() < kMinTrafficCars || traffic.cars.size() > kMaxTrafficCars)
    contentFail(file, r.lineOf("car"),
                "expected " + std::to_string(kMinTrafficCars) + ".." + std::to_string(kMaxTrafficCars) +
                    " traffic cars, found " + std::to_string(traffic.cars.size()));
  r.finish();
  return traffic;
}

// Reads the one coin that all groups share, then the groups, which are no more than a name and a
// list of positions.
CoinContent readCoins(const std::filesystem::path& dir) {
  const std::string file = (dir / "coins.toml").string();
  const toml::table root = parseContentFile(file);
  TableReader r(file, root, "coins.toml");
  CoinContent coins;
  {
    TableReader c = r.table("coin");
    coins.coin.tag = c.string("tag");
    requireTagWord(c, coins.coin.tag, "Coin");
    coins.coin.collider = c.collider("collider");
    // The sign sets the direction of turning, and the limit equals 3600 / 360 = 10 turns a second.
    coins.coin.spin = c.number("spin", -kMaxSpin, kMaxSpin);
    coins.coin.look = c.look("look");
    c.finish();
  }
  forEachTable(r, "group", [&](TableReader& g) {
    CoinGroupTemplate group;
    group.name = g.string("name");
    const toml::array& list = g.array("coins");
    // Checked before the positions are read, so an empty group or an overlong one stops here.
    if (list.empty() || list.size() > kMaxCoinsInGroup)
      contentFail(file, g.lineOf("coins"),
                  "\"coins\" must hold 1.." + std::to_string(kMaxCoinsInGroup) + " coins, found " +
                      std::to_string(list.size()));
    // The entries are bare vectors, not tables, so they go through readVec3 and not through
    // forEachTable.
    for (size_t i = 0; i < list.size(); ++i)
      group.coins.push_back(readVec3(file, *list.get(i), "coins[" + std::to_string(i) + "]"));
    coins.groups.push_back(std::move(group));
  });
  if (coins.groups.empty() || coins.groups.size() > kMaxCoinGroups)
    contentFail(
        file, r.lineOf("group"),
        "expected 1.." + std::to_string(kMaxCoinGroups) + " coin groups, found " + std::to_string(coins.groups.size()));
  r.finish();
  return coins;
}

ItemContent readItems(const std::filesystem::path& dir) {
  const std::string file = (dir / "items.toml").string();
  const toml::table root = parseContentFile(file);
  TableReader r(file, root, "items.toml");
  // All four items have the same keys; they differ in the name of their table and in the word
  // their tag must contain.
  const auto item = [&](std::string_view key, std::string_view word) {
    TableReader t = r.table(key);
    ItemTemplate it;
    it.tag = t.string("tag");
    requireTagWord(t, it.tag, word);
    it.x = t.number("x", -kMaxDistance, kMaxDistance);
    it.y = t.number("y", -kMaxDistance, kMaxDistance);
    it.collider = t.collider("collider");
    it.spin = t.number("spin", -kMaxSpin, kMaxSpin);
    it.look = t.look("look");
    t.finish();
    return it;
  };
  ItemContent items;
  items.heart = item("heart", "Heart");
  items.bonus = item("bonus", "Bonus");
  items.magnet = item("magnet", "Magnet");
  // The required word is longer than the key: a tag of just "bossBlue" is refused, one containing
  // "bossBlueItem" passes.
  items.bossBlue = item("bossBlue", "bossBlueItem");
  r.finish();
  return items;
}

// The ride settings together with what is needed to report numberCarMax later: loadContent can
// check it just after the traffic is read, when this file's reader is gone.
struct RideFile {
  RideSettings ride;
  uint32_t numberCarMaxLine = 0;
  std::string file;
};

RideFile readRide(const std::filesystem::path& dir) {
  RideFile out;
  out.file = (dir / "ride.toml").string();
  const toml::table root = parseContentFile(out.file);
  TableReader r(out.file, root, "ride.toml");
  RideSettings& ride = out.ride;
  ride.lenghtPath = r.number("lenghtPath", kMinSegment, kMaxDistance);
  ride.positionNow = r.vec3("positionNow");
  ride.pathTemplatePosition = r.vec3("pathTemplatePosition");
  ride.lenght = r.number("lenght", kMinSegment, kMaxDistance);
  ride.positionAddPlayer = r.vec3("positionAddPlayer");
  ride.lastCarStartZ = r.number("lastCarStartZ", -kMaxDistance, kMaxDistance);
  // Its upper bound is the pool's size, checked once the traffic is read.
  ride.numberCarMax = r.int32("numberCarMax", 1, std::numeric_limits<int32_t>::max());
  // Taken now, because the parsed table and its reader end with this function.
  out.numberCarMaxLine = r.lineOf("numberCarMax");
  ride.maxCoinGroupInAPath = r.int32("maxCoinGroupInAPath", 1, kMaxCoinGroupsOnASegment);
  // Without the table, the camera defaults of RideSettings stay. With it, the field of view, near
  // and far are read unconditionally, while the two further keys may be left out one by one.
  if (r.has("camera")) {
    TableReader camera = r.table("camera");
    ride.cameraFieldOfView = camera.number("fieldOfView", 1.0, 179.0);
    ride.cameraNear = camera.positive("near", 10.0);
    // near has to be read first, since it is the lower limit of far.
    ride.cameraFar = camera.number("far", ride.cameraNear, kMaxDistance);
    if (camera.has("senseOfSpeed")) ride.senseOfSpeed = camera.boolean("senseOfSpeed");
    if (camera.has("widenAtTopSpeed")) {
      // The limit depends on the field of view read above, so a value given here keeps the widened
      // view within 179 degrees: 60 leaves room for 119, and 179 leaves none.
      ride.widenAtTopSpeed = camera.number("widenAtTopSpeed", 0.0, 179.0 - ride.cameraFieldOfView);
    }
    camera.finish();
  }
  r.finish();
  return out;
}

using Form = bool (*)(std::string_view);

// Takes a value that is already read; key serves to find the line and to name the culprit in the
// message.
void requireForm(TableReader& r, std::string_view key, const std::string& value, Form form, std::string_view expected) {
  if (!form(value))
    contentFail(r.file(), r.lineOf(key),
                inQuotes(key) + " must be " + std::string(expected) + ", got " + inQuotes(value));
}

// These wrappers give the text checks the one signature that Form points to, fixing extra
// arguments such as the length 32 for a hash.
bool dotted(std::string_view s) { return isDottedIdentifier(s); }
bool https(std::string_view s) { return isWebAddress(s, true); }
bool web(std::string_view s) { return isWebAddress(s, false); }
bool hash(std::string_view s) { return isUpperHex(s, 32); }
bool digits(std::string_view s) { return isDigits(s); }
bool text(std::string_view s) { return isOneLineText(s); }

// Takes the timing keys out of a network's table, where they stand beside its identifiers. It
// leaves finish() to the caller, which owns the reader. Equal minimum and maximum are allowed and
// leave a single load time.
AdNetworkTiming readAdTiming(TableReader& r) {
  AdNetworkTiming t;
  t.loadSecondsMin = r.number("loadSecondsMin", 0.0, 120.0);
  t.loadSecondsMax = r.number("loadSecondsMax", 0.0, 120.0);
  if (t.loadSecondsMax < t.loadSecondsMin)
    contentFail(r.file(), r.lineOf("loadSecondsMax"), "\"loadSecondsMax\" must be at least \"loadSecondsMin\"");
  t.failureRate = r.number("failureRate", 0.0, 1.0);
  return t;
}

BuildSettings readSettings(const std::filesystem::path& dir) {
  const std::string file = (dir / "settings.toml").string();
  const toml::table root = parseContentFile(file);
  TableReader r(file, root, "settings.toml");

  BuildSettings s;
  s.packageId = r.string("packageId");
  requireForm(r, "packageId", s.packageId, dotted, "a dotted identifier such as \"com.example.game\"");
  s.publisherName = r.string("publisherName");
  requireForm(r, "publisherName", s.publisherName, text, "a name");
  s.storeWebAddress = r.string("storeWebAddress");
  requireForm(r, "storeWebAddress", s.storeWebAddress, https, kHttpsAddressForm);
  s.testDeviceHash = r.string("testDeviceHash");
  requireForm(r, "testDeviceHash", s.testDeviceHash, hash, "32 upper-case hexadecimal digits");
  const std::string type = r.string("typeGame");
  // Has to come before the conversion below, which would turn any word other than "MOTO" into 0.
  if (type != "MOTO" && type != "CAR")
    contentFail(file, r.lineOf("typeGame"), "\"typeGame\" must be \"MOTO\" or \"CAR\", got " + inQuotes(type));
  // Mind the direction: here a motorbike game is 1 and a car game 0, whereas typeMoto in the
  // rosters is 0 for motorbikes and 1 for cars.
  s.typeGame = type == "MOTO" ? 1 : 0;
  // Optional: without an address the backend decides what "online" means.
  if (r.has("connectivityUrl")) {
    s.connectivityUrl = r.string("connectivityUrl");
    // An empty address is accepted like an absent one, so the form is required just of a non-empty
    // value.
    if (!s.connectivityUrl.empty()) requireForm(r, "connectivityUrl", s.connectivityUrl, web, kWebAddressForm);
  }
  s.connectivityTimeout = r.number("connectivityTimeout", 0.1, 60.0);
  {
    TableReader ads = r.table("adNetworkA");
    s.adAppId = ads.string("appId");
    requireForm(ads, "appId", s.adAppId, text, "an identifier");
    s.adInterstitialUnit = ads.string("interstitialUnit");
    requireForm(ads, "interstitialUnit", s.adInterstitialUnit, text, "an identifier");
    s.adBannerUnit = ads.string("bannerUnit");
    requireForm(ads, "bannerUnit", s.adBannerUnit, text, "an identifier");
    s.adRewardedVideoUnit = ads.string("rewardedVideoUnit");
    requireForm(ads, "rewardedVideoUnit", s.adRewardedVideoUnit, text, "an identifier");
    // Identifiers go into fields of s itself, the timing into s.ads. Both come from the same
    // table, so finish() waits until the two are read.
    s.ads.networkA = readAdTiming(ads);
    ads.finish();
  }
  {
    TableReader ads = r.table("adNetworkB");
    s.adVideoGameId = ads.string("gameId");
    requireForm(ads, "gameId", s.adVideoGameId, digits, "decimal digits");
    s.ads.networkB = readAdTiming(ads);
    ads.finish();
  }
  {
    // What applies to both networks alike sits in this table of its own.
    TableReader ads = r.table("ads");
    s.ads.enabled = ads.boolean("enabled");
    s.ads.interstitialCloseAfter = ads.number("interstitialCloseAfter", 0.0, 30.0);
    s.ads.videoSeconds = ads.number("videoSeconds", 1.0, 120.0);
    ads.finish();
  }
  r.finish();
  return s;
}

GarageSettings readGarage(const std::filesystem::path& dir) {
  const std::string file = (dir / "garage.toml").string();
  const toml::table root = parseContentFile(file);
  TableReader r(file, root, "garage.toml");
  GarageSettings g;
  // Degrees per frame, so the speed seen follows the frame rate: 1 at 60 frames a second is 60
  // degrees a second, a full turn in 6 seconds. The sign sets the direction.
  g.rotationSpeed = r.number("rotationSpeed", -360.0, 360.0);
  const toml::array& swatches = r.array("swatches");
  if (swatches.empty() || swatches.size() > kMaxSwatches)
    contentFail(file, r.lineOf("swatches"),
                "\"swatches\" must hold 1.." + std::to_string(kMaxSwatches) + " colours, found " +
                    std::to_string(swatches.size()));
  for (size_t i = 0; i < swatches.size(); ++i)
    g.swatches.push_back(readColour(file, swatches[i], "swatches[" + std::to_string(i) + "]"));
  r.finish();
  return g;
}

// The translations are read when a language is asked for; reading each once
// here stops a broken one at start-up, like every other content file.
std::filesystem::path checkLanguages(const std::filesystem::path& dir) {
  const std::filesystem::path folder = dir / "lang";
  const std::filesystem::path english = folder / "en.toml";
  // With an error code the file queries report trouble without throwing; a failed query for
  // en.toml counts as the file missing.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(english, ec)) contentFail(english.string(), 1, "the English texts are missing");
  LanguageTable englishTexts;
  // If the folder cannot be opened, the loop runs zero times and englishTexts stays empty, which
  // the key check below then reports.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    if (entry.path().extension() != ".toml") continue;
    try {
      LanguageTable texts = readLanguageFile(entry.path());
      // Other languages are parsed for their faults alone and dropped; the English table is kept
      // for the key check.
      if (entry.path().filename() == english.filename()) englishTexts = std::move(texts);
    } catch (const LanguageFileError& e) {
      // loadContent promises ContentError and holds back faults of that type, so a language fault
      // is turned into one with its message unchanged.
      throw ContentError(e.what());
    }
  }
  // English is every other language's fallback: a key it lacks would show bare.
  for (std::string_view key : gameTextKeys()) {
    if (!englishTexts.contains(std::string(key)))
      contentFail(english.string(), 1, inQuotes(key) + " is missing: the game's screens show it");
  }
  return folder;
}

}  // namespace

Content loadContent(const std::filesystem::path& dir) {
  Content c;
  // Settings and ride are read before any thread starts, so a fault in either ends loading at
  // once.
  c.settings = readSettings(dir);
  RideFile ride = readRide(dir);
  c.ride = ride.ride;
  // The four large files are read at once, each on a thread of its own:
  // most of start-up is reading content. The rest is read meanwhile. A
  // fault is reported as reading them one after another would: the
  // first file's in this order. Without threads (a browser page) they are
  // read in turn at get(), with the same faults.
  auto motorbikes = std::async(kAlongside, [&] { return readRoster(dir, "vehicles_moto.toml", true); });
  auto cars = std::async(kAlongside, [&] { return readRoster(dir, "vehicles_car.toml", false); });
  auto backgrounds = std::async(kAlongside, [&] { return readBackgrounds(dir); });
  auto traffic = std::async(kAlongside, [&] { return readTraffic(dir); });
  std::exception_ptr laterFault;
  try {
    c.coins = readCoins(dir);
    c.items = readItems(dir);
    c.garage = readGarage(dir);
    c.moreGames = readMoreGames(dir);
    c.languageFolder = checkLanguages(dir);
    c.popups = readPopups(dir);
  } catch (const ContentError&) {
    // Held back so that the four large files, which come first in the order, can report their
    // faults. If both traffic.toml and coins.toml are broken, traffic.get() throws and the coin
    // fault is dropped. Exceptions of other types are not held and leave at once.
    laterFault = std::current_exception();
  }
  // get() rethrows what its task threw, so the order of these four calls is the order in which
  // faults win.
  c.motorbikes = motorbikes.get();
  c.cars = cars.get();
  c.backgrounds = backgrounds.get();
  c.traffic = traffic.get();
  if (laterFault) std::rethrow_exception(laterFault);

  // Beyond this the spawner's pool can run dry.
  const int32_t carCap = kFreshCars + static_cast<int32_t>(c.traffic.cars.size());
  // The fault cites the ride file, where the number is written, although the traffic file sets the
  // cap. The message spells out the 25, so it has to change along with kFreshCars.
  if (c.ride.numberCarMax > carCap)
    contentFail(ride.file, ride.numberCarMaxLine,
                "\"numberCarMax\" must be at most " + std::to_string(carCap) +
                    " (25 fresh cars and one pooled copy per traffic template), got " +
                    std::to_string(c.ride.numberCarMax));
  return c;
}

}  // namespace vt
