#include "platform/audio/audio_synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace vt {
namespace {

constexpr float kRate = static_cast<float>(kSynthSampleRate);
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

using Buffer = std::vector<float>;

int samplesFor(float seconds) { return static_cast<int>(std::lround(seconds * kRate)); }

float midiHz(int note) { return 440.0f * std::exp2(static_cast<float>(note - 69) / 12.0f); }

// A fixed-seed generator, so every run makes the same noise.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed) {}
  float next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_) / 2147483648.0f - 1.0f;
  }

 private:
  std::uint32_t state_;
};

struct OnePole {
  float y = 0;
  float cutoff = -1, coefficient = 0;  // most filters hold one cutoff, so the exp is kept
  float step(float x, float cutoffHz) {
    if (cutoffHz != cutoff) {
      cutoff = cutoffHz;
      coefficient = 1.0f - std::exp(-kTwoPi * cutoffHz / kRate);
    }
    y += coefficient * (x - y);
    return y;
  }
};

// Band-limiting for the edges of sawtooth and pulse waves, so the bright
// instruments do not alias into a hiss.
float polyBlep(float t, float dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0f;
  }
  if (t > 1.0f - dt) {
    t = (t - 1.0f) / dt;
    return t * t + t + t + 1.0f;
  }
  return 0.0f;
}

float saw(float phase, float dt) { return 2.0f * phase - 1.0f - polyBlep(phase, dt); }

// Zero mean at any width: an offset would thump at every note's start and end.
float pulse(float phase, float dt, float width) {
  float p = phase - width;
  if (p < 0) p += 1.0f;
  return (phase < width ? 1.0f : -1.0f) + polyBlep(phase, dt) - polyBlep(p, dt) + (1.0f - 2.0f * width);
}

float wrapPhase(float p) { return p - std::floor(p); }

// Attack, then hold until the gate closes, then an exponential release.
float gateEnvelope(float t, float gate, float attack, float release) {
  if (t < 0) return 0;
  const float a = attack > 0 ? std::min(1.0f, t / attack) : 1.0f;
  return t <= gate ? a : a * std::exp(-(t - gate) / release);
}

void add(Buffer& out, int at, float v) {
  if (at >= 0 && at < static_cast<int>(out.size())) out[static_cast<size_t>(at)] += v;
}

// Scales the peak to `peak` of full scale and rounds to 16 bits.
std::vector<std::int16_t> toPcm(const Buffer& in, float peak = 0.89f) {
  float max = 0;
  for (float v : in) max = std::max(max, std::abs(v));
  const float gain = max > 0 ? peak / max : 0.0f;
  std::vector<std::int16_t> out(in.size());
  for (size_t i = 0; i < in.size(); ++i) {
    out[i] = static_cast<std::int16_t>(std::lround(std::clamp(in[i] * gain, -1.0f, 1.0f) * 32767.0f));
  }
  return out;
}

void fadeEdges(Buffer& b, float inSeconds, float outSeconds) {
  const int in = std::min(samplesFor(inSeconds), static_cast<int>(b.size()));
  const int out = std::min(samplesFor(outSeconds), static_cast<int>(b.size()));
  for (int i = 0; i < in; ++i) b[static_cast<size_t>(i)] *= static_cast<float>(i) / static_cast<float>(in);
  for (int i = 0; i < out; ++i)
    b[b.size() - 1 - static_cast<size_t>(i)] *= static_cast<float>(i) / static_cast<float>(out);
}

// --- effects -------------------------------------------------------------------

