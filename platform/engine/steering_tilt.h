#pragma once
// The sideways tilt a player without an accelerometer steers with: held
// keys, a mouse dragged sideways with its button down, a gamepad's stick.
// The rider reads it as it reads a phone's tilt.
//
// A held key builds the tilt in proportion to how long it is held, up to a
// limit, and a released key lets it fall back quickly: the sideways move
// grows with the square of the hold, so a tap nudges the rider and half a
// second carries it about one lane. A drag tilts by how far the pointer has
// gone from where the button went down, as a stick does by how far it is
// pushed; both fall back the same way when let go. The sensitivity scales
// all three.

namespace vt {

class SteeringTilt {
 public:
  static constexpr float kMaxTilt = 0.5f;          // g, at a sensitivity of 1
  static constexpr float kBuildPerSecond = 0.85f;  // g a held key adds each second
  static constexpr float kFallPerSecond = 3.6f;    // g the tilt loses each second once let go
  static constexpr float kDragForMaxTilt = 0.25f;  // of the window's width

  // The keys held this frame: -1 left, +1 right, 0 neither (or both).
  void setKeys(int direction) { keys_ = direction; }
  // The pointer's sideways offset from where its button went down, in
  // window widths; nothing while the button is up.
  void setDrag(float offset);
  void releaseDrag() { dragging_ = false; }

  // Advances by one frame of `dt` seconds and gives the tilt in g: the
  // strongest of the keys, the drag and `stick` (-1..1), times
  // `sensitivity`. Zero when nothing steers.
  float step(float dt, float stick, float sensitivity);

  // Whether keys or a drag are steering or still falling back.
  bool active() const { return keyTilt_ != 0.0f || dragTilt_ != 0.0f; }

 private:
  int keys_ = 0;
  bool dragging_ = false;
  float dragTarget_ = 0.0f;
  float keyTilt_ = 0.0f;  // before the sensitivity
  float dragTilt_ = 0.0f;
};

}  // namespace vt
