// The ghost's path of a real ride: an autopilot ride of MINUTES on vehicle 0
// and road 0, its path's size in bytes, and that path laid in FOLDER as the
// best of vehicle 0 on road 0, so that a frame bench run with
// `--data-dir FOLDER` (and the same seed) rides beside its own ghost all the
// way. Prints figures and checks nothing.
//
//   build/release/bench/bench_ghost_path FOLDER [MINUTES] [SEED]

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/autopilot.h"
#include "core/constant.h"
#include "platform/engine/engine.h"
#include "platform/headless/headless_runner.h"
#include "platform/services/simulated_ad_networks.h"
#include "platform/storage/preference_store.h"
#include "ride/best_rider_paths.h"
#include "ride/motobicle_script.h"
#include "ride/rider_path_recorder.h"
#include "scenes/content.h"
#include "scenes/game_scenes.h"
#include "scenes/scene_list.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: bench_ghost_path FOLDER [MINUTES] [SEED]\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  const double minutes = argc > 2 ? std::atof(argv[2]) : 5.0;
  const uint64_t seed = argc > 3 ? std::strtoull(argv[3], nullptr, 10) : 1;
  const auto frames = static_cast<long>(minutes * 3600.0);
  std::filesystem::create_directories(folder);

  const auto content = std::make_shared<const vt::Content>(vt::loadContent(VT_CONTENT_DIR));
  // Set up as the headless game sets itself up, so the ride is the one it rides.
  vt::Engine engine(vt::EngineConfig{folder, seed});
  vt::PreferenceStore::open(engine, {vt::Constant::storedKeys.begin(), vt::Constant::storedKeys.end()});
  vt::setUpGame(engine, content);
  vt::HeadlessRunner runner(engine);
  runner.services().ads->settings = content->settings.ads;
  if (!vt::startRide(engine, content, 0, 0)) return 1;
  vt::Autopilot autopilot;
  runner.beforeFrame = [&](vt::Engine& e, vt::HeadlessRunner& r) { autopilot.drive(e, r.touches(), r.acceleration()); };
  vt::HeadlessRunner::Options run;
  run.frames = frames;
  runner.run(run);

  const auto* recorder = engine.findObjectOfType<vt::RiderPathRecorder>();
  const auto* rider = engine.findObjectOfType<vt::MotobicleScript>();
  if (!recorder || !rider) return 1;
  vt::RiderPath path = recorder->path();
  path.distance = rider->meter;
  const size_t bytes = vt::encodeRiderPath(path).size();
  std::filesystem::remove(vt::bestPathFile(engine, 0, 0));
  const bool laid = vt::keepIfLonger(engine, 0, 0, path);
  std::printf("an autopilot ride of %.1f minutes (%ld frames, seed %llu): %zu poses, %zu bytes (%.2f a pose), %d m\n",
              minutes, frames, static_cast<unsigned long long>(seed), path.poses.size(), bytes,
              path.poses.empty() ? 0.0 : static_cast<double>(bytes) / static_cast<double>(path.poses.size()),
              path.distance);
  std::printf("%s %s\n", laid ? "laid in" : "NOT laid in", vt::bestPathFile(engine, 0, 0).c_str());
  engine.shutdown();
  return laid ? 0 : 1;
}
