#pragma once

#include <array>

#include "platform/engine/engine.h"
#include "platform/render/sprite_atlas.h"

namespace vt {

class Image;
class MotobicleScript;
class Text;

// What the ride shows of its events, over the ride screen: a short floating
// "+1" when a heart adds a life and "+10" when a smashed car pays, an icon
// with a time bar for each power-up that runs (the bonus, the magnet, the
// orb), a flash of the lives when they change, and a small notice when the
// sound or the camera view is switched. It only watches the rider and the
// preferences; the game's rules never wait on it. Its pieces go under the
// object named "Canvas" at start.
class RideFeedback final : public Component {
  VT_COMPONENT(RideFeedback)
 public:
  ObjectRef lives;  // the lives display: its Text flashes when they change; may be empty
  // Icons of the bonus, the magnet and the orb, painted once a game by the
  // scene (paintPowerUpIcon); 0 draws a plain square.
  std::array<SpriteId, 3> icons{};

  void Start() override;
  void Update() override;

 private:
  struct Floater {
    ObjectRef object;
    Ref<Text> text;
    float age = -1.0f;  // below 0: not shown
  };
  struct PowerUp {
    ObjectRef slot;
    Ref<Image> bar;
    float length = 0.0f;  // seconds it lasts from its pickup
    float left = 0.0f;
  };
  void buildPieces(GameObject& canvas);
  void floatText(const char* text, glm::vec4 colour);
  void notice(std::string text);
  void watchPowerUp(PowerUp& p, bool on, bool pickedUp, float length, float dt);

  Ref<MotobicleScript> rider_;
  std::array<Floater, 3> floaters_;
  std::array<PowerUp, 3> powerUps_;  // bonus, magnet, orb
  ObjectRef notice_;
  Ref<Text> noticeText_;
  float noticeAge_ = -1.0f;
  float flashAge_ = -1.0f;
  glm::vec4 flashColour_{1.0f};
  glm::vec4 livesColour_{1.0f};
  int32_t lastLives_ = 0;
  int32_t lastCoin_ = 0;
  int32_t lastBonusTicks_ = 0;
  int32_t lastMagnet_ = 0;
  int32_t lastBossBlue_ = 0;
  int32_t lastSound_ = 0;
  int32_t lastView_ = 0;
};

}  // namespace vt
