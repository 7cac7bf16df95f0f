// The coin fountain's cost a frame: its own simulation and shading plus the
// two particle systems it drives, with the start values (about 100 live
// coins, three lights) and at 1,000 live coins; the render list it adds; and
// the heap allocations of a steady frame.

#include <algorithm>

#include <benchmark/benchmark.h>

#include "platform/engine/allocation_counter.h"
#include "platform/engine/engine.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_list.h"
#include "platform/render/render_scene.h"
#include "scenes/coin_fountain.h"
#include "world/coin_party.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Scene {
  explicit Scene(float emissionRate) {
    vt::GameObject& camera = engine.createObject("Main Camera");
    camera.transform().setPosition({0.0f, 3.0f, -18.0f});
    camera.addComponent<vt::Camera>();
    party = &vt::buildCoinFountain(engine, glm::vec3(0.0f));
    party->emissionRate = emissionRate;
    party->player = nullptr;                                    // nothing collected: every coin lives its full time
    for (int i = 0; i < 12 * 60; ++i) engine.runFrame(kFrame);  // past the first coins' lifetime
  }
  int live() const {
    return static_cast<int>(std::count_if(party->coins.begin(), party->coins.end(), [&](const vt::CoinParty::Coin& c) {
      return c.lifetime < party->longLifetime - 1;
    }));
  }
  vt::Engine engine;
  vt::CoinParty* party = nullptr;
};

void BM_FountainFrame(benchmark::State& state) {
  Scene scene(static_cast<float>(state.range(0)));
  const long before = vt::allocations.load();
  long frames = 0;
  for (auto _ : state) {
    scene.engine.runFrame(kFrame);
    ++frames;
  }
  state.counters["live_coins"] = scene.live();
  state.counters["allocs_per_frame"] =
      static_cast<double>(vt::allocations.load() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_FountainFrame)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

// What the fountain adds to the frame's render list (the walk the window runs
// before drawing).
void BM_FountainRenderList(benchmark::State& state) {
  Scene scene(static_cast<float>(state.range(0)));
  vt::RenderList list;
  vt::collectScene(scene.engine, list);
  const long before = vt::allocations.load();
  long frames = 0;
  for (auto _ : state) {
    vt::collectScene(scene.engine, list);
    benchmark::DoNotOptimize(list.particles.data());
    ++frames;
  }
  state.counters["particles_listed"] = static_cast<double>(list.particles.size());
  state.counters["allocs_per_frame"] =
      static_cast<double>(vt::allocations.load() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_FountainRenderList)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