// A rumbling firing note on whole-hertz partials: with a two-second loop every
// partial and every modulation completes whole cycles, so the loop has no seam.
Buffer engineDrone() {
  const int n = synthClipLength(SynthClip::EngineDrone);
  Buffer b(static_cast<size_t>(n));
  const float f0 = 46.0f;
  Noise jitter(7);
  for (int k = 1; k <= 28; ++k) {
    const float f = f0 * static_cast<float>(k);
    // Firing pulses: strong low harmonics, even ones a little stronger, a soft roll-off above ~700 Hz.
    float amp = 1.0f / std::pow(static_cast<float>(k), 0.7f) / (1.0f + std::pow(f / 700.0f, 2.0f));
    if (k % 2 == 0) amp *= 1.3f;
    amp *= 0.8f + 0.4f * std::abs(jitter.next());
    const float wobbleHz = 1.5f + static_cast<float>(k % 4);  // whole cycles in two seconds
    const float depth = 0.6f / static_cast<float>(k);
    for (int i = 0; i < n; ++i) {
      const float t = static_cast<float>(i) / kRate;
      b[static_cast<size_t>(i)] += amp * std::sin(kTwoPi * f * t + depth * std::sin(kTwoPi * wobbleHz * t));
    }
  }
  for (int i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / kRate;
    b[static_cast<size_t>(i)] *= 0.85f + 0.15f * std::sin(kTwoPi * 11.5f * t);  // cylinders not quite even
  }
  return b;
}

// The clip's length, which its envelope also closes by.
constexpr float kAccelerationSeconds = 1.8f;

Buffer acceleration() {
  const float seconds = kAccelerationSeconds;
  const int n = synthClipLength(SynthClip::Acceleration);
  Buffer b(static_cast<size_t>(n));
  float phase = 0, whinePhase = 0;
  for (int i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float rise = 1.0f - std::exp(-t / 0.7f);
    const float f0 = 48.0f * std::pow(3.2f, rise);
    phase = wrapPhase(phase + f0 / kRate);
    whinePhase = wrapPhase(whinePhase + f0 * 9.0f / kRate);
    float v = 0;
    for (int k = 1; k <= 12; ++k) {
      v += std::sin(kTwoPi * phase * static_cast<float>(k)) / std::pow(static_cast<float>(k), 0.9f) *
           (k % 2 == 0 ? 1.2f : 1.0f);
    }
    v += 0.35f * rise * std::sin(kTwoPi * whinePhase);
    b[static_cast<size_t>(i)] = v * gateEnvelope(t, seconds - 0.25f, 0.04f, 0.06f);
  }
  fadeEdges(b, 0.0f, 0.01f);
  return b;
}

void bell(Buffer& b, float start, int note, float decay, float level) {
  const float f = midiHz(note);
  const int first = samplesFor(start);
  const int count = samplesFor(decay * 7.0f);
  for (int i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float env = std::min(1.0f, t / 0.002f) * std::exp(-t / decay);
    const float v = std::sin(kTwoPi * f * t) + 0.4f * std::sin(kTwoPi * 2.0f * f * t) * std::exp(-t / 0.05f) +
                    0.15f * std::sin(kTwoPi * 3.0f * f * t) * std::exp(-t / 0.03f);
    add(b, first + i, level * env * v);
  }
}

Buffer coin() {
  Buffer b(static_cast<size_t>(synthClipLength(SynthClip::Coin)));
  bell(b, 0.0f, 83, 0.05f, 0.7f);   // B5
  bell(b, 0.07f, 88, 0.12f, 1.0f);  // E6
  fadeEdges(b, 0.0f, 0.02f);
  return b;
}

Buffer crash() {
  const int n = synthClipLength(SynthClip::Crash);
  Buffer b(static_cast<size_t>(n));
  Noise noise(1234);
  OnePole lowA, lowB, debrisFilter;
  float thumpPhase = 0;
  const float clang[4] = {317.0f, 588.0f, 893.0f, 1231.0f};
  for (int i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float cutoff = 300.0f + 5700.0f * std::exp(-t / 0.15f);
    const float burst = lowB.step(lowA.step(noise.next(), cutoff), cutoff) * std::exp(-t / 0.22f);
    const float debrisT = t - 0.14f;
    const float debris = debrisT > 0 ? debrisFilter.step(noise.next(), 2500.0f) * std::exp(-debrisT / 0.12f) : 0.0f;
    thumpPhase = wrapPhase(thumpPhase + (35.0f + 45.0f * std::exp(-t / 0.08f)) / kRate);
    const float thump = std::sin(kTwoPi * thumpPhase) * std::exp(-t / 0.2f);
    float metal = 0;
    for (int k = 0; k < 4; ++k)
      metal += std::sin(kTwoPi * clang[k] * t) * std::exp(-t / (0.5f - 0.08f * static_cast<float>(k)));
    // Driven into a soft limiter: an impact should sound loud for all of its first moments.
    b[static_cast<size_t>(i)] = std::tanh(2.5f * (1.6f * burst + 0.5f * debris + 1.0f * thump + 0.12f * metal));
  }
  fadeEdges(b, 0.001f, 0.05f);
  return b;
}

