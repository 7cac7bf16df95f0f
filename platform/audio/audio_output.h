#pragma once
// What the sound backend implements. The game speaks in its own source and
// clip ids; a backend maps them to whatever it plays on.

#include <cstdint>
#include <memory>

#include <glm/vec3.hpp>

namespace vt {

class Engine;

using ClipId = int;  // an id of the clip library (audio_clips.h); 0 is no clip

class AudioOutput {
 public:
  // The engine's output, which the backend installs before the first scene
  // loads; null where none was (headless, most tests): sources keep their
  // own state and play nothing.
  static AudioOutput* of(const Engine& engine);
  static void install(Engine& engine, std::shared_ptr<AudioOutput> output);

  virtual ~AudioOutput() = default;
  // Starts `clip` from its beginning on `source`, replacing what it played.
  virtual void play(uint32_t source, ClipId clip, bool loop, float volume) = 0;
  // Whether a source still plays is the source's own to say, by the game's
  // clock (AudioSource::isPlaying), so no output is asked.
  virtual void pause(uint32_t source) = 0;
  // The source's volume changes while it plays (a player's volume setting).
  virtual void setVolume(uint32_t /*source*/, float /*volume*/) {}
  // Fire and forget; `position` is where the sound is heard from.
  virtual void playOneShot(ClipId clip, glm::vec3 position, float volume) = 0;
  // The source's component is gone; its id is never used again.
  virtual void release(uint32_t /*source*/) {}
};

}  // namespace vt
