// Traffic that stands still: rides of the shipped ride scene with the finger
// held (the rider immune, so every ride lasts), counting the frames a car on
// the road drives at speed 0, the longest such stand, and the frames two
// cars' boxes lie inside one another. It prints figures; it checks nothing.
//
//   bench_traffic_standing [rides [minutes]]   (default 20 rides of 3 minutes)

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

#include "core/game_manager.h"
#include "platform/engine/engine.h"
#include "platform/storage/preference_store.h"
#include "ride/motobicle_script.h"
#include "scenes/game_scenes.h"
#include "scenes/scene_list.h"
#include "world/car_script.h"
#include "world/traffic_spacing.h"

namespace {

struct Figures {
  long carFrames = 0;      // frames of cars on the road
  long standing = 0;       // of them, at speed 0
  long stands = 0;         // stretches of standing
  int longest = 0;         // frames
  long overlapFrames = 0;  // car pairs whose boxes overlap, summed over frames
};

void ride(uint64_t seed, int minutes, Figures& f) {
  static const auto content = std::make_shared<const vt::Content>(vt::loadContent(VT_CONTENT_DIR));
  vt::Engine engine(vt::EngineConfig{{}, seed});
  vt::setUpGame(engine, content);
  vt::PreferenceStore::of(engine).setInt("solanchoi", 3);
  if (!vt::startRide(engine, content, static_cast<int>(seed % 25), 0)) std::exit(1);
  auto* rider = engine.find("Moto")->getComponent<vt::MotobicleScript>();
  rider->isBonus = true;
  rider->numberLife = 1 << 30;
  vt::TouchTracker touches;
  touches.fingerDown(0, {0.5f, 0.5f});
  std::map<const vt::CarScript*, int> run;  // frames each car has stood so far
  for (int frame = 0; frame < minutes * 3600; ++frame) {
    touches.beginFrame(engine.input().touches);
    engine.runFrame(1.0f / 60.0f);
    std::vector<std::pair<const vt::CarScript*, vt::CarFootprint>> onRoad;
    engine.forEachActive<vt::CarScript>([&](const vt::CarScript& c) {
      if (!c.isUse) return;
      ++f.carFrames;
      int& r = run[&c];
      if (c.drivenSpeed() <= 0.0f) {
        ++f.standing;
        if (r++ == 0) ++f.stands;
        f.longest = std::max(f.longest, r);
      } else {
        r = 0;
      }
      if (auto fp = vt::footprintOf(c)) onRoad.emplace_back(&c, *fp);
    });
    for (size_t i = 0; i < onRoad.size(); ++i) {
      for (size_t j = i + 1; j < onRoad.size(); ++j) {
        const vt::CarFootprint &a = onRoad[i].second, &b = onRoad[j].second;
        if (a.left < b.right && b.left < a.right && a.back < b.front && b.back < a.front) ++f.overlapFrames;
      }
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  const int rides = argc > 1 ? std::atoi(argv[1]) : 20;
  const int minutes = argc > 2 ? std::atoi(argv[2]) : 3;
  Figures f;
  for (int i = 0; i < rides; ++i) ride(static_cast<uint64_t>(i + 1), minutes, f);
  std::printf("%d rides of %d min: %ld car-frames on the road\n", rides, minutes, f.carFrames);
  std::printf("standing: %ld car-frames (%.4f%%) in %ld stands, the longest %d frames (%.2f s)\n", f.standing,
              f.carFrames ? 100.0 * static_cast<double>(f.standing) / static_cast<double>(f.carFrames) : 0.0, f.stands,
              f.longest, f.longest / 60.0);
  std::printf("boxes inside one another: %ld pair-frames\n", f.overlapFrames);
  return 0;
}
