#include "ride/camera_script.h"

#include <array>

#include "core/constant.h"
#include "platform/engine/math.h"
#include "platform/storage/preference_store.h"
#include "platform/ui/ui_button.h"
#include "ride/motobicle_script.h"

namespace vt {
namespace {

struct View {
  float startDistance, startHeight;  // when a ride begins in this view
  float leaveValue;                  // distance and height both, when a click leaves this view
};
// A click sets the values of the view it leaves, not the start values of the
// one it enters: the views a player clicks through differ from fresh starts.
constexpr std::array<View, 3> kViews = {{{6.5f, 6.0f, 3.0f}, {4.0f, 4.0f, 2.5f}, {4.0f, 3.0f, 5.0f}}};

static_assert(kViews.size() == CameraScript::kViewCount);

bool known(int32_t view) { return view >= 0 && view < static_cast<int32_t>(kViews.size()); }

}  // namespace

void CameraScript::Start() {
  target = engine().find("Moto");
  typePosition = PreferenceStore::of(engine()).getInt(Constant::keyTypePosition);
  BeginPosition();
  if (Button* button = switchCameraButton.get()) {
    button->addListener([self = Ref<CameraScript>(this)] {
      if (self) self->TaskOnClick();
    });
  }
}

glm::vec2 CameraScript::startOfView(int view) {
  const View& v = kViews.at(static_cast<size_t>(view));
  return {v.startDistance, v.startHeight};
}

void CameraScript::BeginPosition() {
  if (!known(typePosition)) return;
  distance = kViews[static_cast<size_t>(typePosition)].startDistance;
  height = kViews[static_cast<size_t>(typePosition)].startHeight;
}

void CameraScript::TaskOnClick() {
  engine().log().write("You have clicked the button!");
  if (known(typePosition)) {
    const View& left = kViews[static_cast<size_t>(typePosition)];
    typePosition = (typePosition + 1) % static_cast<int32_t>(kViews.size());
    distance = height = left.leaveValue;
  }
  PreferenceStore::of(engine()).setInt(Constant::keyTypePosition, typePosition);
}

void CameraScript::LateUpdate() {
  GameObject* moto = target.get();
  if (!moto) return;
  if (const MotobicleScript* rider = moto->getComponent<MotobicleScript>(); rider && rider->die) return;

  const Transform& vehicle = moto->transform();
  const glm::vec3 at = vehicle.position();
  const float wantedAngle = vehicle.eulerAngles().z;
  const float angle = lerpAngle(transform().eulerAngles().z, wantedAngle, rotationDamping * engine().time().deltaTime);
  const glm::quat yaw = glm::angleAxis(glm::radians(angle), glm::vec3(0.0f, 1.0f, 0.0f));

  glm::vec3 position = at - (yaw * glm::vec3(0.0f, 0.0f, 1.0f)) * distance * 2.0f;
  position.y = at.y + height;  // no height smoothing
  transform().setPosition(position);
  transform().lookAt(at);
}

}  // namespace vt
