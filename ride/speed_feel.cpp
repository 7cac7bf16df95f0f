#include "ride/speed_feel.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/mesh_renderer.h"
#include "platform/render/render_list.h"
#include "ride/motobicle_script.h"
#include "ride/rider_ref.h"

namespace vt {

namespace {

constexpr float kSpeedFloor = 150.0f;  // where a released throttle settles
constexpr float kEaseRate = 3.0f;      // per second
constexpr int kLines = 18;
constexpr float kLinesFrom = 0.75f;            // of the pace: streaks fade in above it
constexpr float kLineAlpha = 0.34f;            // at top speed
constexpr float kNear = 3.0f, kDepth = 30.0f;  // the streaks' span ahead of the camera
constexpr float kLineLength = 2.6f, kLineWidth = 0.035f;
// They fly past faster than the road does, as air would seem to.
constexpr float kLineRate = 1.6f;

}  // namespace

void SpeedFeel::Start() {
  rider_ = findRider(engine());
  camera_ = gameObject().getComponent<Camera>();
}

void SpeedFeel::LateUpdate() {
  const MotobicleScript* rider = rider_.get();
  if (!rider) return;
  const float room = rider->speedMax - kSpeedFloor;
  const float target = room > 0.0f ? std::clamp((rider->speed - kSpeedFloor) / room, 0.0f, 1.0f) : 0.0f;
  pace_ += (target - pace_) * std::min(1.0f, engine().time().deltaTime * kEaseRate);
  if (Camera* c = camera_.get()) c->fieldOfView = baseFieldOfView + widening * pace_;
  const float df = engine().time().fixedDeltaTime;
  travel_ += kLineRate * rider->speed * df * df * rider->speedAcceleration;  // the rider's move this frame
}

// Each streak keeps its own direction off the view's axis and its own angle
// out from it, so as it flies in it moves out toward the edge of the view,
// never across the rider in the middle.
void SpeedFeel::appendStreaks(RenderList& list) const {
  const float shown = std::clamp((pace_ - kLinesFrom) / (1.0f - kLinesFrom), 0.0f, 1.0f);
  if (!speedLines || shown <= 0.0f) return;
  const glm::mat4 view = transform().localToWorld();
  for (int i = 0; i < kLines; ++i) {
    const float k = static_cast<float>(i);
    const float around = k * 2.39996f;  // the golden angle spreads them evenly
    const float out = glm::radians(24.0f + 14.0f * std::fmod(k * 0.618034f, 1.0f));
    const float z = kNear + std::fmod(std::fmod(k * 7.31f, kDepth) + kDepth - std::fmod(travel_, kDepth), kDepth);
    const float r = z * std::tan(out);
    const glm::vec3 at{r * std::cos(around), r * std::sin(around), z};
    // Faint far off, fading in as they come near.
    const float nearFade = std::clamp((z - kNear) / 4.0f, 0.0f, 1.0f);
    MeshInstance m;
    m.mesh = MeshKind::Box;
    m.model = view * glm::scale(glm::translate(glm::mat4(1.0f), at), glm::vec3(kLineWidth, kLineWidth, kLineLength));
    m.colour = {1.0f, 1.0f, 1.0f, kLineAlpha * shown * nearFade};
    m.emissive = 1.0f;
    if (m.colour.a > 0.0f) list.meshes.push_back(m);
  }
}

}  // namespace vt
