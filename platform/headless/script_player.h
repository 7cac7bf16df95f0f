#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/engine/input.h"
#include "platform/headless/script.h"

namespace vt {

class Engine;
class InputRecorder;
struct HeadlessServices;

// The drawable size headless menus are laid out in, and the one script keys
// move across in a window too, so a key picks the same button in both.
inline constexpr glm::vec2 kHeadlessDrawable{1280.0f, 720.0f};

// Plays a script into a game: each line is applied before the update of its
// frame, and the touches and tilt it leaves are what the game samples. The
// headless runner and the window both play scripts through this, so one
// script rides the same in both. Without a script it still carries the input
// a bot or a test puts into touches() and acceleration(). The lines that set
// the outside world (online, the date, the device) steer `services`.
class ScriptPlayer {
 public:
  ScriptPlayer(Engine& engine, const HeadlessServices* services);

  // Checks what can be known before the first frame (the scenes it loads);
  // throws ScriptError.
  void load(Script script);
  bool scripted() const { return script_.has_value(); }

  // Applies every line due at or before `frame`, frames counting from 0;
  // throws ScriptError for a line that cannot be carried out (an unknown
  // object, a dump that cannot be written).
  void applyDue(long frame);

  // Applies one action at once, whatever its frame (a running game's test
  // interface); throws ScriptError naming `source`. A line that steers a
  // headless run's world (online, date, device, permission, ads) needs those
  // services and is refused without them.
  void applyNow(const ScriptAction& action, const std::string& source);

  // Step 1 of a frame: the touches with their phases, and the accelerometer.
  void sample(Engine& engine);

  TouchTracker& touches() { return touches_; }
  glm::vec3& acceleration() { return acceleration_; }

  // Keeps what this game meets from now on; null: nothing is kept.
  void record(InputRecorder* recorder) { recorder_ = recorder; }
  InputRecorder* recorder() const { return recorder_; }
  // The drawable size keys move across (a recording's own).
  void setKeyDrawable(glm::vec2 size) { keyDrawable_ = size; }
  // What a "press" line does: the game's keys for its screens' buttons.
  std::function<void(const std::string& key)> pressKey;

 private:
  // `source` heads its errors: the file and line, or the interface's name.
  void apply(const ScriptAction& action, const std::string& source);

  Engine& engine_;
  const HeadlessServices* services_;
  std::optional<Script> script_;
  size_t next_ = 0;
  std::vector<const ScriptAction*> sampledDue_;  // this frame's, carried out in sample()
  TouchTracker touches_;
  glm::vec3 acceleration_{0.0f, 0.0f, -1.0f};
  InputRecorder* recorder_ = nullptr;
  glm::vec2 keyDrawable_ = kHeadlessDrawable;
};

// Writes the dump as JSON to `file`; false with `error` set when it cannot.
bool writeDump(const Engine& engine, const std::filesystem::path& file, std::string* error);

}  // namespace vt
