// The packed input must give back every action as it went in, floats to the
// bit, whatever mix of kinds and frame steps; and bytes that are no such
// encoding must be refused, never read past their end.

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

#include "platform/headless/script.h"
#include "platform/replay/input_codec.h"

namespace vt {
namespace {

using K = ScriptAction::Kind;

// Builds the base that the other builders extend. Only the frame and kind are set here, so every
// other field keeps ScriptAction's default until a caller fills it in.
ScriptAction action(long frame, K kind) {
  ScriptAction a;
  a.frame = frame;
  a.kind = kind;
  return a;
}

ScriptAction named(long frame, K kind, std::string name) {
  ScriptAction a = action(frame, kind);
  a.name = std::move(name);
  return a;
}

ScriptAction tilt(long frame, float value) {
  ScriptAction a = action(frame, K::Tilt);
  a.tilt = value;
  return a;
}

ScriptAction touch(long frame, ScriptAction::TouchKind kind, int finger, glm::vec2 at) {
  ScriptAction a = action(frame, K::Touch);
  a.touch = kind;
  a.finger = finger;
  a.position = at;
  return a;
}

// Checks one round trip action by action, by script text and by field. The size check must come
// first, because the loop indexes both lists by the first one's length. A failed ASSERT here
// leaves only this helper, not the calling test.
void expectSame(const std::vector<ScriptAction>& in, const std::vector<ScriptAction>& out) {
  ASSERT_EQ(in.size(), out.size());
  // Comparing bit patterns is stricter than comparing floats: -0.0f == 0.0f holds, yet their bits
  // differ, so a lost sign shows up.
  const auto bits = [](float f) { return std::bit_cast<uint32_t>(f); };
  for (size_t i = 0; i < in.size(); ++i) {
    SCOPED_TRACE("action " + std::to_string(i) + ": " + scriptLine(in[i]));
    // The kind, name, touch kind, finger and flags such as online or granted have no check of
    // their own below, so a difference in them can only show in this text.
    EXPECT_EQ(scriptLine(in[i]), scriptLine(out[i]));
    EXPECT_EQ(in[i].frame, out[i].frame);
    EXPECT_EQ(in[i].sampled, out[i].sampled);
    EXPECT_EQ(bits(in[i].tilt), bits(out[i].tilt));
    EXPECT_EQ(bits(in[i].position.x), bits(out[i].position.x));
    EXPECT_EQ(bits(in[i].position.y), bits(out[i].position.y));
    for (int c = 0; c < 3; ++c) EXPECT_EQ(bits(in[i].accel[c]), bits(out[i].accel[c]));
    EXPECT_EQ(in[i].drawable, out[i].drawable);
  }
}

// Frames in this list never go backwards. Steps of zero (several actions on one frame), of one and
// of many frames are all mixed in.
TEST(InputCodec, GivesBackEveryKindOfActionBitForBit) {
  std::vector<ScriptAction> in;
  in.push_back(touch(0, ScriptAction::TouchKind::Down, 101, {0.5f, 0.25f}));
  in.push_back(touch(0, ScriptAction::TouchKind::Move, 101, {0.0f, 1.0f}));
  // The smallest positive float turns to zero if any step rounds or flushes it, which the bit
  // comparison would catch.
  in.push_back(touch(3, ScriptAction::TouchKind::Up, 101, {std::numeric_limits<float>::denorm_min(), 1.0f}));
  in.push_back(touch(3, ScriptAction::TouchKind::Cancel, 7, {0.5f, 0.5f}));
  // Steering on following frames (one run), broken by a sampled one and by a
  // gap, with the values a tilt can take: -0 apart from 0, the extremes.
  for (long f = 4; f < 40; ++f) in.push_back(tilt(f, std::sin(static_cast<float>(f) * 0.3f)));
  in.push_back(tilt(40, -0.0f));
  in.push_back(tilt(41, 0.0f));
  ScriptAction sampledTilt = tilt(42, 1.0f);
  sampledTilt.sampled = true;
  in.push_back(sampledTilt);
  // The lowest finite float is followed by the highest, the widest swing between two finite tilts,
  // together with a jump from frame 43 to 100000.
  in.push_back(tilt(43, -std::numeric_limits<float>::max()));
  in.push_back(tilt(100000, std::numeric_limits<float>::max()));
  ScriptAction accel = action(100000, K::Accel);
  accel.accel = {0.1f, -8.0f, -1.0f};
  in.push_back(accel);
  // Four kinds carry the same name on one frame, and the click after them brings a different one,
  // so both a repeated and a fresh name are tried.
  for (K kind : {K::Click, K::Load, K::Dump, K::DeviceId}) in.push_back(named(100001, kind, "btPlay"));
  in.push_back(named(100001, K::Click, "an object named anew"));
  ScriptAction key = named(100002, K::Key, "escape");
  key.sampled = true;
  in.push_back(key);
  in.push_back(named(100002, K::Date, "2027-01-01T23:59:59"));
  in.push_back(named(100002, K::AdReady, "A.interstitial"));
  in.push_back(named(100002, K::AdNotReady, "B.default"));
  in.push_back(named(100002, K::AdFailNextLoad, "A.rewardedVideo"));
  in.push_back(named(100002, K::AdShown, "watch"));
  in.push_back(named(100002, K::Press, "rideAgain"));
  ScriptAction pause = action(100003, K::AppPause);
  pause.appPaused = true;
  in.push_back(pause);
  ScriptAction online = action(100003, K::Online);
  online.online = true;
  in.push_back(online);
  ScriptAction answer = action(100003, K::ProbeAnswer);
  answer.online = false;
  in.push_back(answer);
  ScriptAction permission = action(100003, K::Permission);
  permission.granted = true;
  in.push_back(permission);
  ScriptAction resized = action(100004, K::Drawable);
  // The height, 100000, is more than 16 bits can hold (65535).
  resized.drawable = {1920, 100000};
  resized.sampled = true;
  in.push_back(resized);
  // The last frame is the largest 32-bit signed value, a step of 2147383643 from the action before
  // it.
  ScriptAction sdk = action(std::numeric_limits<int32_t>::max(), K::SdkLevel);
  sdk.sdkLevel = 1000;
  in.push_back(sdk);

  std::string error;
  const auto out = decodeInput(encodeInput(in), &error);
  // Stops the test on a refusal, since the next line dereferences the result.
  ASSERT_TRUE(out) << error;
  expectSame(in, *out);
}

TEST(InputCodec, SteeringEveryFrameCostsAboutTwoBytesAFrame) {
  // A keyboard's ramps, changing every frame for five minutes.
  std::vector<ScriptAction> in;
  float value = 0.0f;
  for (long f = 0; f < 18000; ++f) {
    // The direction flips every 40 frames: frames 0 to 39 step down to about -0.567, frames 40 to
    // 79 step back up to near zero, and so on.
    value += (f / 40) % 2 ? 0.0141666f : -0.0141666f;
    in.push_back(tilt(f, value));
  }
  const std::string bytes = encodeInput(in);
  // The limit is on the whole encoding: 18000 actions must fit in fewer than 36000 bytes.
  EXPECT_LT(bytes.size(), 18000u * 2);
  std::string error;
  const auto out = decodeInput(bytes, &error);
  ASSERT_TRUE(out) << error;
  expectSame(in, *out);
}

TEST(InputCodec, RefusesCutAndMalformedBytes) {
  std::vector<ScriptAction> in;
  in.push_back(named(2, K::Click, "btPlay"));
  in.push_back(touch(5, ScriptAction::TouchKind::Down, 0, {0.5f, 0.5f}));
  for (long f = 6; f < 12; ++f) in.push_back(tilt(f, 0.1f * static_cast<float>(f)));
  const std::string bytes = encodeInput(in);
  // Every cut but at an action's end is refused, and none reads past the end.
  int refused = 0;
  // Starts at one byte and stops one short of the full length, so neither the empty input nor the
  // whole encoding is counted.
  for (size_t size = 1; size < bytes.size(); ++size) {
    std::string error;
    if (!decodeInput(std::string_view(bytes).substr(0, size), &error)) ++refused;
  }
  // The loop tries size - 1 cuts, so at most two may decode. That leaves room for the ends of the
  // click and the touch, and none for a cut among the six tilts that follow.
  EXPECT_GE(refused, static_cast<int>(bytes.size()) - 3);

  struct Case {
    const char* what;
    std::string bytes;
  };
  // Lengths are passed explicitly because some inputs contain zero bytes, where a plain C string
  // would end early.
  const Case cases[] = {
      {"an unknown kind", std::string(1, '\x1c')},
      {"a lone sampled mark", std::string(1, '\x1e')},
      {"a key that is none", std::string("\x07\x00\x03top", 6)},
      {"a touch outside the screen", std::string("\x00\x00\x00\x80\x80\x80\x80\x08\x00", 9)},
      {"a tilt's change past any float's", std::string("\x01\x80\x80\x80\x80\x80\x40", 7)},
      {"a tilt's change that overflows", std::string("\x01\xff\xff\xff\xff\xff\xff\xff\xff\xff\x01", 11)},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(decodeInput(c.bytes, &error)) << c.what;
    // A refusal must also say why: callers print this text when decoding fails, as the tests above
    // do.
    EXPECT_FALSE(error.empty()) << c.what;
  }
}

}  // namespace
}  // namespace vt
