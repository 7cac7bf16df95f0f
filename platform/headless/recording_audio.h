#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/audio/audio_output.h"

namespace vt {

struct Time;

// A sound output that plays nothing and records every call, stamped with the
// frame and the game clock, so tests can see what the game asked to hear.
class RecordingAudio final : public AudioOutput {
 public:
  enum class Kind : uint8_t { Play, Pause, OneShot, Release, Volume };
  struct Event {
    Kind kind;
    uint32_t source;  // 0 for a one-shot
    ClipId clip;      // 0 for a pause, a release or a volume change
    bool loop;
    float volume;
    glm::vec3 position;  // one-shots only
    uint64_t frame;
    double time;
  };

  // With a clock, calls are stamped with its frame and time.
  explicit RecordingAudio(const Time* clock = nullptr) : clock_(clock) {}

  void play(uint32_t source, ClipId clip, bool loop, float volume) override;
  void pause(uint32_t source) override;
  void playOneShot(ClipId clip, glm::vec3 position, float volume) override;
  void release(uint32_t source) override;
  void setVolume(uint32_t source, float volume) override;

  const std::vector<Event>& events() const { return events_; }
  // Plays and one-shots of `clip`, in order.
  std::vector<Event> playsOf(ClipId clip) const;
  void clear() { events_.clear(); }

 private:
  Event stamp(Kind kind, uint32_t source, ClipId clip) const;

  const Time* clock_;
  std::vector<Event> events_;
};

}  // namespace vt
