// The real game in a real window under Xvfb: it rides a few hundred frames
// and its screenshot must show a drawn road scene.

#include <cstdio>
#include <filesystem>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image.h>
#pragma GCC diagnostic pop

#include "xvfb_server.h"

namespace vt::desktop_test {
namespace {

namespace fs = std::filesystem;

struct Picture {
  int w = 0, h = 0;
  std::vector<unsigned char> rgb;
  const unsigned char* at(int x, int y) const { return &rgb[static_cast<size_t>((y * w + x) * 3)]; }
};

Picture load(const fs::path& p) {
  Picture pic;
  int channels = 0;
  unsigned char* data = stbi_load(p.c_str(), &pic.w, &pic.h, &channels, 3);
  if (!data) return pic;
  pic.rgb.assign(data, data + static_cast<size_t>(pic.w * pic.h * 3));
  stbi_image_free(data);
  return pic;
}

TEST(GameWindow, ARideInAWindowDrawsTheRoadScene) {
  XvfbServer x;
  const std::string error = x.start(1280, 720);
  ASSERT_TRUE(error.empty()) << error;
  const fs::path dir = fs::temp_directory_path() / ("vt-window-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path shot = dir / "ride.png";
  // The GL driver and D-Bus keep memory to the end in sanitizer builds; that
  // is theirs, and the game's own leaks are the in-process tests' concern.
  const std::string command = "SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 " + std::string(VT_BINARY) + " --data-dir " + (dir / "data").string() +
                              " --autopilot --frames 240 --screenshot " + shot.string() + " 2>&1";
  const int status = std::system(command.c_str());
  ASSERT_EQ(WEXITSTATUS(status), 0);
  const Picture pic = load(shot);
  ASSERT_EQ(pic.w, 1280);
  ASSERT_EQ(pic.h, 720);

  // Many colours: a drawn scene, not a blank or one-colour frame.
  std::set<uint32_t> colours;
  long roadGrey = 0, lowerHalf = 0;
  for (int y = 0; y < pic.h; y += 2) {
    for (int x2 = 0; x2 < pic.w; x2 += 2) {
      const unsigned char* p = pic.at(x2, y);
      colours.insert((p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3));
      if (y > pic.h / 2) {
        ++lowerHalf;
        // The asphalt: a middle grey with little colour.
        const int mx = std::max({p[0], p[1], p[2]}), mn = std::min({p[0], p[1], p[2]});
        if (mx - mn < 24 && mx > 60 && mx < 170) ++roadGrey;
      }
    }
  }
  EXPECT_GT(colours.size(), 200u);
  EXPECT_GT(roadGrey, lowerHalf / 5) << "the road's grey fills much of the lower half";
  fs::remove_all(dir);
}

}  // namespace
}  // namespace vt::desktop_test
