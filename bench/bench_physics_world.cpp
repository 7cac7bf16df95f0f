// Cost of one physics step in a ride-like scene: a road, cars moved by their
// transforms, a pinned player body teleported every step, and the coins a
// long ride leaves behind as static triggers.
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/physics/physics_world.h"

namespace {

using namespace vt::physics;

// Fifty steps make one simulated second, so a speed in units a second times kDt is the distance
// moved in a step.
constexpr float kDt = 0.02f;
constexpr float kRoadLength = 1000.0f;
constexpr glm::quat kIdentity{1.0f, 0.0f, 0.0f, 0.0f};

// Makes a body with a single box centred on its position. The callers keep the user numbers apart:
// 1 for all the road slabs, 2 for the player, 100 to 109 for cars, 1000 and up for coins.
BodyDesc body(uint64_t user, glm::vec3 position, glm::vec3 size, bool trigger = false) {
  BodyDesc d;
  d.user = user;
  d.position = position;
  d.boxes = {BoxShape{glm::vec3(0.0f), size, trigger}};
  return d;
}

struct RideScene {
  explicit RideScene(int coins) {
    for (int i = 0; i < 10; ++i) {
      world.add(body(1, {0, -0.1f, 50.0f + 100.0f * i}, {10, 0.2f, 100}));
    }
    for (int i = 0; i < coins; ++i) {
      const float lane = static_cast<float>(i % 3 - 1) * 2.0f;
      const float z = 5.0f + (kRoadLength - 10.0f) * static_cast<float>(i / 3) / static_cast<float>(coins / 3 + 1);
      world.add(body(1000 + i, {lane, 0.6f, z}, {0.8f, 0.8f, 0.2f}, true));
    }
    // Half the cars carry a kinematic rigid body, half are bare colliders.
    for (int i = 0; i < 10; ++i) {
      BodyDesc d = body(100 + i, carPosition(i, 0), {1.8f, 1.4f, 4.0f});
      d.hasRigidbody = i % 2 == 0;
      d.isKinematic = true;
      cars.push_back(world.add(d));
    }
    BodyDesc p = body(2, {0, 0.6f, 0}, {0.8f, 1.2f, 2.0f});
    p.hasRigidbody = true;
    p.useGravity = false;
    p.freezePosition = kFreezeAll;
    p.freezeRotation = kFreezeAll;
    player = world.add(p);
  }

  static glm::vec3 carPosition(int car, int step) {
    const float lane = static_cast<float>(car % 3 - 1) * 2.0f;
    const float z = 30.0f * car + (12.0f + car) * kDt * step;
    // Takes off whole road lengths so a car starts over at the near end. Car 9 at step 1750 has z
    // = 270 + 21 * 0.02 * 1750 = 1005 and is placed at 5.
    return {lane, 0.7f, z - kRoadLength * static_cast<float>(static_cast<int>(z / kRoadLength))};
  }

  void move(int step) {
    for (int i = 0; i < static_cast<int>(cars.size()); ++i) {
      world.setPose(cars[i], carPosition(i, step), kIdentity);
    }
    // Half a unit a step: z runs from 0 to 949.5 and jumps back after 1900 steps. The lane changes
    // every 40 steps, through x = -2, 0 and 2.
    const float z = 25.0f * kDt * static_cast<float>(step % 1900);
    world.setPose(player, {static_cast<float>(step / 40 % 3 - 1) * 2.0f, 0.6f, z}, kIdentity);
  }

  PhysicsWorld world;
  std::vector<BodyId> cars;
  BodyId player;
};

void BM_RideStep(benchmark::State& state) {
  RideScene scene(static_cast<int>(state.range(0)));
  int step = 0;
  size_t events = 0;
  for (auto _ : state) {
    scene.move(step++);
    scene.world.step(kDt);
    events += scene.world.contactsBegun().size();
  }
  state.counters["events_per_step"] = benchmark::Counter(static_cast<double>(events) / static_cast<double>(step));
}
BENCHMARK(BM_RideStep)->Arg(0)->Arg(3000)->Unit(benchmark::kNanosecond);

// Nothing moves: what the settled scene costs by itself.
void BM_IdleStep(benchmark::State& state) {
  RideScene scene(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    scene.world.step(kDt);
    benchmark::DoNotOptimize(scene.world.contactsBegun().size());
  }
}
BENCHMARK(BM_IdleStep)->Arg(0)->Arg(3000)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
