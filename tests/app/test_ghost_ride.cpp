// The ghost of the best ride: a ride keeps its path at its crash when it went
// further than the kept one of its vehicle and road; the next ride there
// shows it as a ghost that follows that path frame by frame and ends exactly
// as the same ride without a ghost; the setting turns it off.

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include "platform/engine/dump.h"
#include "platform/engine/engine.h"
#include "platform/engine/input.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/preference_store.h"
#include "ride/best_rider_paths.h"
#include "ride/ghost_rider.h"
#include "ride/motobicle_script.h"
#include "ride/rider_path_recorder.h"
#include "scenes/game_scenes.h"
#include "scenes/scene_list.h"

namespace vt {
namespace {

namespace fs = std::filesystem;

std::shared_ptr<const Content> shippedContent() {
  static const std::shared_ptr<const Content> content = std::make_shared<const Content>(loadContent(VT_CONTENT_DIR));
  return content;
}

struct Folder {
  explicit Folder(const char* name)
      : path(fs::temp_directory_path() / ("vt-ghost-" + std::string(name) + "-" + std::to_string(::getpid()))) {
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~Folder() { fs::remove_all(path); }
  fs::path path;
};

// A ride at full throttle down the middle lane, which traffic soon ends.
struct Ride {
  Ride(const fs::path& folder, uint64_t seed, int vehicle = 0, int road = 0, int ghostSetting = 1)
      : engine(EngineConfig{folder, seed}) {
    setUpGame(engine, shippedContent());
    PreferenceStore::of(engine).setInt("solanchoi", 3);  // past the first rides' tutorial, which holds the ride
    PreferenceStore::of(engine).setInt("GhostRider", ghostSetting);
    started = startRide(engine, shippedContent(), vehicle, road);
    touches.fingerDown(0, {0.5f, 0.5f});
  }
  void frame() {
    touches.beginFrame(engine.input().touches);
    engine.runFrame(1.0f / 60.0f);
  }
  MotobicleScript& rider() { return *engine.findObjectOfType<MotobicleScript>(); }
  GhostRider* ghost() { return engine.findObjectOfType<GhostRider>(); }
  // Rides to the crash and a little past it; false when no crash came.
  bool rideToTheEnd() {
    for (int i = 0; i < 6000; ++i) {
      frame();
      if (rider().die) {
        for (int k = 0; k < 60; ++k) frame();
        return true;
      }
    }
    return false;
  }

