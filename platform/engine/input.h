#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace vt {

enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended, Canceled };

const char* touchPhaseName(TouchPhase phase);

struct Touch {
  // As a touch screen numbers its fingers: a new finger takes the lowest
  // index no touch in the list holds (one that ended this frame still holds
  // its own).
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  glm::vec2 position{0.5f};  // 0..1 across the screen, origin top-left
};

// The accelerometer's reach, in g on each axis, as common phone sensors
// report it; anything beyond (or not a number) is held to it.
inline constexpr float kSensorRangeG = 8.0f;
glm::vec3 clampToSensorRange(glm::vec3 accel);

// What the game reads of the input this frame.
struct InputState {
  std::vector<Touch> touches;        // by fingerId
  glm::vec3 acceleration{0, 0, -1};  // accelerometer in g; flat on a table reads z = -1
  int touchCount() const { return static_cast<int>(touches.size()); }
  const Touch& getTouch(int i) const { return touches[static_cast<size_t>(i)]; }
};

// Turns finger events into touches with phases, the same for every backend: a
// finger that went down is Began for one frame and Stationary after it until
// it moves (Moved for that frame) or lifts (Ended for one frame, then gone).
// Events name a finger by the caller's own number (a script's, a backend's);
// the touches carry the index the tracker gives it.
class TouchTracker {
 public:
  void fingerDown(int finger, glm::vec2 position);
  void fingerMove(int finger, glm::vec2 position);
  void fingerUp(int finger, glm::vec2 position);
  void fingerCancel(int finger);
  bool isDown(int finger) const;

  // Called once at the start of a frame: ages last frame's phases, then
  // applies the events that came in since.
  void beginFrame(std::vector<Touch>& out);

  enum class Event : uint8_t { Down, Move, Up, Cancel };
  struct Pending {
    int finger;
    Event event;
    glm::vec2 position;
  };
  // The events given since the last beginFrame, in order (what a recording keeps).
  const std::vector<Pending>& pending() const { return pending_; }

 private:
  struct Held {
    int finger;  // the caller's number
    Touch touch;
  };
  std::vector<Held> touches_;  // by touch.fingerId
  std::vector<Pending> pending_;
  std::vector<Pending> carried_;  // ups held back a frame; a member, so it keeps its capacity
};

}  // namespace vt
