/*
 * Checks where the ride camera stands: which distance and height a view gives, and how these place
 * the camera behind the vehicle. The view comes from the stored "cameraPosition" and then from
 * button clicks, which also write it back. The follow tests store 7, a view out of range, so that
 * distance 10 and height 5 make the expected positions easy to work out.
 */
#include <cmath>
#include <optional>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/engine.h"
#include "platform/engine/math.h"
#include "platform/storage/preference_store.h"
#include "platform/ui/ui_button.h"
#include "ride/camera_script.h"
#include "ride/motobicle_script.h"

namespace vt {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The stored view and the button are in place before the first frame, because that frame starts
// the scripts. The pointers refer to objects inside the engine, so they are good for as long as
// this struct lives.
struct Ride {
  explicit Ride(std::optional<int32_t> storedView) {
    if (storedView) PreferenceStore::of(e).setInt("cameraPosition", *storedView);
    GameObject& m = e.createObject("Moto");
    rider = &m.addComponent<MotobicleScript>();
    button = &e.createObject("switchCameraButton").addComponent<Button>();
    GameObject& c = e.createObject("Camera");
    cam = &c.addComponent<CameraScript>();
    cam->switchCameraButton = button;
    e.runFrame(kFrame);  // starts
  }
  Transform& moto() { return rider->transform(); }

  Engine e;
  MotobicleScript* rider;
  Button* button;
  CameraScript* cam;
};

TEST(CameraScript, ViewsFromTheStoredValueAndTheClickCycle) {
  // A view has two sets of values, one for starting in it and one for clicking into it: view 0
  // starts at 6.5 and 6 but is clicked into at 5 and 5. Clicks run 0, 1, 2 and back to 0, while 7
  // and -1 stay as they are.
  const struct {
    std::optional<int32_t> stored;
    int clicks;
    int32_t view;
    float distance, height;
  } cases[] = {
      {std::nullopt, 0, 0, 6.5f, 6.0f},
      {1, 0, 1, 4.0f, 4.0f},
      {2, 0, 2, 4.0f, 3.0f},
      {2, 1, 0, 5.0f, 5.0f},
      {0, 1, 1, 3.0f, 3.0f},  // not view 1's start values
      {1, 1, 2, 2.5f, 2.5f},
      {std::nullopt, 3, 0, 5.0f, 5.0f},
      {7, 0, 7, 10.0f, 5.0f},  // out of range: the construction values
      {7, 2, 7, 10.0f, 5.0f},
      {-1, 1, -1, 10.0f, 5.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "stored " << (c.stored ? *c.stored : -99) << ", clicks " << c.clicks);
    Ride r(c.stored);
    PreferenceStore::of(r.e).setInt("cameraPosition", 1234);  // so a click's write shows
    for (int i = 0; i < c.clicks; ++i) r.button->click();
    EXPECT_EQ(r.cam->typePosition, c.view);
    EXPECT_FLOAT_EQ(r.cam->distance, c.distance);
    EXPECT_FLOAT_EQ(r.cam->height, c.height);
    // Without a click 1234 stays. After two clicks from view 7 the store holds 7 again, so a click
    // writes even a view it cannot step.
    EXPECT_EQ(PreferenceStore::of(r.e).getInt("cameraPosition"), c.clicks > 0 ? c.view : 1234);
    int logged = 0;
    for (const auto& line : r.e.log().lines()) logged += line == "You have clicked the button!";
    EXPECT_EQ(logged, c.clicks);
  }
}

TEST(CameraScript, BeginPositionRestoresTheStartValues) {
  Ride r(1);
  r.button->click();
  // The click into view 2 set 2.5 and 2.5; this call brings back that view's start values, 4 and
  // 3.
  r.cam->BeginPosition();  // view 2 now
  EXPECT_FLOAT_EQ(r.cam->distance, 4.0f);
  EXPECT_FLOAT_EQ(r.cam->height, 3.0f);
}

void expectNear(const glm::vec3& a, const glm::vec3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-3f);
  EXPECT_NEAR(a.y, b.y, 1e-3f);
  EXPECT_NEAR(a.z, b.z, 1e-3f);
}

TEST(CameraScript, FollowsTwiceTheDistanceBehindAndStopsWhenTheRiderDies) {
  Ride r(7);  // distance 10, height 5
  // The vehicle stands with a quarter yaw, as the game's vehicles do; no roll.
  r.moto().setRotation(eulerToQuat({0, 90, 0}));
  r.moto().setPosition({2, 1, 50});
  r.e.runFrame(kFrame);
  Transform& cam = r.cam->transform();
  // Twice the distance of 10 behind z 50 is 30, and the height of 5 above y 1 is 6. The camera
  // gets there within a single frame, without easing.
  expectNear(cam.position(), {2, 6, 30});
  expectNear(cam.forward(), glm::normalize(glm::vec3(0, -5, 20)));

  r.moto().setPosition({2, 1, 80});
  r.e.runFrame(kFrame);
  expectNear(cam.position(), {2, 6, 60});

  r.rider->die = true;
  r.moto().setPosition({5, 3, 120});
  r.e.runFrame(kFrame);
  expectNear(cam.position(), {2, 6, 60});

  r.e.destroy(r.rider->gameObject());
  r.e.runFrame(kFrame);
  r.e.runFrame(kFrame);  // a gone target freezes it too
  EXPECT_FALSE(r.cam->target);
  expectNear(cam.position(), {2, 6, 60});
}

TEST(CameraScript, ALeaningVehicleSwingsTheCameraByTheDampedAngle) {
  Ride r(7);
  r.moto().setRotation(eulerToQuat({0, 0, 30}));  // 30 degrees about z
  r.moto().setPosition({0, 0, 0});
  r.e.runFrame(kFrame);
  // From the camera's own roll of 0 toward 30, by 3 per second over one frame.
  const float a = glm::radians(30.0f * 3.0f * kFrame);
  // The step is 30 * 3 / 60 = 1.5 degrees. The vehicle's roll about z turns the offset of 20 about
  // the vertical, so the camera ends near (-0.52, 5, -19.99).
  expectNear(r.cam->transform().position(), {-20.0f * std::sin(a), 5.0f, -20.0f * std::cos(a)});
}

}  // namespace
}  // namespace vt
