// rides/ keeps every ride's recording for a while (the last ten) and the
// longest ride on each vehicle and road for good.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include <gtest/gtest.h>

#include "platform/replay/ride_archive.h"

namespace vt {
namespace {

namespace fs = std::filesystem;

Replay ride(const std::string& type, int vehicle, int road, int distance) {
  Replay r;
  r.header = {{"ride", {{"gameType", type}, {"vehicle", vehicle}, {"background", road}, {"distance", distance}}}};
  return r;
}

std::set<std::string> names(const fs::path& dir) {
  std::set<std::string> out;
  for (const auto& e : fs::directory_iterator(dir)) out.insert(e.path().filename().string());
  return out;
}

TEST(RideArchive, KeepsTheBestOfEachVehicleAndRoadAndTheLastTen) {
  const fs::path dir = fs::temp_directory_path() / ("vt-rides-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  RideArchive archive(dir);
  struct Ride {
    std::string type;
    int vehicle, road, distance;
  };
  // The best of moto 0 on road 0 comes second and is not beaten after; a
  // car's vehicle 0 is another vehicle than the moto's; road 1 is its own.
  const Ride rides[] = {{"moto", 0, 0, 300}, {"moto", 0, 0, 900}, {"moto", 0, 0, 899}, {"car", 0, 0, 100},
                        {"moto", 0, 1, 50},  {"moto", 0, 1, 60},  {"moto", 0, 0, 10},  {"moto", 0, 0, 900},
                        {"moto", 2, 0, 5},   {"moto", 0, 0, 1},   {"moto", 0, 0, 2},   {"moto", 0, 0, 3}};
  for (const Ride& r : rides) {
    std::string error;
    ASSERT_TRUE(archive.file(ride(r.type, r.vehicle, r.road, r.distance), &error)) << error;
  }
  std::set<std::string> expected = {"best-moto-0-0.vtreplay", "best-car-0-0.vtreplay", "best-moto-0-1.vtreplay",
                                    "best-moto-2-0.vtreplay"};
  for (int n = 3; n <= 12; ++n)
    expected.insert("ride-" + std::string(n < 10 ? "00000" : "0000") + std::to_string(n) + ".vtreplay");
  EXPECT_EQ(names(dir), expected);
  EXPECT_EQ(RideArchive::distanceOf(archive.bestFile("moto", 0, 0)), 900.0);
  EXPECT_EQ(RideArchive::distanceOf(archive.bestFile("moto", 0, 1)), 60.0);
  EXPECT_EQ(RideArchive::distanceOf(archive.bestFile("car", 0, 0)), 100.0);
  EXPECT_EQ(RideArchive::distanceOf(dir / "ride-000012.vtreplay"), 3.0);

  // A best that cannot be read is replaced by the next ride, not kept forever.
  { std::ofstream(archive.bestFile("moto", 2, 0)) << "broken"; }
  std::string error;
  ASSERT_TRUE(archive.file(ride("moto", 2, 0, 1), &error)) << error;
  EXPECT_EQ(RideArchive::distanceOf(archive.bestFile("moto", 2, 0)), 1.0);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace vt
