/*
 * Packs a list of script actions into bytes and unpacks it again. Each action is an optional
 * sampled mark, a head byte of kind and frame step, the full step where it does not fit, and a
 * body that depends on the kind. Writer and Reader both keep running state, the names met so far
 * and the last two values of each float channel, so the two sides must handle the same fields in
 * the same order. A change to one switch needs its twin in the other.
 */
#include "platform/replay/input_codec.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>

#include "platform/engine/byte_codec.h"

namespace vt {

namespace {

// The low five bits of a head byte hold the kind and the upper three the step. Kind 3 after a step
// of 2 gives 3 | (2 << 5) = 67.
constexpr int kKindBits = 5;
constexpr unsigned kKindMask = (1u << kKindBits) - 1;
constexpr unsigned kStepInline = 7;  // a step of 7 or more follows as a number
// Drawable has to stay the last kind: the decoder refuses numbers from kKinds up, apart from the
// run of tilts.
constexpr int kKinds = static_cast<int>(ScriptAction::Kind::Drawable) + 1;
// Tilts on following frames with nothing between them, as a count and the
// values: steering every frame costs the values alone.
constexpr unsigned kTiltRun = (1u << kKindBits) - 1;
// Before an action carried out as its frame samples the input.
constexpr unsigned kSampledNext = kTiltRun - 1;
static_assert(kKinds <= static_cast<int>(kSampledNext), "the kinds outgrow their bits");

// A float told by the change of its bit pattern from the line its last two
// values draw.
struct FloatTrack {
  // After bit patterns 100 and 110 the prediction is 120, so a value of 121 is stored as 1. A
  // value v held from the start is stored as v, then -v (the prediction was 2v), then 0 from there
  // on.
  int64_t last = 0, before = 0;
  int64_t predicted() const { return 2 * last - before; }
  void take(int64_t bits) {
    before = last;
    last = bits;
  }
};

// memcpy rather than std::bit_cast, which the web's C++ library lacks.
int64_t bitsOf(float f) {
  // Widened to 64 bits by the return, so that predictions and differences cannot overflow.
  int32_t bits = 0;
  std::memcpy(&bits, &f, sizeof f);
  return bits;
}

float floatOf(int32_t bits) {
  float f = 0.0f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

// The numbers of the byte codec, with the floats and names of the input.
class Writer : public ByteWriter {
 public:
  // The difference is taken before the track moves on; the reader predicts from the same two
  // earlier values.
  void floatBits(float f, FloatTrack& track) {
    const int64_t bits = bitsOf(f);
    signedNumber(bits - track.predicted());
    track.take(bits);
  }
  void name(const std::string& s) {
    // A new name gets the next free number, and its text follows. The names A, B, A are written as
    // 0 with text, 1 with text, and 0 alone.
    auto [it, added] = names_.try_emplace(s, names_.size());
    number(it->second);
    if (added) sized(s);
  }

 private:
  std::map<std::string, uint64_t> names_;
};

class Reader : public ByteReader {
 public:
  using ByteReader::ByteReader;
  bool floatBits(float& f, FloatTrack& track) {
    int64_t delta = 0;
    // A float's change lies within twice its range; more is no recording's.
    if (!signedNumber(delta) || delta > (int64_t{1} << 34) || delta < -(int64_t{1} << 34)) return false;
    const int64_t bits = track.predicted() + delta;
    // A prediction plus its change can leave the 32 bits of a float; such a sum is refused before
    // the cast.
    if (bits < INT32_MIN || bits > INT32_MAX) return false;
    f = floatOf(static_cast<int32_t>(bits));
    track.take(bits);
    return true;
  }
  bool name(std::string& s) {
    uint64_t index = 0;
    if (!number(index)) return false;
    if (index < names_.size()) {
      s = names_[index];
      return true;
    }
    std::string_view text;
    // Names are numbered in order of appearance, so only the next free number may bring a new
    // text; a higher one is malformed.
    if (index != names_.size() || !sized(text)) return false;
    s.assign(text);
    names_.push_back(s);
    return true;
  }

 private:
  std::vector<std::string> names_;
};

// One track for each channel, whichever finger touches. Lone tilts and runs of tilts share the
// tilt track.
struct Tracks {
  FloatTrack touchX, touchY, tilt, ax, ay, az;
};

// Asked by both directions in their default cases. A kind with a name that is left out here would
// be written as its head alone, and the name lost.
bool hasName(ScriptAction::Kind k) {
  using K = ScriptAction::Kind;
  return k == K::Click || k == K::Load || k == K::Dump || k == K::Key || k == K::Date || k == K::UtcDate ||
         k == K::DeviceId || k == K::AdReady || k == K::AdNotReady || k == K::AdFailNextLoad || k == K::AdShown ||
         k == K::Press;
}

}  // namespace

std::string encodeInput(const std::vector<ScriptAction>& actions) {
  using K = ScriptAction::Kind;
  Writer w;
  Tracks t;
  long frame = 0;
  for (size_t i = 0; i < actions.size(); ++i) {
    const ScriptAction& a = actions[i];
    // Frames are stored as steps from the action before. The list has to be in frame order: a
    // negative step is written in full, but decodeInput refuses it.
    const long step = a.frame - frame;
    frame = a.frame;
    if (a.sampled) w.byte(kSampledNext);
    size_t run = 1;
    // A run holds tilts on consecutive frames only. Sampled ones stay out of it, since a run has
    // no place for their marks.
    if (a.kind == K::Tilt && !a.sampled) {
      while (i + run < actions.size() && actions[i + run].kind == K::Tilt && !actions[i + run].sampled &&
             actions[i + run].frame == a.frame + static_cast<long>(run)) {
        ++run;
      }
    }
    const unsigned kind = run > 1 ? kTiltRun : static_cast<unsigned>(a.kind);
    const unsigned inlineStep =
        step >= 0 && step < static_cast<long>(kStepInline) ? static_cast<unsigned>(step) : kStepInline;
    w.byte(static_cast<uint8_t>(kind | (inlineStep << kKindBits)));
    if (inlineStep == kStepInline) w.signedNumber(step);
    if (run > 1) {
      // A run has at least two tilts, so the count is stored less two. Five tilts from frame 10,
      // after an action on frame 9, become the byte 31 | (1 << 5) = 63, the number 3 and five
      // values.
      w.number(run - 2);
      for (size_t j = 0; j < run; ++j) w.floatBits(actions[i + j].tilt, t.tilt);
      // The next step counts from the run's last tilt, frame 14 in that example; the decoder moves
      // its frame on by the same amount.
      frame += static_cast<long>(run - 1);
      i += run - 1;
      continue;
    }
    switch (a.kind) {
      case K::Touch:
        w.byte(static_cast<uint8_t>(a.touch));
        w.number(static_cast<uint64_t>(a.finger));
        // A cancel has no position and must leave both touch tracks alone, here and in the
        // decoder.
        if (a.touch != ScriptAction::TouchKind::Cancel) {
          w.floatBits(a.position.x, t.touchX);
          w.floatBits(a.position.y, t.touchY);
        }
        break;
      case K::Tilt: w.floatBits(a.tilt, t.tilt); break;
      case K::Accel:
        w.floatBits(a.accel.x, t.ax);
        w.floatBits(a.accel.y, t.ay);
        w.floatBits(a.accel.z, t.az);
        break;
      case K::AppPause: w.byte(a.appPaused); break;
      case K::Online:
      case K::ProbeAnswer: w.byte(a.online); break;
      case K::Permission: w.byte(a.granted); break;
      case K::SdkLevel: w.number(static_cast<uint64_t>(a.sdkLevel)); break;
      case K::Drawable:
        w.number(static_cast<uint64_t>(a.drawable.x));
        w.number(static_cast<uint64_t>(a.drawable.y));
        break;
      default:
        if (hasName(a.kind)) w.name(a.name);
        break;
    }
  }
  return w.take();
}

std::optional<std::vector<ScriptAction>> decodeInput(std::string_view bytes, std::string* error) {
  using K = ScriptAction::Kind;
  Reader r(bytes);
  Tracks t;
  std::vector<ScriptAction> out;
  long frame = 0;
  // The number in the message is the count of actions already decoded, so the first action is
  // action 0.
  auto bad = [&](const char* what) {
    if (error) *error = std::string(what) + " at action " + std::to_string(out.size());
    return std::nullopt;
  };
  while (!r.done()) {
    uint8_t head = 0;
    r.byte(head);
    ScriptAction a;
    if (head == kSampledNext) {
      a.sampled = true;
      // The mark is a whole byte of its own and is followed by the real head, which may be neither
      // another mark nor a run.
      if (!r.byte(head) || head == kSampledNext || (head & kKindMask) == kTiltRun) return bad("a lone sampled mark");
    }
    const unsigned kind = head & kKindMask;
    if (kind >= static_cast<unsigned>(kKinds) && kind != kTiltRun) return bad("an unknown kind of action");
    const unsigned inlineStep = head >> kKindBits;
    int64_t step = inlineStep;
    // An inline 7 only says that the true step follows, and the number read replaces it. Negative
    // steps are refused, so frames never run backwards.
    if (inlineStep == kStepInline && (!r.signedNumber(step) || step < 0 || step > INT32_MAX))
      return bad("a bad frame step");
    frame += static_cast<long>(step);
    if (kind == kTiltRun) {
      uint64_t more = 0;
      // A count beyond the size of the whole input is refused before the loop starts.
      if (!r.number(more) || more > bytes.size()) return bad("a cut run of tilts");
      for (uint64_t j = 0; j < more + 2; ++j) {
        ScriptAction tilt;
        tilt.kind = K::Tilt;
        tilt.frame = frame + static_cast<long>(j);
        tilt.line = static_cast<int>(out.size() + 1);
        // The finite check stands here because a run goes on to the next head without reaching
        // scriptActionProblem below.
        if (!r.floatBits(tilt.tilt, t.tilt) || !std::isfinite(tilt.tilt)) return bad("a cut run of tilts");
        out.push_back(tilt);
      }
      frame += static_cast<long>(more + 1);
      continue;
    }
    a.kind = static_cast<K>(kind);
    a.frame = frame;
    a.line = static_cast<int>(out.size() + 1);
    bool ok = true;
    uint8_t b = 0;
    uint64_t n = 0;
    switch (a.kind) {
      case K::Touch:
        ok = r.byte(b) && b <= static_cast<uint8_t>(ScriptAction::TouchKind::Cancel) && r.number(n) &&
             n <= static_cast<uint64_t>(INT32_MAX);
        // The fields are filled in even after a failed read; the test of ok below returns before
        // such an action can join the result.
        a.touch = static_cast<ScriptAction::TouchKind>(b);
        a.finger = static_cast<int>(n);
        if (ok && a.touch != ScriptAction::TouchKind::Cancel) {
          ok = r.floatBits(a.position.x, t.touchX) && r.floatBits(a.position.y, t.touchY);
        }
        break;
      case K::Tilt: ok = r.floatBits(a.tilt, t.tilt); break;
      case K::Accel:
        ok = r.floatBits(a.accel.x, t.ax) && r.floatBits(a.accel.y, t.ay) && r.floatBits(a.accel.z, t.az);
        break;
      case K::AppPause:
        ok = r.byte(b) && b <= 1;
        a.appPaused = b;
        break;
      case K::Online:
      case K::ProbeAnswer:
        ok = r.byte(b) && b <= 1;
        a.online = b;
        break;
      case K::Permission:
        ok = r.byte(b) && b <= 1;
        a.granted = b;
        break;
      case K::SdkLevel:
        ok = r.number(n) && n <= 1000;
        a.sdkLevel = static_cast<int>(n);
        break;
      case K::Drawable:
        ok = r.number(n) && n <= 100000;
        a.drawable.x = static_cast<int>(n);
        // The second read waits for the first to pass, so a bad width is not hidden by a good
        // height.
        ok = ok && r.number(n) && n <= 100000;
        a.drawable.y = static_cast<int>(n);
        break;
      default:
        if (hasName(a.kind)) ok = r.name(a.name);
        break;
    }
    if (!ok) return bad("a cut or malformed action");
    // Well-formed bytes can still hold values that no script may give, so each action also goes
    // through the script's own check.
    if (const std::string problem = scriptActionProblem(a); !problem.empty()) {
      if (error) *error = problem + " at action " + std::to_string(out.size());
      return std::nullopt;
    }
    out.push_back(std::move(a));
  }
  return out;
}

}  // namespace vt
