#include "platform/sdl/sdl_audio.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <vector>

namespace vt {
namespace {

using Clock = std::chrono::steady_clock;

// Channels above the sources' ones, shared by one-shots.
constexpr int kOneShotChannels = 16;
// Sources are given channels from the start, so one-shots rarely sit on a
// channel a new source then takes over.
constexpr int kInitialSourceChannels = 16;

// SDL_mixer loads clips as WAV, which makes it convert them to the device's
// rate and format itself.
std::vector<std::uint8_t> wavFile(std::span<const std::int16_t> samples, int sampleRate) {
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  const auto rate = static_cast<std::uint32_t>(sampleRate);
  std::vector<std::uint8_t> out(44 + dataBytes);
  size_t at = 0;
  auto bytes = [&](std::uint32_t v, int count) {
    for (int i = 0; i < count; ++i) out[at++] = static_cast<std::uint8_t>(v >> (8 * i));
  };
  auto tag = [&](const char(&s)[5]) {
    for (int i = 0; i < 4; ++i) out[at++] = static_cast<std::uint8_t>(s[i]);
  };
  tag("RIFF");
  bytes(36 + dataBytes, 4);
  tag("WAVE");
  tag("fmt ");
  bytes(16, 4);
  bytes(1, 2);  // PCM
  bytes(1, 2);  // mono
  bytes(rate, 4);
  bytes(rate * 2, 4);
  bytes(2, 2);
  bytes(16, 2);
  tag("data");
  bytes(dataBytes, 4);
  for (std::int16_t s : samples) bytes(static_cast<std::uint16_t>(s), 2);
  return out;
}

int mixVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

struct SdlAudio::Impl {
  struct Clip {
    Mix_Chunk* chunk = nullptr;  // null when silent
    double seconds = 0;
  };
  struct Source {
    bool used = false;
    ClipId clip = 0;
    bool loop = false;
    bool started = false;  // play was called and stop was not
    bool paused = false;
    // Silent mode keeps time itself to answer isPlaying.
    Clock::time_point resumedAt{};
    double secondsBeforePause = 0;
  };

  bool open = false;
  bool audioSubsystem = false;
  bool muted = false;
  std::string status;
  std::vector<Clip> clips;
  std::vector<Source> sources;  // source id - 1; also its channel number
  int sourceChannels = 0;

  const Clip* clip(ClipId id) const {
    return id >= 1 && id <= static_cast<int>(clips.size()) ? &clips[static_cast<size_t>(id - 1)] : nullptr;
  }
  Source* source(SourceId id) {
    if (id < 1 || id > static_cast<int>(sources.size())) return nullptr;
    Source& s = sources[static_cast<size_t>(id - 1)];
    return s.used ? &s : nullptr;
  }
  static int channel(SourceId id) { return id - 1; }

  void reserveChannels(int wanted) {
    if (wanted <= sourceChannels) return;
    sourceChannels = std::max(wanted, sourceChannels * 2);
    if (!open) return;
    Mix_AllocateChannels(sourceChannels + kOneShotChannels);
    Mix_ReserveChannels(sourceChannels);
  }

  double elapsed(const Source& s) const {
    double t = s.secondsBeforePause;
    if (!s.paused) t += std::chrono::duration<double>(Clock::now() - s.resumedAt).count();
    return t;
  }
};

SdlAudio::SdlAudio() : impl_(std::make_unique<Impl>()) {
  Impl& a = *impl_;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    a.status = std::string("off, no audio driver (") + SDL_GetError() + ")";
  } else {
    a.audioSubsystem = true;
    // A small buffer keeps a coin's chime on the frame it is picked up.
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
      a.status = std::string("off, no audio device (") + Mix_GetError() + ")";
    } else {
      a.open = true;
      int rate = 0, channels = 0;
      Uint16 format = 0;
      Mix_QuerySpec(&rate, &format, &channels);
      a.status = std::string("on, ") + SDL_GetCurrentAudioDriver() + ", " + std::to_string(rate) + " Hz, " +
                 std::to_string(channels) + " channel" + (channels == 1 ? "" : "s");
    }
  }
  a.reserveChannels(kInitialSourceChannels);
}

