#include "platform/sdl/sdl_audio.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>
#include <vector>

namespace vt {
namespace {

std::vector<std::int16_t> tone(double seconds) {
  std::vector<std::int16_t> s(static_cast<size_t>(seconds * 44100));
  for (size_t i = 0; i < s.size(); ++i)
    s[i] = static_cast<std::int16_t>(8000 * std::sin(static_cast<double>(i) * 0.06));
  return s;
}

void sleepSeconds(double s) { std::this_thread::sleep_for(std::chrono::duration<double>(s)); }

// The same script on a working (dummy) device and on none at all: the game
// must not be able to tell them apart by what isPlaying answers.
class SdlAudioTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override { setenv("SDL_AUDIODRIVER", GetParam(), 1); }
  bool expectSilent() const { return std::string(GetParam()) != "dummy"; }
};

TEST_P(SdlAudioTest, SourcesPlayPauseAndFinish) {
  SdlAudio audio;
  EXPECT_EQ(audio.silent(), expectSilent()) << audio.status();
  EXPECT_NE(audio.status().find(expectSilent() ? "off, " : "44100"), std::string::npos) << audio.status();

  const auto shortTone = tone(0.25);
  const ClipId blip = audio.loadClip(shortTone, 44100);
  const ClipId hum = audio.loadClip(tone(0.1), 44100);
  EXPECT_NEAR(audio.clipSeconds(blip), 0.25, 1e-9);

  const SourceId a = audio.createSource(), b = audio.createSource();
  ASSERT_NE(a, b);
  audio.play(a, blip, false, 0.8f);
  audio.play(b, hum, true, 0.5f);
  EXPECT_TRUE(audio.isPlaying(a));
  audio.pause(a);
  EXPECT_FALSE(audio.isPlaying(a));
  sleepSeconds(0.3);  // longer than the clip: a paused source must not run out
  audio.resume(a);
  EXPECT_TRUE(audio.isPlaying(a));
  sleepSeconds(0.5);
  EXPECT_FALSE(audio.isPlaying(a)) << "a one-shot clip ends";
  EXPECT_TRUE(audio.isPlaying(b)) << "a looping clip goes on";
  audio.stop(b);
  EXPECT_FALSE(audio.isPlaying(b));

  audio.setMuted(true);
  EXPECT_TRUE(audio.muted());
  audio.playOneShot(blip, 1.0f);
  audio.releaseSource(a);
  EXPECT_FALSE(audio.isPlaying(a));
  EXPECT_EQ(audio.createSource(), a) << "released ids are reused";
  audio.play(999, blip, false, 1.0f);  // unknown ids are ignored
  EXPECT_FALSE(audio.isPlaying(999));
}

INSTANTIATE_TEST_SUITE_P(Drivers, SdlAudioTest, ::testing::Values("dummy", "no_such_driver"),
                         [](const auto& info) { return std::string(info.param) == "dummy" ? "Dummy" : "NoDevice"; });

}  // namespace
}  // namespace vt
