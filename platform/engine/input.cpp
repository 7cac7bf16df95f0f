#include "platform/engine/input.h"

#include <algorithm>

namespace vt {

const char* touchPhaseName(TouchPhase phase) {
  switch (phase) {
    case TouchPhase::Began: return "began";
    case TouchPhase::Moved: return "moved";
    case TouchPhase::Stationary: return "stationary";
    case TouchPhase::Ended: return "ended";
    case TouchPhase::Canceled: return "canceled";
  }
  return "?";
}

void TouchTracker::fingerDown(int finger, glm::vec2 position) { pending_.push_back({finger, Event::Down, position}); }
void TouchTracker::fingerMove(int finger, glm::vec2 position) { pending_.push_back({finger, Event::Move, position}); }
void TouchTracker::fingerUp(int finger, glm::vec2 position) { pending_.push_back({finger, Event::Up, position}); }
void TouchTracker::fingerCancel(int finger) { pending_.push_back({finger, Event::Cancel, {}}); }

bool TouchTracker::isDown(int finger) const {
  return std::any_of(touches_.begin(), touches_.end(), [&](const Touch& t) {
    return t.fingerId == finger && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
  });
}

void TouchTracker::beginFrame(std::vector<Touch>& out) {
  // Last frame's lifted fingers are gone; the rest rest.
  std::erase_if(touches_, [](const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  });
  for (Touch& t : touches_) t.phase = TouchPhase::Stationary;

  carried_.clear();
  for (const Pending& p : pending_) {
    auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == p.finger; });
    switch (p.event) {
      case Event::Down:
        if (it == touches_.end()) touches_.push_back({p.finger, TouchPhase::Began, p.position});
        break;
      case Event::Move:
        // A finger that went down this frame stays Began: the game must see it begin.
        if (it != touches_.end() && it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
        if (it != touches_.end()) it->position = p.position;
        break;
      case Event::Up:
        // A tap that went down and up within one frame still begins first.
        if (it != touches_.end() && it->phase == TouchPhase::Began) {
          carried_.push_back(p);
        } else if (it != touches_.end()) {
          it->phase = TouchPhase::Ended;
          it->position = p.position;
        }
        break;
      case Event::Cancel:
        if (it != touches_.end()) it->phase = TouchPhase::Canceled;
        break;
    }
  }
  pending_.swap(carried_);
  out.assign(touches_.begin(), touches_.end());
}

}  // namespace vt
