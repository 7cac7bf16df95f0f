// The real game in a real window under Xvfb: it rides a few hundred frames
// and its screenshot must show a drawn road scene.

#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <filesystem>

#include <gtest/gtest.h>

#include "picture.h"
#include "xvfb_server.h"

namespace vt::desktop_test {
namespace {

namespace fs = std::filesystem;

// Drawn straight into the window, and at half its size scaled up to it.
class GameWindow : public ::testing::TestWithParam<const char*> {};

TEST_P(GameWindow, ARideInAWindowDrawsTheRoadScene) {
  XvfbServer x;
  const std::string error = x.start(1280, 720);
  ASSERT_TRUE(error.empty()) << error;
  const fs::path dir = fs::temp_directory_path() / ("vt-window-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path shot = dir / "ride.png";
  // The GL driver and D-Bus keep memory to the end in sanitizer builds; that
  // is theirs, and the game's own leaks are the in-process tests' concern.
  const std::string command = "SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 " + std::string(VT_BINARY) +
                              " --data-dir " + (dir / "data").string() +
                              " --scene GamePlayOto --autopilot --frames 240 " + GetParam() + " --screenshot " +
                              shot.string() + " 2>&1";
  const int status = std::system(command.c_str());
  ASSERT_EQ(WEXITSTATUS(status), 0);
  const RgbaImage pic = loadPng(shot.string());
  ASSERT_EQ(pic.width, 1280);
  ASSERT_EQ(pic.height, 720);

  // Many colours: a drawn scene, not a blank or one-colour frame.
  EXPECT_GT(distinctColours(pic), 200u);
  long roadGrey = 0, lowerHalf = 0;
  for (int y = 0; y < pic.height; y += 2) {
    if (y <= pic.height / 2) continue;
    for (int x = 0; x < pic.width; x += 2) {
      ++lowerHalf;
      // The asphalt: a middle grey with little colour.
      const glm::ivec3 p = pixel(pic, x, y);
      const int mx = std::max({p.x, p.y, p.z}), mn = std::min({p.x, p.y, p.z});
      if (mx - mn < 24 && mx > 60 && mx < 170) ++roadGrey;
    }
  }
  EXPECT_GT(roadGrey, lowerHalf / 5) << "the road's grey fills much of the lower half";
  fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(RenderScales, GameWindow, ::testing::Values("", "--render-scale 0.5"),
                         [](const auto& info) { return info.index == 0 ? std::string("Full") : std::string("Half"); });

}  // namespace
}  // namespace vt::desktop_test
