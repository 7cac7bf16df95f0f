/*
 * Checks how a browser player steers without tilting: a finger's sideways drag becomes a tilt, and
 * WebTilt prefers real motion readings while they are recent. Both are plain objects fed with
 * events and times by hand, so no browser or clock is involved.
 */
#include <gtest/gtest.h>

#include "platform/web/drag_steer.h"

namespace vt {
namespace {

TEST(DragSteer, TheFirstHeldFingerSteersByItsSidewaysDrag) {
  struct Step {
    const char* what;
    char event;  // d(own), m(ove), u(p)
    int finger;
    float x;
    float tilt;  // after the step
  };
  // Tilt is twice the drag from where the finger went down, held within 0.5: 0.6 to 0.725 gives
  // 0.25, 0.6 to 1.0 would give 0.8 and stops at 0.5. The rows share one DragSteer, so their order
  // matters.
  const Step steps[] = {
      {"nothing held", ' ', 0, 0.0f, 0.0f},
      {"a finger goes down", 'd', 3, 0.6f, 0.0f},
      {"an eighth of the screen right", 'm', 3, 0.725f, 0.25f},
      {"a second finger only accelerates", 'd', 4, 0.1f, 0.25f},
      {"... and its drag does not steer", 'm', 4, 0.0f, 0.25f},
      {"past a quarter is full tilt", 'm', 3, 1.0f, 0.5f},
      {"left of where it went down", 'm', 3, 0.4f, -0.4f},
      {"lifting the second changes nothing", 'u', 4, 0.0f, -0.4f},
      {"lifting the first rights the phone", 'u', 3, 0.4f, 0.0f},
      {"a new finger starts from its own place", 'd', 5, 0.2f, 0.0f},
      {"and drags from there", 'm', 5, 0.1f, -0.2f},
  };
  DragSteer drag;
  for (const Step& s : steps) {
    if (s.event == 'd') drag.fingerDown(s.finger, s.x);
    if (s.event == 'm') drag.fingerMove(s.finger, s.x);
    if (s.event == 'u') drag.fingerUp(s.finger);
    const glm::vec3 a = drag.acceleration();
    EXPECT_NEAR(a.x, s.tilt, 1e-5f) << s.what;
    EXPECT_EQ(a.z, -1.0f) << s.what;
  }
}

TEST(WebTilt, MotionWhileItKeepsComingElseTheDrag) {
  WebTilt tilt;
  tilt.drag().fingerDown(0, 0.5f);
  tilt.drag().fingerMove(0, 0.75f);
  EXPECT_FALSE(tilt.hasMotion(0.0));
  EXPECT_FLOAT_EQ(tilt.acceleration(0.0).x, 0.5f) << "no motion ever: the drag steers";
  tilt.motion({-0.2f, 0.1f, -0.9f}, 1.0);
  EXPECT_FLOAT_EQ(tilt.acceleration(1.2).x, -0.2f) << "motion steers and the drag does not";
  EXPECT_FLOAT_EQ(tilt.acceleration(1.2).y, 0.1f);
  // The limit itself still counts as fresh; 0.6 s after the reading is past it.
  EXPECT_FLOAT_EQ(tilt.acceleration(1.0 + WebTilt::kStaleSeconds).x, -0.2f);
  EXPECT_FLOAT_EQ(tilt.acceleration(1.6).x, 0.5f) << "motion stopped (refused): the drag again";
}

}  // namespace
}  // namespace vt
