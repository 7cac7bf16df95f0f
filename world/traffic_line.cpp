#include "world/traffic_line.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/physics/rigidbody.h"
#include "world/car_script.h"

namespace vt {

namespace {

// Added to every reach, so that a car is passed over on its position along
// the road alone only when rounding cannot matter (far past any ride).
constexpr float kRounding = 1.0f;

}  // namespace

void TrafficPlace::join() {
  if (line_ != nullptr) return;
  object_ = &car.gameObject();
  notePosition();
  line_ = &car.engine().registry().get<TrafficLine>();
  line_->cars += 1;
  line_->unboxed += 1;
  if (line_->any != nullptr) {
    linkAfter(line_->any);
    settle();
  }
  line_->any = this;
  measureBox();
  car.gameObject().watchMoves(this);
}

TrafficPlace::~TrafficPlace() {
  if (line_ == nullptr) return;
  // The object goes with the car (a component is never taken off), so its
  // watch ends with it.
  if (line_->any == this) line_->any = ahead_ ? ahead_ : behind_;
  unlink();
  if (!boxed_) line_->unboxed -= 1;
  // The last car out leaves the line as new: the next ride measures its
  // reach afresh.
  if (--line_->cars == 0) *line_ = TrafficLine{};
}

void TrafficPlace::objectMoved(GameObject& /*object*/) {
  notePosition();
  if (!boxed_) measureBox();
  settle();
}

void TrafficPlace::notePosition() {
  // A root's position is its local one, read where it is kept.
  const Transform& t = object_->transform();
  const glm::vec3 at = t.parent() ? t.position() : t.localPosition();
  x_ = at.x;
  z_ = at.z;
}

void TrafficPlace::measureBox() {
  const BoxCollider* box = car.box();
  if (box == nullptr) return;
  boxed_ = true;
  line_->unboxed -= 1;
  centreX_ = box->center.x;
  centreZ_ = box->center.z;
  halfX_ = box->size.x * 0.5f;
  halfZ_ = box->size.z * 0.5f;
  along_ = std::abs(halfZ_);
  line_->reach = std::max(line_->reach, std::abs(centreZ_) + along_ + kRounding);
}

void TrafficPlace::settle() {
  if (ahead_ && ahead_->z_ < z_) {
    TrafficPlace* p = ahead_;
    while (p->ahead_ && p->ahead_->z_ < z_) p = p->ahead_;
    unlink();
    linkAfter(p);
  } else if (behind_ && behind_->z_ > z_) {
    TrafficPlace* p = behind_;
    while (p->behind_ && p->behind_->z_ > z_) p = p->behind_;
    unlink();
    if (p->behind_) {
      linkAfter(p->behind_);
    } else {
      p->behind_ = this;
      ahead_ = p;
    }
  }
}

void TrafficPlace::unlink() {
  if (behind_) behind_->ahead_ = ahead_;
  if (ahead_) ahead_->behind_ = behind_;
  behind_ = ahead_ = nullptr;
}

void TrafficPlace::linkAfter(TrafficPlace* before) {
  behind_ = before;
  ahead_ = before->ahead_;
  if (ahead_) ahead_->behind_ = this;
  before->ahead_ = this;
}

}  // namespace vt
