#include <cmath>

#include <glm/geometric.hpp>

#include "platform/render/mesh_renderer.h"
#include "platform/render/render_list.h"
#include "ride/speed_feel.h"
#include "ride_fixture.h"

namespace vt::test {
namespace {

// The view widens with speed, up to the set degrees at top speed, and streaks
// fly past near top speed only, off the middle of the view where the rider
// is; with the setting off the view and the streaks stay as they are.
TEST(SpeedFeel, TheViewWidensWithSpeedAndStreaksFlyPastNearTopSpeed) {
  struct Case {
    bool on;
    float speed;  // held; the top is 220, the floor 150
    float fieldOfView;
    bool streaks;
  };
  for (const Case c :
       {Case{true, 150.0f, 60.0f, false}, Case{true, 185.0f, 64.0f, false}, Case{true, 220.0f, 68.0f, true},
        Case{true, 0.0f, 60.0f, false}, Case{false, 220.0f, 60.0f, false}}) {
    RideScene s;
    s.rider->enabled = false;  // the speed stays where the case puts it
    s.rider->speedMax = 220.0f;
    s.rider->speed = c.speed;
    Camera& camera = s.rideCamera->addComponent<Camera>();
    SpeedFeel& feel = s.rideCamera->addComponent<SpeedFeel>();
    feel.baseFieldOfView = 60.0f;
    feel.widening = c.on ? 8.0f : 0.0f;
    feel.speedLines = c.on;
    s.frames(240);
    EXPECT_NEAR(camera.fieldOfView, c.fieldOfView, 0.05f) << c.on << " " << c.speed;

    RenderList list;
    feel.appendStreaks(list);
    for (const MeshInstance& m : list.meshes) {
      // In the camera's own frame: the camera stands at the origin looking along +z.
      const glm::vec3 p = glm::vec3(glm::inverse(s.rideCamera->transform().localToWorld()) * m.model[3]);
      const float offAxis = glm::degrees(std::atan2(std::hypot(p.x, p.y), p.z));
      EXPECT_GT(offAxis, 20.0f) << "a streak across the middle of the view";
      EXPECT_GT(m.colour.a, 0.0f);
    }
    const int shown = static_cast<int>(list.meshes.size());
    EXPECT_EQ(shown > 0, c.streaks) << c.on << " " << c.speed;
  }
}

}  // namespace
}  // namespace vt::test
