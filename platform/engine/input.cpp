#include "platform/engine/input.h"

#include <algorithm>
#include <cmath>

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

glm::vec3 clampToSensorRange(glm::vec3 accel) {
  for (int i = 0; i < 3; ++i) {
    // A clamp passes NaN through; it reads as no acceleration instead.
    accel[i] = std::isnan(accel[i]) ? 0.0f : std::clamp(accel[i], -kSensorRangeG, kSensorRangeG);
  }
  return accel;
}

void TouchTracker::fingerDown(int finger, glm::vec2 position) { pending_.push_back({finger, Event::Down, position}); }
void TouchTracker::fingerMove(int finger, glm::vec2 position) { pending_.push_back({finger, Event::Move, position}); }
void TouchTracker::fingerUp(int finger, glm::vec2 position) { pending_.push_back({finger, Event::Up, position}); }
void TouchTracker::fingerCancel(int finger) { pending_.push_back({finger, Event::Cancel, {}}); }

bool TouchTracker::isDown(int finger) const {
  return std::any_of(touches_.begin(), touches_.end(), [&](const Held& h) {
    return h.finger == finger && h.touch.phase != TouchPhase::Ended && h.touch.phase != TouchPhase::Canceled;
  });
}

void TouchTracker::beginFrame(std::vector<Touch>& out) {
  // Last frame's lifted fingers are gone; the rest rest.
  std::erase_if(touches_, [](const Held& h) {
    return h.touch.phase == TouchPhase::Ended || h.touch.phase == TouchPhase::Canceled;
  });
  for (Held& h : touches_) h.touch.phase = TouchPhase::Stationary;

  carried_.clear();
  for (const Pending& p : pending_) {
    auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Held& h) { return h.finger == p.finger; });
    switch (p.event) {
      case Event::Down:
        if (it == touches_.end()) {
          // The list is kept by index, so the first gap is the lowest free one.
          int index = 0;
          auto at = touches_.begin();
          for (; at != touches_.end() && at->touch.fingerId == index; ++at) ++index;
          touches_.insert(at, {p.finger, {index, TouchPhase::Began, p.position}});
        }
        break;
      case Event::Move:
        // A finger that went down this frame stays Began: the game must see it begin.
        if (it != touches_.end() && it->touch.phase != TouchPhase::Began) it->touch.phase = TouchPhase::Moved;
        if (it != touches_.end()) it->touch.position = p.position;
        break;
      case Event::Up:
        // A tap that went down and up within one frame still begins first.
        if (it != touches_.end() && it->touch.phase == TouchPhase::Began) {
          carried_.push_back(p);
        } else if (it != touches_.end()) {
          it->touch.phase = TouchPhase::Ended;
          it->touch.position = p.position;
        }
        break;
      case Event::Cancel:
        if (it != touches_.end()) it->touch.phase = TouchPhase::Canceled;
        break;
    }
  }
  pending_.swap(carried_);
  out.clear();
  for (const Held& h : touches_) out.push_back(h.touch);
}

}  // namespace vt
