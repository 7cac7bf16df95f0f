#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "app/command_line.h"
#include "platform/headless/script.h"
#include "platform/replay/replay_file.h"

namespace vt {

class Engine;
class HeadlessDeviceFacts;
class InputRecorder;
class ScriptPlayer;
struct HeadlessServices;

// The files of the data folder a ride reads (the preferences and the unlock
// tables), as they are now; the rest (the lock, analytics, rides/) is not the
// game's state.
std::vector<std::pair<std::string, std::string>> readStoredState(const std::filesystem::path& dataDir);

// What a replay needs to ride again as the recording rode: the run's options
// as the recording set them, and the world it met.
struct ReplayPlan {
  std::filesystem::path file;
  Replay replay;
  CommandLine options;  // the recorded run's: seed, scene, vehicle, road, game type, device facts
  bool languageGiven = false;
  bool keysAndMouse = false;     // the device's controls were a computer's
  bool recordedAnswers = false;  // the online checks wait for their recorded answers
  glm::vec2 drawable{1280.0f, 720.0f};
  long frames = 0;     // where the recording ends
  long rideStart = 0;  // the frame its ride starts at (0: the whole run is the ride)
  Script script;       // the recorded input, and the dumps the command line's --script asks for
};

// Reads and checks a recording for this game: refused, with one line on
// standard error, when it is damaged, made by another game version or
// another kind of backend, or with other content, or when --script asks
// for more than dumps.
std::optional<ReplayPlan> openReplay(const CommandLine& given);

// Writes the recorded state into an empty scratch data folder.
bool writeStoredState(const std::filesystem::path& dir, const std::vector<std::pair<std::string, std::string>>& state);

// Sets the headless services as the recorded run met them, and the script
// player's keys to the recorded drawable.
void applyRecordedWorld(const ReplayPlan& plan, const HeadlessServices& services, ScriptPlayer& player);

// The keys that stand for a screen's buttons, for "press" lines.
void connectButtonKeys(Engine& engine, ScriptPlayer& player);

// The start of a recording: the header's facts and the stored state, taken
// before the game reads the data folder. The device and the probe's kind
// are the world the run meets.
struct RecordingStart {
  Replay replay;
};
// `firstScene` is the scene the run starts in (the backend's default when
// the command line names none: a replay elsewhere must start there too).
std::optional<RecordingStart> beginRecording(const CommandLine& options, const std::string& firstScene,
                                             const std::filesystem::path& dataDir, glm::ivec2 drawable);
// The device facts the run starts with; "recorded": the online checks'
// answers are lines of the input.
void recordWorld(RecordingStart& start, const std::string& language, const std::string& date, int sdkLevel,
                 const std::string& deviceId, bool keysAndMouse, bool online, bool recordedAnswers);
// The same, from the headless services a run meets.
void recordWorld(RecordingStart& start, const HeadlessServices& services);
// The recording up to `frames` frames (the actions of later frames left out).
Replay recordingUpTo(const RecordingStart& start, const InputRecorder& recorder, long frames);

// One line on standard error when it cannot be written.
bool saveRecording(const std::filesystem::path& file, const Replay& replay);

// `vroomtrail replay show FILE`: the header as JSON, the stored files' names
// and sizes, the sections' names and sizes, then the input as script lines.
int showReplay(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// A click of the named object, as a script's line gives it.
ScriptAction clickOf(const std::string& object);
// A key that stands for a screen's button ("rideAgain", "sound", ...).
ScriptAction pressOf(const std::string& key);
// The application going to the background (true) or back.
ScriptAction appPauseOf(bool paused);
// A menu key by its script name ("enter", "pad_a", ...).
ScriptAction keyOf(std::string_view key);
// The drawable the menu keys move across from now on (a window resized).
ScriptAction drawableOf(glm::ivec2 size);

// The text of a device date as the script's "date" takes it.
std::string dateText(int year, int month, int day, int hour, int minute, int second);

}  // namespace vt