Buffer button() {
  const int n = synthClipLength(SynthClip::Button);
  Buffer b(static_cast<size_t>(n));
  Noise noise(99);
  for (int i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / kRate;
    b[static_cast<size_t>(i)] = std::sin(kTwoPi * 1800.0f * t) * std::exp(-t / 0.012f) +
                                0.6f * std::sin(kTwoPi * 900.0f * t) * std::exp(-t / 0.02f) +
                                0.3f * noise.next() * std::exp(-t / 0.002f);
  }
  fadeEdges(b, 0.0005f, 0.01f);
  return b;
}

// A soft square: the first odd harmonics only, each starting at phase zero.
float softSquare(float f, float t) {
  return std::sin(kTwoPi * f * t) + std::sin(kTwoPi * 3.0f * f * t) / 3.0f + std::sin(kTwoPi * 5.0f * f * t) / 6.0f;
}

void beep(Buffer& b, float start, float f, float length) {
  const int first = samplesFor(start);
  const int count = samplesFor(length + 0.15f);
  for (int i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) / kRate;
    add(b, first + i, softSquare(f, t) * gateEnvelope(t, length, 0.005f, 0.025f));
  }
}

Buffer start() {
  Buffer b(static_cast<size_t>(synthClipLength(SynthClip::Start)));
  for (int i = 0; i < 3; ++i) beep(b, 0.6f * static_cast<float>(i), 660.0f, 0.18f);
  beep(b, 1.8f, 1320.0f, 0.45f);
  fadeEdges(b, 0.0f, 0.02f);
  return b;
}

constexpr float kAlarmToneSeconds = 0.3f;

// Two tones taking turns, each shaped by a short fade, so the switch between
// them and the loop point both fall in a quiet gap.
Buffer alarm() {
  const int segment = synthClipLength(SynthClip::Alarm) / 4;
  Buffer b(static_cast<size_t>(segment * 4));
  const float tones[2] = {880.0f, 660.0f};
  const float edge = 0.012f, length = kAlarmToneSeconds;
  for (int s = 0; s < 4; ++s) {
    for (int i = 0; i < segment; ++i) {
      const float t = static_cast<float>(i) / kRate;
      const float shape = std::min({1.0f, t / edge, (length - t) / edge});
      b[static_cast<size_t>(s * segment + i)] = softSquare(tones[s % 2], t) * std::max(shape, 0.0f);
    }
  }
  return b;
}

Buffer powerUp() {
  Buffer b(static_cast<size_t>(synthClipLength(SynthClip::PowerUp)));
  const int notes[7] = {72, 76, 79, 84, 88, 91, 96};  // C major, up two octaves
  for (int k = 0; k < 7; ++k) {
    const float f = midiHz(notes[k]);
    const int first = samplesFor(0.065f * static_cast<float>(k));
    const int count = samplesFor(0.45f);
    float phase = 0;
    OnePole tone;
    for (int i = 0; i < count; ++i) {
      const float t = static_cast<float>(i) / kRate;
      phase = wrapPhase(phase + f / kRate);
      const float v = tone.step(pulse(phase, f / kRate, 0.35f), 3500.0f) + 0.5f * std::sin(kTwoPi * 2.003f * f * t);
      const float level = 0.6f + 0.07f * static_cast<float>(k);
      add(b, first + i, level * v * std::min(1.0f, t / 0.003f) * std::exp(-t / 0.09f));
    }
  }
  fadeEdges(b, 0.0f, 0.02f);
  return b;
}

// --- music -----------------------------------------------------------------------
// Eight bars at 126 beats a minute (21000 samples a beat, about 15 s) in C
// major: C G Am F C G F G. Four on the floor with offbeat hats, a pumping
// octave bass, chord stabs on the offbeats over a soft pad, bell arpeggios,
// and a pulse lead with an echo that an octave below doubles in the second
// half. The last beat is left to ring out so the loop point is quiet.