SdlAudio::~SdlAudio() {
  Impl& a = *impl_;
  if (a.open) {
    Mix_HaltChannel(-1);
    for (auto& c : a.clips) Mix_FreeChunk(c.chunk);
    Mix_CloseAudio();
  }
  if (a.audioSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::silent() const { return !impl_->open; }
const std::string& SdlAudio::status() const { return impl_->status; }

ClipId SdlAudio::loadClip(std::span<const std::int16_t> samples, int sampleRate) {
  Impl::Clip c;
  c.seconds = sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0;
  if (impl_->open && !samples.empty() && sampleRate > 0) {
    const std::vector<std::uint8_t> wav = wavFile(samples, sampleRate);
    c.chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
  }
  impl_->clips.push_back(c);
  return static_cast<ClipId>(impl_->clips.size());
}

double SdlAudio::clipSeconds(ClipId clip) const {
  const Impl::Clip* c = impl_->clip(clip);
  return c ? c->seconds : 0.0;
}

SourceId SdlAudio::createSource() {
  auto& sources = impl_->sources;
  auto it = std::find_if(sources.begin(), sources.end(), [](const Impl::Source& s) { return !s.used; });
  if (it == sources.end()) it = sources.insert(sources.end(), Impl::Source{});
  *it = Impl::Source{};
  it->used = true;
  const auto id = static_cast<SourceId>(it - sources.begin() + 1);
  impl_->reserveChannels(id);
  return id;
}

void SdlAudio::releaseSource(SourceId source) {
  if (Impl::Source* s = impl_->source(source)) {
    stop(source);
    s->used = false;
  }
}

void SdlAudio::play(SourceId source, ClipId clip, bool loop, float volume) {
  Impl::Source* s = impl_->source(source);
  const Impl::Clip* c = impl_->clip(clip);
  if (!s || !c) return;
  s->clip = clip;
  s->loop = loop;
  s->started = true;
  s->paused = false;
  s->resumedAt = Clock::now();
  s->secondsBeforePause = 0;
  if (impl_->open && c->chunk) {
    const int ch = Impl::channel(source);
    Mix_Volume(ch, mixVolume(volume));
    Mix_PlayChannel(ch, c->chunk, loop ? -1 : 0);
  }
}

void SdlAudio::pause(SourceId source) {
  Impl::Source* s = impl_->source(source);
  if (!s || !s->started || s->paused) return;
  s->secondsBeforePause = impl_->elapsed(*s);
  s->paused = true;
  if (!impl_->open) return;
  // SDL_mixer marks a paused channel with the tick count it paused at, and a
  // count of 0 reads as "not paused": in the first millisecond after start-up
  // the pause would be lost.
  if (SDL_GetTicks64() == 0) SDL_Delay(1);
  Mix_Pause(Impl::channel(source));
}

void SdlAudio::resume(SourceId source) {
  Impl::Source* s = impl_->source(source);
  if (!s || !s->started || !s->paused) return;
  s->paused = false;
  s->resumedAt = Clock::now();
  if (impl_->open) Mix_Resume(Impl::channel(source));
}

void SdlAudio::setVolume(SourceId source, float volume) {
  if (impl_->source(source) && impl_->open) Mix_Volume(Impl::channel(source), mixVolume(volume));
}

void SdlAudio::stop(SourceId source) {
  Impl::Source* s = impl_->source(source);
  if (!s) return;
  s->started = false;
  s->paused = false;
  if (impl_->open) Mix_HaltChannel(Impl::channel(source));
}

bool SdlAudio::isPlaying(SourceId source) const {
  Impl::Source* s = impl_->source(source);
  if (!s || !s->started || s->paused) return false;
  const Impl::Clip* c = impl_->clip(s->clip);
  if (impl_->open && c && c->chunk) return Mix_Playing(Impl::channel(source)) != 0;
  return s->loop || (c && impl_->elapsed(*s) < c->seconds);
}

void SdlAudio::playOneShot(ClipId clip, float volume) {
  const Impl::Clip* c = impl_->clip(clip);
  if (!impl_->open || !c || !c->chunk) return;
  // Our own pick of a free channel, so its volume is set before the first sample.
  for (int ch = impl_->sourceChannels; ch < impl_->sourceChannels + kOneShotChannels; ++ch) {
    if (Mix_Playing(ch)) continue;
    Mix_Volume(ch, mixVolume(volume));
    Mix_PlayChannel(ch, c->chunk, 0);
    return;
  }
  // All busy: a burst of the same sound; one more would not be heard.
}

void SdlAudio::setMuted(bool muted) {
  impl_->muted = muted;
  if (impl_->open) Mix_MasterVolume(muted ? 0 : MIX_MAX_VOLUME);
}

bool SdlAudio::muted() const { return impl_->muted; }

}  // namespace vt
