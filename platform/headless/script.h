#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace vt {

// One line of a headless input script: {"frame": F, <one action>}.
struct ScriptAction {
  enum class Kind {
    Touch,
    Tilt,
    Accel,
    Click,
    Load,
    Dump,
    AppPause,
    Key,
    Online,
    Date,
    UtcDate,
    SdkLevel,
    DeviceId,
    Permission,
    AdReady,
    AdNotReady,
    AdFailNextLoad,
    AdShown,
    ProbeAnswer,  // the online check's answer arrives (a recorded window's probe)
    Press,  // a key that stands for a button: "rideAgain", "sound", "dailyRide"; the developer's "addCoins", "clearAll"
    Drawable  // the drawable size menu keys move across from now on (a window resized)
  };
  enum class TouchKind { Down, Move, Up, Cancel };
  int line = 0;
  long frame = 0;
  Kind kind = Kind::Touch;
  TouchKind touch = TouchKind::Down;
  int finger = 0;
  glm::vec2 position{0.5f};
  glm::vec3 accel{0.0f};
  glm::ivec2 drawable{0};
  float tilt = 0.0f;
  bool appPaused = false;
  bool online = false;   // "online", and the answer of "answer"
  bool granted = false;  // the answer to a permission request
  int sdkLevel = 0;
  // Carried out as the frame samples its input (step 1) rather than before
  // the frame: what a window's player did there, which a change of the time
  // scale, say, meets one frame later ("sampled": true).
  bool sampled = false;
  std::string
      name;  // the object, scene, dump file or key; the date, device id, ad placement or what the player does to the ad
};

// "file:line: what is wrong", with exit status 2 for the runner.
class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Script {
  std::filesystem::path file;
  std::vector<ScriptAction> actions;  // sorted by frame, file order within a frame
};

// Parses a JSON-lines script. Blank lines are allowed; anything else that is
// not one {"frame": F, action} object is an error.
Script parseScript(const std::filesystem::path& file);
Script parseScriptText(const std::string& text, const std::string& fileName);

// The action as a script's line ({"frame": F, ...}, no newline): what
// parseScriptText reads back as the same action, floats to the bit.
std::string scriptLine(const ScriptAction& action);

// What is wrong with an action made other than by parsing (a recording's),
// by the rules a script's line keeps; empty when nothing is.
std::string scriptActionProblem(const ScriptAction& action);

// One action as a running game's test interface takes it: a line without its
// "frame", applied before the next frame. Throws ScriptError
// ("<source>: what is wrong").
ScriptAction parseLiveScriptLine(const std::string& text, const std::string& source);

}  // namespace vt