constexpr int kBeat = 21000;
constexpr int kBeats = 32;

struct Note {
  float beat;
  float length;  // beats
  int midi;
};

void kick(Buffer& b, int at) {
  float phase = 0;
  for (int i = 0; i < samplesFor(0.45f); ++i) {
    const float t = static_cast<float>(i) / kRate;
    phase = wrapPhase(phase + (48.0f + 110.0f * std::exp(-t / 0.03f)) / kRate);
    add(b, at + i, std::sin(kTwoPi * phase) * std::exp(-t / 0.075f) * std::min(1.0f, t / 0.001f));
  }
}

void snare(Buffer& b, int at, Noise& noise, float level) {
  OnePole low, high;
  for (int i = 0; i < samplesFor(0.35f); ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float n = noise.next();
    const float band = low.step(n, 5000.0f) - high.step(n, 600.0f);
    add(b, at + i,
        level * (1.4f * band * std::exp(-t / 0.055f) + 0.5f * std::sin(kTwoPi * 185.0f * t) * std::exp(-t / 0.03f)));
  }
}

void hat(Buffer& b, int at, Noise& noise, float level) {
  OnePole low;
  for (int i = 0; i < samplesFor(0.12f); ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float n = noise.next();
    add(b, at + i, level * (n - low.step(n, 7000.0f)) * std::exp(-t / 0.014f));
  }
}

void bassNote(Buffer& b, int at, int midi, int length) {
  const float f = midiHz(midi);
  float phase = 0;
  OnePole a, c;
  const float gate = static_cast<float>(length) / kRate * 0.8f;
  for (int i = 0; i < length + samplesFor(0.1f); ++i) {
    const float t = static_cast<float>(i) / kRate;
    phase = wrapPhase(phase + f / kRate);
    const float cutoff = 350.0f + 1400.0f * std::exp(-t / 0.06f);
    const float v = c.step(a.step(0.7f * saw(phase, f / kRate) + 0.5f * std::sin(kTwoPi * phase), cutoff), cutoff);
    add(b, at + i, v * gateEnvelope(t, gate, 0.003f, 0.02f) * (0.75f + 0.25f * std::exp(-t / 0.08f)));
  }
}

void stab(Buffer& b, int at, const int (&chord)[3]) {
  for (int note : chord) {
    const float f = midiHz(note);
    for (float detune : {0.997f, 1.003f}) {
      float phase = detune > 1.0f ? 0.5f : 0.0f;
      OnePole tone;
      for (int i = 0; i < samplesFor(0.3f); ++i) {
        const float t = static_cast<float>(i) / kRate;
        phase = wrapPhase(phase + f * detune / kRate);
        add(b, at + i,
            tone.step(pulse(phase, f / kRate, 0.3f), 2400.0f) * std::exp(-t / 0.06f) * std::min(1.0f, t / 0.002f));
      }
    }
  }
}

void pad(Buffer& b, int at, int length, const int (&chord)[3]) {
  for (int note : chord) {
    const float f = midiHz(note);
    const float gate = static_cast<float>(length) / kRate;
    for (int i = 0; i < length + samplesFor(0.25f); ++i) {
      const float t = static_cast<float>(i) / kRate;
      const float v =
          std::sin(kTwoPi * f * t) + 0.25f * std::sin(kTwoPi * 2.0f * f * t + 0.3f * std::sin(kTwoPi * 0.5f * t));
      add(b, at + i, v * gateEnvelope(t, gate, 0.12f, 0.05f));
    }
  }
}

void leadNote(Buffer& b, int at, int midi, int length, float level) {
  const float f = midiHz(midi);
  float phase = 0;
  OnePole tone;
  const float gate = static_cast<float>(length) / kRate * 0.9f;
  for (int i = 0; i < length + samplesFor(0.15f); ++i) {
    const float t = static_cast<float>(i) / kRate;
    // Vibrato eases in after the note has spoken.
    const float vibrato =
        1.0f + 0.004f * std::min(1.0f, std::max(0.0f, t - 0.12f) / 0.2f) * std::sin(kTwoPi * 5.5f * t);
    phase = wrapPhase(phase + f * vibrato / kRate);
    const float width = 0.5f - 0.22f * std::exp(-t / 0.15f);
    const float v = tone.step(pulse(phase, f / kRate, width), 3200.0f) + 0.3f * std::sin(kTwoPi * phase);
    add(b, at + i, level * v * gateEnvelope(t, gate, 0.006f, 0.04f) * (0.8f + 0.2f * std::exp(-t / 0.1f)));
  }
}

