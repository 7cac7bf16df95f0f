#pragma once
// The ride's head-up display: distance, lives, the two power-up countdowns,
// the pause, sound and camera-view buttons and the speed gauge. Its pieces
// are handed to the ride screen, which hides them at game over.

#include <array>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/render/sprite_atlas.h"

namespace vt {

class Button;
class Text;
struct UiSprites;

// The dashboard's pictures, painted once per game: every ride reloads the
// scene, and the atlas (and the renderer's textures) would grow with each.
struct DashboardSprites {
  std::array<SpriteId, 10> digits{};
  SpriteId blank = 0;
  SpriteId gauge = 0;
  std::array<SpriteId, 3> powerUps{};  // the bonus's shield, the magnet, the orb
  std::vector<SpriteId> needles;       // the gauge's needle at every step of a turn
};
const DashboardSprites& dashboardSprites(Engine& e, DashboardSprites& cache);

struct RideHud {
  Text* textScore = nullptr;        // the running distance, top centre
  GameObject* rideCoins = nullptr;  // the ride's coins so far, beside it
  GameObject* lifeObj = nullptr;
  Text* textLife = nullptr;
  GameObject* timeBossBlue = nullptr;
  Text* textTimeBossBlue = nullptr;
  GameObject* timeMagnet = nullptr;
  Text* textTimeMagnet = nullptr;
  Button* btPause = nullptr;
  Button* btSound = nullptr;
  Button* btCamera = nullptr;
  GameObject* sliderSpeed = nullptr;  // the speed gauge with its odometer
  GameObject* denBao = nullptr;       // the start indicator
};

RideHud buildRideHud(Engine& e, GameObject& canvas, const DashboardSprites& dashboard, const UiSprites& icons);

}  // namespace vt
