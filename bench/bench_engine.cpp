// The engine's own cost per frame: Update calls and due invokes over 1,000
// objects, against a plain loop of virtual calls over the same components,
// and the heap allocations of a steady frame.

#include <benchmark/benchmark.h>

#include "platform/engine/allocation_counter.h"
#include "platform/engine/engine.h"

namespace {

constexpr int kObjects = 1000;
constexpr float kFrame = 1.0f / 60.0f;

class Counter final : public vt::Component {
  VT_COMPONENT(Counter)
 public:
  void Update() override { ++updates; }
  void Tick() { ++ticks; }
  long updates = 0;
  long ticks = 0;
};

// Has no hooks: only its scheduled operation runs.
class Ticker final : public vt::Component {
  VT_COMPONENT(Ticker)
 public:
  void Tick() { ++ticks; }
  long ticks = 0;
};

// Time per call of `kObjects` calls a frame.
benchmark::Counter perCall(long frames) {
  return benchmark::Counter(static_cast<double>(frames) * kObjects,
                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Runs steady frames of `engine` (after a few to settle) and reports the cost
// per call under `perCallName` and the allocations per frame.
void measureFrames(benchmark::State& state, vt::Engine& engine, const char* perCallName) {
  for (int i = 0; i < 3; ++i) engine.runFrame(kFrame);
  const long before = vt::allocations.load();
  long frames = 0;
  for (auto _ : state) {
    engine.runFrame(kFrame);
    ++frames;
  }
  state.counters[perCallName] = perCall(frames);
  state.counters["allocs_per_frame"] = static_cast<double>(vt::allocations.load() - before) / frames;
}

void BM_FrameWith1000Updaters(benchmark::State& state) {
  vt::Engine engine;
  for (int i = 0; i < kObjects; ++i) engine.createObject("o").addComponent<Counter>();
  measureFrames(state, engine, "ns_per_update");
}
BENCHMARK(BM_FrameWith1000Updaters);

void BM_PlainVirtualLoop(benchmark::State& state) {
  vt::Engine engine;
  std::vector<vt::Component*> components;
  for (int i = 0; i < kObjects; ++i) components.push_back(&engine.createObject("o").addComponent<Counter>());
  long frames = 0;
  for (auto _ : state) {
    for (vt::Component* c : components) c->Update();
    benchmark::ClobberMemory();
    ++frames;
  }
  state.counters["ns_per_update"] = perCall(frames);
}
BENCHMARK(BM_PlainVirtualLoop);

void BM_FrameWith1000DueInvokes(benchmark::State& state) {
  vt::Engine engine;
  for (int i = 0; i < kObjects; ++i) {
    // A period shorter than a frame: every repeat is due in every frame.
    engine.createObject("o").addComponent<Ticker>().invokeRepeating(&Ticker::Tick, 0.0f, 0.001f);
  }
  measureFrames(state, engine, "ns_per_invoke");
}
BENCHMARK(BM_FrameWith1000DueInvokes);

void BM_EmptyFrame(benchmark::State& state) {
  vt::Engine engine;
  for (int i = 0; i < kObjects; ++i) engine.createObject("o");
  for (auto _ : state) engine.runFrame(kFrame);
}
BENCHMARK(BM_EmptyFrame);

}  // namespace

BENCHMARK_MAIN();