void pluck(Buffer& b, int at, int midi, float level) {
  const float f = midiHz(midi);
  for (int i = 0; i < samplesFor(0.25f); ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float v = std::sin(kTwoPi * f * t) + 0.3f * std::sin(kTwoPi * 2.0f * f * t) * std::exp(-t / 0.03f);
    add(b, at + i, level * v * std::min(1.0f, t / 0.002f) * std::exp(-t / 0.07f));
  }
}

Buffer music() {
  const int n = synthClipLength(SynthClip::Music);
  Buffer drums(static_cast<size_t>(n)), bass(static_cast<size_t>(n)), stabs(static_cast<size_t>(n)),
      pads(static_cast<size_t>(n)), lead(static_cast<size_t>(n));
  Noise noise(2024);

  const int chords[8][3] = {{60, 64, 67}, {59, 62, 67}, {57, 60, 64}, {57, 60, 65},
                            {60, 64, 67}, {59, 62, 67}, {57, 60, 65}, {59, 62, 67}};
  const int roots[8] = {36, 43, 45, 41, 36, 43, 41, 43};
  const int bassPattern[8] = {0, 0, 12, 0, 7, 0, 12, 7};  // semitones over the root, one an eighth
  for (int bar = 0; bar < 8; ++bar) {
    const int barStart = bar * 4 * kBeat;
    for (int e = 0; e < 8; ++e) {
      const bool lastEighth = bar == 7 && e == 7;
      if (!lastEighth) bassNote(bass, barStart + e * kBeat / 2, roots[bar] + bassPattern[e], kBeat / 2);
    }
    for (int beat = 0; beat < 4; ++beat) {
      const int at = barStart + beat * kBeat;
      kick(drums, at);
      if (beat % 2 == 1) snare(drums, at, noise, 0.55f);
      if (!(bar == 7 && beat == 3)) {
        hat(drums, at + kBeat / 2, noise, 0.35f);
        stab(stabs, at + kBeat / 2, chords[bar]);
      }
      hat(drums, at + kBeat / 4, noise, 0.12f);
    }
    pad(pads, barStart, bar == 7 ? 3 * kBeat : 4 * kBeat - kBeat / 8, chords[bar]);
  }
  // A snare roll into the top of the loop, ending early enough to die away.
  for (int k = 0; k < 4; ++k)
    snare(drums, 30 * kBeat + kBeat / 2 + k * kBeat / 4, noise, 0.3f + 0.08f * static_cast<float>(k));

  const Note melody[] = {
      {0, .5f, 76},     {.5f, .5f, 79},  {1, 1, 84},       {2, .5f, 83},     {2.5f, .5f, 79},   {3, 1, 76},
      {4, .5f, 74},     {4.5f, .5f, 79}, {5, 1, 83},       {6, .5f, 81},     {6.5f, .5f, 79},   {7, 1, 74},
      {8, .5f, 72},     {8.5f, .5f, 76}, {9, 1, 81},       {10, .5f, 79},    {10.5f, .5f, 76},  {11, .5f, 72},
      {11.5f, .5f, 74}, {12, .5f, 72},   {12.5f, .5f, 69}, {13, .5f, 72},    {13.5f, 1.5f, 77}, {15, .5f, 76},
      {15.5f, .5f, 74}, {16, .5f, 76},   {16.5f, .5f, 79}, {17, 1, 84},      {18, .5f, 86},     {18.5f, .5f, 84},
      {19, 1, 79},      {20, .5f, 83},   {20.5f, .5f, 86}, {21, .5f, 83},    {21.5f, .5f, 79},  {22, 1, 81},
      {23, 1, 83},      {24, 1, 84},     {25, .5f, 81},    {25.5f, .5f, 77}, {26, .5f, 81},     {26.5f, .5f, 84},
      {27, 1, 81},      {28, 1.5f, 79},  {29.5f, .5f, 77}, {30, 1, 74},
  };
  for (const Note& note : melody) {
    const int at = static_cast<int>(note.beat * kBeat), length = static_cast<int>(note.length * kBeat);
    leadNote(lead, at, note.midi, length, 1.0f);
    // The second half thickens with the melody an octave down.
    if (note.beat >= 16) leadNote(lead, at, note.midi - 12, length, 0.4f);
  }
  // Bell arpeggios in sixteenths over the third and fourth bar of each half.
  for (int bar : {2, 3, 6, 7}) {
    const int order[4] = {0, 1, 2, 1};
    for (int k = 0; k < 16; ++k) {
      const int beat16 = bar * 16 + k;
      if (beat16 >= 31 * 4) break;  // the last beat rings out
      pluck(stabs, beat16 * kBeat / 4, chords[bar][order[k % 4]] + 24, 0.35f);
    }
  }
  // Dotted-eighth echo; notes of the last two beats stay dry so nothing
  // echoes past the loop point.
  const int delay = kBeat * 3 / 4;
  Buffer echo(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    const float dry = i < 29 * kBeat + kBeat / 2 ? lead[static_cast<size_t>(i)] : 0.0f;
    const float fed = i >= delay ? echo[static_cast<size_t>(i - delay)] : 0.0f;
    echo[static_cast<size_t>(i)] = dry + 0.35f * fed;
  }

  Buffer mix(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    const auto s = static_cast<size_t>(i);
    // The chords duck under each kick, which gives the groove its pump.
    const float sinceBeat = static_cast<float>(i % kBeat) / kRate;
    const float duck = 1.0f - 0.45f * std::exp(-sinceBeat / 0.09f);
    const float echoed = i >= delay ? echo[static_cast<size_t>(i - delay)] : 0.0f;
    const float v = 0.85f * drums[s] + 0.5f * bass[s] + duck * (0.09f * stabs[s] + 0.06f * pads[s]) + 0.24f * lead[s] +
                    0.08f * echoed;
    mix[s] = std::tanh(1.3f * v);  // a soft limiter: peaks round off instead of clipping
  }
  fadeEdges(mix, 0.002f, 0.03f);
  return mix;
}

}  // namespace

