/*
 * Appends one event to a list for each call of the audio interface and plays nothing. Each call
 * starts from stamp(), which fills neutral values, then sets the fields that its kind of event
 * carries.
 */
#include "platform/headless/recording_audio.h"

#include "platform/engine/time.h"

namespace vt {

// Loop, volume and position start as false, 0 and the origin; without a clock, frame and time are
// 0 too.
RecordingAudio::Event RecordingAudio::stamp(Kind kind, uint32_t source, ClipId clip) const {
  return Event{
      kind, source, clip, false, 0.0f, glm::vec3(0.0f), clock_ ? clock_->frameCount : 0, clock_ ? clock_->time : 0.0};
}

void RecordingAudio::play(uint32_t source, ClipId clip, bool loop, float volume) {
  Event e = stamp(Kind::Play, source, clip);
  e.loop = loop;
  e.volume = volume;
  events_.push_back(e);
}

void RecordingAudio::pause(uint32_t source) { events_.push_back(stamp(Kind::Pause, source, 0)); }

void RecordingAudio::playOneShot(ClipId clip, glm::vec3 position, float volume) {
  Event e = stamp(Kind::OneShot, 0, clip);
  e.position = position;
  e.volume = volume;
  events_.push_back(e);
}

void RecordingAudio::release(uint32_t source) { events_.push_back(stamp(Kind::Release, source, 0)); }

void RecordingAudio::setVolume(uint32_t source, float volume) {
  Event e = stamp(Kind::Volume, source, 0);
  e.volume = volume;
  events_.push_back(e);
}

// Returns copies, so the result stays valid after clear() or further calls.
std::vector<RecordingAudio::Event> RecordingAudio::playsOf(ClipId clip) const {
  std::vector<Event> out;
  for (const Event& e : events_) {
    if ((e.kind == Kind::Play || e.kind == Kind::OneShot) && e.clip == clip) out.push_back(e);
  }
  return out;
}

}  // namespace vt
