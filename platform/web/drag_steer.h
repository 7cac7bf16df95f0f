#pragma once

#include <optional>

#include <glm/vec3.hpp>

namespace vt {

// Where the phone gives no motion (a desktop browser, or the player refused
// it), the finger held on the screen steers: dragging it sideways from where
// it went down tilts as far as the keys do at a quarter of the screen's width,
// and lifting it rights the phone again. Only the first finger down steers;
// the ones after it only accelerate.
class DragSteer {
 public:
  static constexpr float kFullTilt = 0.5f;       // g, as the keys' full tilt
  static constexpr float kFullTiltDrag = 0.25f;  // of the screen's width

  // x across the screen, 0..1.
  void fingerDown(int finger, float x);
  void fingerMove(int finger, float x);
  void fingerUp(int finger);

  // The tilt the drag gives now, in the game's convention (face up, tilted
  // by x g to the screen's right).
  glm::vec3 acceleration() const;

 private:
  std::optional<int> finger_;
  float downX_ = 0.0f;
  float x_ = 0.0f;
};

// Picks the tilt a frame reads: the phone's motion while it keeps coming,
// else the drag.
class WebTilt {
 public:
  // A reading older than this means the motion stopped (refused, or a
  // browser that sends one empty event and no more).
  static constexpr double kStaleSeconds = 0.5;

  // A converted reading (gameAccelerationOfMotion) taken at `now` seconds.
  void motion(glm::vec3 acceleration, double now);
  // True while motion readings keep arriving.
  bool hasMotion(double now) const;
  DragSteer& drag() { return drag_; }

  glm::vec3 acceleration(double now) const;

 private:
  std::optional<double> lastMotionAt_;
  glm::vec3 motion_{0.0f, 0.0f, -1.0f};
  DragSteer drag_;
};

}  // namespace vt
