#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace vt {

enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended, Canceled };

const char* touchPhaseName(TouchPhase phase);

struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  glm::vec2 position{0.5f};  // 0..1 across the screen, origin top-left
};

// What the game reads of the input this frame.
struct InputState {
  std::vector<Touch> touches;        // in the order the fingers went down
  glm::vec3 acceleration{0, 0, -1};  // accelerometer in g; flat on a table reads z = -1
  int touchCount() const { return static_cast<int>(touches.size()); }
  const Touch& getTouch(int i) const { return touches[static_cast<size_t>(i)]; }
};

// Turns finger events into touches with phases, the same for every backend: a
// finger that went down is Began for one frame and Stationary after it until
// it moves (Moved for that frame) or lifts (Ended for one frame, then gone).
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

 private:
  enum class Event : uint8_t { Down, Move, Up, Cancel };
  struct Pending {
    int finger;
    Event event;
    glm::vec2 position;
  };
  std::vector<Touch> touches_;
  std::vector<Pending> pending_;
  std::vector<Pending> carried_;  // ups held back a frame; a member, so it keeps its capacity
};

}  // namespace vt
