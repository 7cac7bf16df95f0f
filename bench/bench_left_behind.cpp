// What the coins a long ride leaves behind cost as the scene fills with them:
// the heap each takes, tagging a new coin, and the shutdown. Each figure for
// N coins left (1,000 to 100,000: two hours leave about 18,000), frozen in
// place as the road now leaves them (1) or kept as live objects out of the
// physics (0), as they were left before. Coins are laid as the road lays
// them: groups of five under a root, each a trigger box with its Coin.

#include <malloc.h>
#include <chrono>
#include <memory>

#include <benchmark/benchmark.h>

#include "platform/engine/allocation_counter.h"
#include "platform/engine/engine.h"
#include "platform/physics/physics_bridge.h"
#include "platform/physics/rigidbody.h"
#include "world/coin.h"
#include "world/coin_group.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kGroup = 5;

size_t heapInUse() {
  const struct mallinfo2 m = mallinfo2();
  return m.uordblks + m.hblkhd;
}

// Lays `coins` coins in groups, lets their bodies be made, then leaves them
// behind as the road does.
void leaveCoins(vt::Engine& engine, int coins, bool freeze) {
  vt::PhysicsBridge& physics = vt::PhysicsBridge::of(engine);
  for (int laid = 0; laid < coins; laid += kGroup) {
    vt::GameObject& group = engine.createObject("CoinGroup");
    group.addComponent<vt::CoinGroup>();
    group.transform().setPosition({0.0f, 0.0f, static_cast<float>(laid)});
    std::vector<vt::GameObject*> laidNow;
    for (int i = 0; i < kGroup; ++i) {
      vt::GameObject& coin = engine.createObject("Coin", &group);
      coin.setTag("Coin");
      coin.transform().setLocalPosition({static_cast<float>(i) - 2.0f, 0.0f, 0.0f});
      coin.addComponent<vt::BoxCollider>(glm::vec3(0.0f), glm::vec3(1.0f), true);
      coin.addComponent<vt::Coin>();
      laidNow.push_back(&coin);
    }
    engine.runFrame(kFrame);
    for (vt::GameObject* coin : laidNow) {
      physics.setSimulated(*coin, false);
      if (freeze) engine.freeze(*coin);
    }
  }
  engine.runFrame(kFrame);
}

const char* way(const benchmark::State& state) { return state.range(1) ? "frozen" : "live"; }

void BM_HeapPerCoinLeft(benchmark::State& state) {
  const int coins = static_cast<int>(state.range(0));
  double bytes = 0.0;
  for (auto _ : state) {
    auto engine = std::make_unique<vt::Engine>();
    leaveCoins(*engine, kGroup, state.range(1) != 0);  // the first group makes the scene's lists
    const size_t before = heapInUse();
    leaveCoins(*engine, coins, state.range(1) != 0);
    bytes = static_cast<double>(heapInUse() - before) / coins;
  }
  state.counters["bytes_per_coin"] = bytes;
  state.SetLabel(way(state));
}
BENCHMARK(BM_HeapPerCoinLeft)
    ->ArgsProduct({{1000, 10000, 100000}, {0, 1}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// A new coin made, tagged and destroyed again, with N left behind.
void BM_TagANewCoin(benchmark::State& state) {
  vt::Engine engine;
  leaveCoins(engine, static_cast<int>(state.range(0)), state.range(1) != 0);
  const long before = vt::allocations.load();
  long made = 0;
  for (auto _ : state) {
    vt::GameObject& coin = engine.createObject("Coin");
    coin.setTag("Coin");
    engine.destroy(coin);
    if (++made % 64 == 0) engine.runFrame(kFrame);
  }
  state.counters["allocs_per_coin"] = static_cast<double>(vt::allocations.load() - before) / static_cast<double>(made);
  state.SetLabel(way(state));
}
BENCHMARK(BM_TagANewCoin)->ArgsProduct({{1000, 10000, 100000}, {0, 1}})->Unit(benchmark::kNanosecond);

// Engine::shutdown and the engine's end, timed by hand: the set-up is far longer.
void BM_ShutdownWithCoinsLeft(benchmark::State& state) {
  for (auto _ : state) {
    auto engine = std::make_unique<vt::Engine>();
    leaveCoins(*engine, static_cast<int>(state.range(0)), state.range(1) != 0);
    const auto start = std::chrono::steady_clock::now();
    engine->shutdown();
    engine.reset();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  state.SetLabel(way(state));
}
BENCHMARK(BM_ShutdownWithCoinsLeft)
    ->ArgsProduct({{1000, 10000, 100000}, {0, 1}})
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