int synthClipLength(SynthClip clip) {
  switch (clip) {
    case SynthClip::EngineDrone: return samplesFor(2.0f);
    case SynthClip::Acceleration: return samplesFor(kAccelerationSeconds);
    case SynthClip::Coin: return samplesFor(0.6f);
    case SynthClip::Crash: return samplesFor(1.4f);
    case SynthClip::Button: return samplesFor(0.09f);
    case SynthClip::Start: return samplesFor(2.5f);
    case SynthClip::Alarm: return 4 * samplesFor(kAlarmToneSeconds);  // four equal tones
    case SynthClip::PowerUp: return samplesFor(1.0f);
    case SynthClip::Music: return kBeat * kBeats;
  }
  return 0;
}

SynthesisedClip synthesiseClip(SynthClip clip) {
  auto made = [clip](bool loop, std::vector<std::int16_t> samples) {
    return SynthesisedClip{std::string(kSynthClipNames[static_cast<size_t>(clip)]), loop, std::move(samples)};
  };
  switch (clip) {
    case SynthClip::EngineDrone: return made(true, toPcm(engineDrone(), 0.8f));
    case SynthClip::Acceleration: return made(false, toPcm(acceleration(), 0.8f));
    case SynthClip::Coin: return made(false, toPcm(coin()));
    case SynthClip::Crash: return made(false, toPcm(crash()));
    case SynthClip::Button: return made(false, toPcm(button(), 0.7f));
    case SynthClip::Start: return made(false, toPcm(start(), 0.6f));
    case SynthClip::Alarm: return made(true, toPcm(alarm(), 0.5f));
    case SynthClip::PowerUp: return made(false, toPcm(powerUp()));
    case SynthClip::Music: return made(true, toPcm(music(), 0.85f));
  }
  return {};
}

}  // namespace vt
