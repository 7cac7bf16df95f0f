#include "platform/headless/input_recorder.h"

#include <cstdint>
#include <cstring>

namespace vt {

namespace {

// Bit for bit: -0 and 0 steer alike but must be kept apart to be replayed exactly.
// (memcmp rather than std::bit_cast, which the web's C++ library lacks.)
bool same(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

ScriptAction::TouchKind touchKindOf(TouchTracker::Event e) {
  switch (e) {
    case TouchTracker::Event::Down: return ScriptAction::TouchKind::Down;
    case TouchTracker::Event::Move: return ScriptAction::TouchKind::Move;
    case TouchTracker::Event::Up: return ScriptAction::TouchKind::Up;
    case TouchTracker::Event::Cancel: return ScriptAction::TouchKind::Cancel;
  }
  return ScriptAction::TouchKind::Cancel;
}

}  // namespace

void InputRecorder::sampled(const std::vector<TouchTracker::Pending>& events, glm::vec3 acceleration) {
  for (const TouchTracker::Pending& e : events) {
    ScriptAction a;
    a.kind = ScriptAction::Kind::Touch;
    a.touch = touchKindOf(e.event);
    a.finger = e.finger;
    // A cancel has no position; the player's fresh action's default stands in.
    if (a.touch != ScriptAction::TouchKind::Cancel) a.position = e.position;
    record(a);
  }
  const bool xOnly = same(acceleration.y, acceleration_.y) && same(acceleration.z, acceleration_.z);
  if (xOnly && same(acceleration.x, acceleration_.x)) return;
  ScriptAction a;
  if (xOnly) {
    a.kind = ScriptAction::Kind::Tilt;
    a.tilt = acceleration.x;
  } else {
    a.kind = ScriptAction::Kind::Accel;
    a.accel = acceleration;
  }
  acceleration_ = acceleration;
  record(a);
}

void InputRecorder::record(ScriptAction action) {
  action.frame = frame_;
  action.line = static_cast<int>(actions_.size() + 1);
  actions_.push_back(std::move(action));
}

}  // namespace vt
