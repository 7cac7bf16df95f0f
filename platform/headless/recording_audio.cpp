#include "platform/headless/recording_audio.h"

#include "platform/audio/audio_clips.h"
#include "platform/engine/time.h"

namespace vt {

double RecordingAudio::now() const { return clock_ ? clock_->unscaledTime : 0.0; }

RecordingAudio::Event RecordingAudio::stamp(Kind kind, uint32_t source, ClipId clip) const {
  return Event{kind, source, clip, false, 0.0f, glm::vec3(0.0f), clock_ ? clock_->frameCount : 0,
               clock_ ? clock_->time : 0.0};
}

void RecordingAudio::play(uint32_t source, ClipId clip, bool loop, float volume) {
  Event e = stamp(Kind::Play, source, clip);
  e.loop = loop;
  e.volume = volume;
  events_.push_back(e);
  State& s = sources_[source];
  s.playing = true;
  s.endless = loop || !clock_;
  if (!s.endless) s.endsAt = now() + clipSeconds(clip);
}

void RecordingAudio::pause(uint32_t source) {
  events_.push_back(stamp(Kind::Pause, source, 0));
  if (auto it = sources_.find(source); it != sources_.end()) it->second.playing = false;
}

bool RecordingAudio::isPlaying(uint32_t source) const {
  auto it = sources_.find(source);
  if (it == sources_.end() || !it->second.playing) return false;
  return it->second.endless || now() < it->second.endsAt;
}

void RecordingAudio::playOneShot(ClipId clip, glm::vec3 position, float volume) {
  Event e = stamp(Kind::OneShot, 0, clip);
  e.position = position;
  e.volume = volume;
  events_.push_back(e);
}

void RecordingAudio::release(uint32_t source) {
  events_.push_back(stamp(Kind::Release, source, 0));
  sources_.erase(source);
}

std::vector<RecordingAudio::Event> RecordingAudio::playsOf(ClipId clip) const {
  std::vector<Event> out;
  for (const Event& e : events_) {
    if ((e.kind == Kind::Play || e.kind == Kind::OneShot) && e.clip == clip) out.push_back(e);
  }
  return out;
}

}  // namespace vt