  Engine engine;
  TouchTracker touches;
  bool started = false;
};

std::string firstDifference(const nlohmann::json& expected, const nlohmann::json& actual) {
  const nlohmann::json patch = nlohmann::json::diff(expected, actual);
  return patch.empty() ? std::string() : patch[0].dump().substr(0, 400);
}

TEST(GhostRide, TheNextRideShowsTheKeptPathAndEndsExactlyAsWithoutIt) {
  const Folder kept("kept"), none("none");
  RiderPath best;
  {
    Ride first(kept.path, 1);
    ASSERT_TRUE(first.started);
    EXPECT_EQ(first.ghost(), nullptr);  // nothing kept yet
    ASSERT_TRUE(first.rideToTheEnd());
    const RiderPathRecorder* recorder = first.engine.findObjectOfType<RiderPathRecorder>();
    ASSERT_NE(recorder, nullptr);
    EXPECT_TRUE(recorder->stored);
    auto loaded = loadBestPath(first.engine, 0, 0);
    ASSERT_TRUE(loaded);
    best = std::move(*loaded);
    EXPECT_EQ(best.distance, first.rider().meter);
    EXPECT_GT(best.distance, 100);
    std::cout << "a ride of " << best.frameCount() << " frames: " << encodeRiderPath(best).size() << " bytes\n";
  }

  // The same ride (another seed) with the ghost and without it, from the
  // same stored state but for the path.
  fs::copy(kept.path, none.path, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  fs::remove_all(none.path / "rides");
  Ride withGhost(kept.path, 2);
  Ride without(none.path, 2);
  ASSERT_NE(withGhost.ghost(), nullptr);
  ASSERT_EQ(without.ghost(), nullptr);
  const GameObject& ghost = withGhost.ghost()->gameObject();
  int frame = 0;
  bool ghostSeen = false, ghostEnded = false;
  for (; frame < 6000 && !(withGhost.rider().die && without.rider().die && ghostEnded); ++frame) {
    withGhost.frame();
    without.frame();
    if (const auto pose = best.poseAt(frame)) {
      ASSERT_TRUE(ghost.activeInHierarchy()) << "frame " << frame;
      ASSERT_LE(glm::length(ghost.transform().position() - pose->position), 1e-3f) << "frame " << frame;
      ghostSeen = true;
    } else {
      ASSERT_FALSE(ghost.activeInHierarchy()) << "frame " << frame;  // gone when its path ends
      ghostEnded = true;
    }
    if (frame % 300 == 0) {
      const std::string diff = firstDifference(dumpEngine(without.engine), dumpEngine(withGhost.engine));
      ASSERT_EQ(diff, "") << "frame " << frame;
    }
  }
  ASSERT_TRUE(ghostSeen && ghostEnded && withGhost.rider().die) << "frame " << frame;
  for (int k = 0; k < 60; ++k) {
    withGhost.frame();
    without.frame();
  }
  EXPECT_EQ(withGhost.rider().meter, without.rider().meter);
  EXPECT_EQ(withGhost.rider().collectedCoin(), without.rider().collectedCoin());
  EXPECT_EQ(withGhost.rider().numberLife, without.rider().numberLife);
  EXPECT_EQ(firstDifference(dumpEngine(without.engine), dumpEngine(withGhost.engine)), "");
}

RiderPath pathOf(int32_t distance) {
  RiderPath p;
  p.distance = distance;
  p.poses = {{{0.0f, -0.7f, 0.0f}, glm::quat(1, 0, 0, 0), 150.0f},
             {{0.0f, -0.7f, static_cast<float>(distance)}, glm::quat(1, 0, 0, 0), 150.0f}};
  return p;
}

TEST(GhostRide, TheKeptPathIsReplacedOnlyByALongerRideOnTheSameVehicleAndRoad) {
  const Folder folder("best");
  Engine engine(EngineConfig{folder.path, 1});
  ASSERT_TRUE(keepIfLonger(engine, 2, 3, pathOf(500)));
  struct Case {
    int vehicle, road;
    int32_t distance;
    bool kept;
    int32_t keptDistance;  // on vehicle 2, road 3, afterwards
  };
  for (const Case c : {
           Case{2, 3, 499, false, 500},
           Case{2, 3, 500, false, 500},  // as far is not further
           Case{2, 4, 100, true, 500},   // another road has its own
           Case{1, 3, 100, true, 500},   // and another vehicle
           Case{2, 3, 501, true, 501},
           Case{2, 3, 500, false, 501},
       }) {
    SCOPED_TRACE(testing::Message() << c.vehicle << "-" << c.road << " at " << c.distance);
    EXPECT_EQ(keepIfLonger(engine, c.vehicle, c.road, pathOf(c.distance)), c.kept);
    const auto best = loadBestPath(engine, 2, 3);
    ASSERT_TRUE(best);
    EXPECT_EQ(best->distance, c.keptDistance);
  }
  EXPECT_EQ(loadBestPath(engine, 2, 4)->distance, 100);
  EXPECT_EQ(loadBestPath(engine, 1, 3)->distance, 100);
  EXPECT_FALSE(loadBestPath(engine, 0, 0));

  // A damaged file is moved aside, not ridden, and the next ride replaces it.
  const fs::path file = bestPathFile(engine, 2, 3);
  EXPECT_EQ(file.filename(), "ghost-moto-2-3.path");
  EXPECT_EQ(file.parent_path(), folder.path / "rides");
  std::string bytes = *readWholeFile(file, nullptr, 1 << 20);
  bytes[bytes.size() / 2] ^= 0x10;
  ASSERT_TRUE(writeFileAtomically(file, bytes, nullptr));
  EXPECT_FALSE(loadBestPath(engine, 2, 3));
  EXPECT_TRUE(fs::exists(folder.path / "rides" / "ghost-moto-2-3.path.corrupt"));
  EXPECT_TRUE(keepIfLonger(engine, 2, 3, pathOf(10)));
  EXPECT_EQ(loadBestPath(engine, 2, 3)->distance, 10);

  // Without a data folder nothing is kept.
  Engine diskless;
  EXPECT_FALSE(keepIfLonger(diskless, 0, 0, pathOf(1000)));
}

TEST(GhostRide, ItRidesOnlyWithItsVehicleAndRoadAndTheSettingOn) {
  const Folder folder("setting");
  {
    Engine engine(EngineConfig{folder.path, 1});
    ASSERT_TRUE(keepIfLonger(engine, 1, 2, pathOf(300)));
  }
  struct Case {
    int vehicle, road, setting;
    bool ghost;
  };
  for (const Case c : {Case{1, 2, 1, true}, Case{1, 2, 0, false}, Case{0, 2, 1, false}, Case{1, 0, 1, false}}) {
    SCOPED_TRACE(testing::Message() << "vehicle " << c.vehicle << " road " << c.road << " setting " << c.setting);
    Ride ride(folder.path, 1, c.vehicle, c.road, c.setting);
    ASSERT_TRUE(ride.started);
    ride.frame();
    EXPECT_EQ(ride.ghost() != nullptr, c.ghost);
    // The ride's own path is recorded whether the ghost shows or not.
    EXPECT_NE(ride.engine.findObjectOfType<RiderPathRecorder>(), nullptr);
  }
}

}  // namespace
}  // namespace vt
