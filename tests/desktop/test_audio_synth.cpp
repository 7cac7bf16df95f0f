/*
 * Judges synthesised sounds by measuring their samples, since no one listens during a test. A
 * table gives each clip its name, loop flag and length limits, and one parameterised test checks
 * loudness, clipping and jumps at the ends for each row. A second test makes two clips twice and
 * compares them sample by sample.
 */
#include "platform/audio/audio_synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace vt {
namespace {

struct Expected {
  SynthClip clip;
  const char* name;
  bool loop;
  double minSeconds, maxSeconds;
};

// A clip is checked only if it has a row here, so a new one needs its own.
const Expected kClips[] = {
    {SynthClip::EngineDrone, "engine", true, 1.0, 4.0}, {SynthClip::Acceleration, "acceleration", false, 1.0, 3.0},
    {SynthClip::Coin, "coin", false, 0.2, 1.0},         {SynthClip::Crash, "crash", false, 0.5, 2.0},
    {SynthClip::Button, "button", false, 0.02, 0.2},    {SynthClip::Start, "start", false, 1.5, 3.5},
    {SynthClip::Alarm, "alarm", true, 0.5, 3.0},        {SynthClip::PowerUp, "powerup", false, 0.3, 1.5},
    {SynthClip::Music, "music", true, 8.0, 16.5},
};

class SynthClipTest : public ::testing::TestWithParam<Expected> {};

TEST_P(SynthClipTest, IsAudibleUnclippedAndEndsWithoutAClick) {
  const Expected& e = GetParam();
  const SynthesisedClip c = synthesiseClip(e.clip);
  EXPECT_EQ(c.name, e.name);
  EXPECT_EQ(c.loop, e.loop);
  // Sound durations are taken from the length without synthesising.
  EXPECT_EQ(static_cast<int>(c.samples.size()), synthClipLength(e.clip));
  const double seconds = static_cast<double>(c.samples.size()) / kSynthSampleRate;
  // The lower limit is above zero, so an empty clip stops here, before the division by its size
  // and before front() and back().
  ASSERT_GE(seconds, e.minSeconds);
  ASSERT_LE(seconds, e.maxSeconds);

  double energy = 0;
  size_t atRail = 0;
  for (std::int16_t s : c.samples) {
    energy += static_cast<double>(s) * s;
    if (s >= 32767 || s <= -32767) ++atRail;
  }
  const double rms = std::sqrt(energy / static_cast<double>(c.samples.size()));
  // 0.03 of full scale is an RMS of about 983.
  EXPECT_GT(rms, 0.03 * 32767) << "too quiet to hear";
  EXPECT_LT(static_cast<double>(atRail), 0.001 * static_cast<double>(c.samples.size())) << "clipped";

  // A click is a jump: at the end of a one-shot (it stops there) and across
  // the seam of a loop (it restarts there).
  const int first = c.samples.front(), last = c.samples.back();
  EXPECT_LT(std::abs(last), 0.05 * 32767);
  if (c.loop) {
    EXPECT_LT(std::abs(first), 0.05 * 32767);
    std::vector<int> steps;
    for (size_t i = 1; i < c.samples.size(); ++i) steps.push_back(std::abs(c.samples[i] - c.samples[i - 1]));
    // The step that 99.9 % of the steps do not exceed: of 10000 sorted steps, the one at index
    // 9990. nth_element puts it in place without a full sort.
    const auto p999 = steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 999 / 1000);
    std::nth_element(steps.begin(), p999, steps.end());
    // The seam may jump as far as the clip's own large steps do; the floor of 64 keeps a very
    // smooth clip from failing on a tiny one.
    EXPECT_LE(std::abs(first - last), std::max(*p999, 64)) << "the loop seam jumps";
  }
}

INSTANTIATE_TEST_SUITE_P(AllClips, SynthClipTest, ::testing::ValuesIn(kClips),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AudioSynth, SameSamplesEveryTime) {
  for (SynthClip clip : {SynthClip::Crash, SynthClip::Music}) {
    EXPECT_EQ(synthesiseClip(clip).samples, synthesiseClip(clip).samples);
  }
}

}  // namespace
}  // namespace vt
