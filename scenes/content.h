#pragma once

// The game's data, read once at start-up from the TOML files in content/.
// Frames and units are described in content/README.md; in short: world units,
// the ride along +z, the road's top surface at y = -1.6.

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "core/build_settings.h"
#include "scenes/more_games_content.h"
#include "scenes/popup_content.h"

namespace vt {

// A malformed content file. what() is "file:line: what is wrong".
class ContentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Cylinders and discs are round across their local y and z and run along
// local x, so a wheel's own x axis is its axle (the wheel script turns it
// about x). A wedge is a box whose top slopes from full height at local +x
// down to nothing at local -x.
enum class ShapeKind { Box, Cylinder, Disc, Sphere, Wedge };

// One solid of a look. pos and rot place the part in its parent's frame; size
// is the part's own extent along its axes and does not carry over to
// children.
struct LookPart {
  std::string name;
  ShapeKind shape = ShapeKind::Box;
  int32_t parent = -1;  // index of an earlier part of the same look, or -1 for the look's root
  glm::vec3 pos{0.0f};
  glm::vec3 size{1.0f};
  glm::vec3 rot{0.0f};     // Euler degrees, applied z first, then x, then y
  glm::vec3 colour{1.0f};  // sRGB, 0..1
  float emissive = 0.0f;   // 0..1: share of the colour that ignores lighting
};
using Look = std::vector<LookPart>;

// A box collider as content describes it (the engine's component is vt::BoxCollider).
struct ColliderBox {
  glm::vec3 centre{0.0f};
  glm::vec3 size{1.0f};
};

// A player vehicle: what the garage shows and the values its MotobicleScript
// starts with. Local frame: length along x with the front toward -x, up y,
// right side toward +z (the vehicle stands with a yaw of 90 degrees); the
// origin rides at y = -0.7, so the wheels touch the road at local y = -0.9.
struct VehicleTemplate {
  std::string name;

  // Garage.
  int32_t price = 0;
  int32_t speedShown = 0;      // top speed in units per second at 60 frames a second
  int32_t coinMultiplier = 1;  // equals extraCoin
  int32_t lives = 1;           // equals numberLife

  // Ride.
  int32_t typeMoto = 0;  // 0: leans and carries the rider figures
  int32_t numberLife = 1;
  int32_t extraCoin = 1;
  float speed = 0.0f;
  float speedMax = 0.0f;
  float speedAcceleration = 0.0f;
  float smooth = 0.0f;
  float tiltAngle = 0.0f;
  int32_t timeBonusMax = 0;
  int32_t timeMagnetMax = 10;
  int32_t timeBossBlueMax = 10;
  float lenghtAddPath = 0.0f;

  ColliderBox collider;
  glm::vec3 exhaust{0.0f};    // where the exhaust smoke leaves the pipe
  Look look;                  // has "body" (recoloured in the garage), "wheel_front", "wheel_back", "headlight"
  Look rider;                 // seated figure, also the one thrown off; empty when typeMoto != 0
  ColliderBox riderCollider;  // of the thrown figure; unused without a rider
};

struct BackgroundTemplate {
  std::string name;
  int32_t price = 0;
  glm::vec3 previewTop{0.0f};  // garage preview, a vertical gradient
  glm::vec3 previewBottom{0.0f};
  glm::vec3 skyTop{0.0f};
  glm::vec3 skyHorizon{0.0f};
  glm::vec3 fogColour{0.0f};
  float fogStart = 0.0f;
  float fogEnd = 0.0f;
  glm::vec3 sun{1.0f};
  glm::vec3 sunDirection{0.0f, -1.0f, 0.0f};  // the way the light travels; not normalised
  glm::vec3 ambient{0.0f};

  // The road segment, centred on its origin, lenghtPath long along z.
  Look ground;    // all named "Cube", boxes: colliders the rider ignores
  Look markings;  // no collider
  Look barriers;  // boxes along both road edges: touching one ends the run
  Look scenery;   // beyond the barriers, no collider
};

// Local frame: length along z with the front toward +z, width along x; the
// origin stands at y = -1.22, so the wheels touch the road at local y = -0.38.
struct TrafficCarTemplate {
  std::string name;
  int32_t speed = 1;  // z gained per fixed step, applied once a frame
  int32_t type = 0;   // start value of the lane change: 1 left, 2 right, other none
  std::string tag;    // contains "Car"
  ColliderBox collider;
  glm::vec3 leftLight{0.0f};  // indicator positions; left at the smaller x
  glm::vec3 rightLight{0.0f};
  Look look;
};

struct TrafficContent {
  LookPart indicator;  // the look of one indicator light, placed at each light position
  std::vector<TrafficCarTemplate> cars;
};

struct CoinTemplate {
  std::string tag;       // contains "Coin"
  ColliderBox collider;  // a trigger
  float spin = 0.0f;     // degrees per second about y
  Look look;
};

struct CoinGroupTemplate {
  std::string name;
  std::vector<glm::vec3> coins;  // relative to the group's origin, which stands at x = 0, y = 0
};

struct CoinContent {
  CoinTemplate coin;
  std::vector<CoinGroupTemplate> groups;
};

struct ItemTemplate {
  std::string tag;
  float x = 0.0f;  // the item keeps its own x and y where the road places it
  float y = 0.0f;
  ColliderBox collider;  // a trigger
  float spin = 0.0f;     // degrees per second about y
  Look look;
};

struct ItemContent {
  ItemTemplate heart;
  ItemTemplate bonus;
  ItemTemplate magnet;
  ItemTemplate bossBlue;
};

struct RideSettings {
  float lenghtPath = 0.0f;
  glm::vec3 positionNow{0.0f};           // start value: where the first segment is laid
  glm::vec3 pathTemplatePosition{0.0f};  // where the segment copies stand before they are laid
  float lenght = 0.0f;                   // each segment's own length, used for hiding it
  glm::vec3 positionAddPlayer{0.0f};
  float lastCarStartZ = 0.0f;  // base z of the first traffic gap
  int32_t numberCarMax = 10;
  int32_t maxCoinGroupInAPath = 5;
  float cameraFieldOfView = 60.0f;  // vertical, degrees
  float cameraNear = 0.3f;
  float cameraFar = 400.0f;
  bool senseOfSpeed = true;      // the view widens with speed and speed lines fly past near the top
  float widenAtTopSpeed = 8.0f;  // degrees added to the field of view at top speed
};

// The garage's own settings; its prices and shown values come with the
// vehicle and background templates.
struct GarageSettings {
  float rotationSpeed = 0.0f;       // degrees per frame
  std::vector<glm::vec3> swatches;  // sRGB, 0..1
};

struct Content {
  std::vector<VehicleTemplate> motorbikes;      // 25, typeMoto 0
  std::vector<VehicleTemplate> cars;            // 25, typeMoto 1
  std::vector<BackgroundTemplate> backgrounds;  // 10
  TrafficContent traffic;
  CoinContent coins;
  ItemContent items;
  PopupContent popups;
  RideSettings ride;
  BuildSettings settings;
  GarageSettings garage;
  std::vector<PromotedGame> moreGames;   // the "more games" panel's
  std::filesystem::path languageFolder;  // lang/: one <code>.toml a language, en.toml among them
};

// Reads every content file of dir. Throws ContentError on the first fault;
// the file in its message is dir / name as given.
Content loadContent(const std::filesystem::path& dir);

}  // namespace vt
