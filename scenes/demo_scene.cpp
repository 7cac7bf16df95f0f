/*
 * Registers a builder that fills the demo scene with a spinner, a rider, a clock and a button. The
 * components then act by themselves: two through Update, the clock through a repeating call and a
 * routine. The only link between objects is the button's listener, which raises the clock's click
 * count.
 */
#include "scenes/demo_scene.h"

#include "platform/engine/engine.h"
#include "platform/engine/field_list.h"
#include "platform/ui/ui_button.h"

namespace vt {

namespace {

// Turns about y at a steady rate and counts frames.
class DemoSpinner final : public Component {
  VT_COMPONENT(DemoSpinner)
 public:
  void Update() override {
    // Scaling by the frame time keeps the rate steady: at 90 degrees per second, a frame of 0.02 s
    // turns 1.8 degrees.
    transform().rotate({0.0f, degreesPerSecond * engine().time().deltaTime, 0.0f});
    ++frames;
  }
  float degreesPerSecond = 90.0f;
  int32_t frames = 0;
  static constexpr Field kFields[] = {VT_FIELD(degreesPerSecond), VT_FIELD(frames)};
};

// Moves along +z while any finger is down, steers with the tilt, and counts
// the touches that began.
class DemoRider final : public Component {
  VT_COMPONENT(DemoRider)
 public:
  void Update() override {
    const InputState& input = engine().input();
    for (const Touch& t : input.touches) {
      // A held finger counts once, in the frame where it began.
      if (t.phase == TouchPhase::Began) ++touchesBegun;
    }
    fingerDown = !input.touches.empty();
    if (fingerDown) transform().translate({0.0f, 0.0f, speed * engine().time().deltaTime});
    transform().translate({input.acceleration.x * speed * engine().time().deltaTime, 0.0f, 0.0f});
  }
  float speed = 6.0f;
  int32_t touchesBegun = 0;
  bool fingerDown = false;
  static constexpr Field kFields[] = {VT_FIELD(speed), VT_FIELD(touchesBegun), VT_FIELD(fingerDown)};
};

// Ticks once a second through the scheduler and blinks through a routine.
class DemoClock final : public Component {
  VT_COMPONENT(DemoClock)
 public:
  void Start() override {
    invokeRepeating(&DemoClock::Tick, 1.0f, 1.0f);
    startRoutine(Blink());
  }
  void Tick() { ++ticks; }
  Routine Blink() {
    for (;;) {
      // Waiting comes first, so the first blink is counted after half a second, not at the start.
      co_await seconds(0.5f);
      ++blinks;
    }
  }
  int32_t ticks = 0;
  int32_t blinks = 0;
  int32_t clicks = 0;
  static constexpr Field kFields[] = {VT_FIELD(ticks), VT_FIELD(blinks), VT_FIELD(clicks)};
};

}  // namespace

void registerDemoScene(Engine& engine) {
  engine.registerScene(kDemoScene, [](Engine& e) {
    GameObject& spinner = e.createObject("Spinner");
    spinner.setTag("Demo");
    spinner.addComponent<DemoSpinner>();

    GameObject& rider = e.createObject("Rider");
    rider.setTag("Player");
    rider.addComponent<DemoRider>();

    GameObject& clock = e.createObject("Clock");
    DemoClock& clockComponent = clock.addComponent<DemoClock>();

    GameObject& button = e.createObject("DemoButton");
    // Captures the component itself, not a local of the builder, so the clock must live as long as
    // the button can be clicked.
    button.addComponent<Button>().addListener([&clockComponent] { ++clockComponent.clicks; });
  });
}

}  // namespace vt
