#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace vt {

struct CommandLine {
  bool headless = false;
  std::filesystem::path dataDir;  // empty: the default for the backend
  uint64_t seed = 0;
  bool seedGiven = false;
  std::string scene;
  long frames = 120;
  float dt = 1.0f / 60.0f;
  std::filesystem::path script;
  std::filesystem::path dump;
  bool autopilot = false;
  bool stats = false;
  bool debug = false;  // window: the main menu's developer keys F1 and F2
  int vehicle = 0;     // starting straight in the ride: the garage's choice
  int background = 0;
  std::filesystem::path contentDir;
  int windowWidth = 1280;  // window: its size in screen coordinates
  int windowHeight = 720;
  std::string gameType;              // "moto" or "car": overrides the content's typeGame; empty keeps it
  std::filesystem::path screenshot;  // window: save the frame as PNG after --frames frames, then quit
  bool framesGiven = false;          // empty: the content the build was made with
  std::string language;              // the device's language; empty: from the environment
  std::string connectivityUrl;       // empty: the one in the settings
  // Headless: the device's facts and whether the probe finds the network.
  std::string date;     // "YYYY-MM-DD[THH:MM:SS]"; empty: the default day
  std::string utcDate;  // "YYYY-MM-DD", the ride of the day's; empty: the day of `date`
  int sdkLevel = -1;    // -1: the default
  std::string deviceId;
  bool online = false;
  std::optional<float> renderScale;  // window: fixed by hand; empty: the setting, else automatic
  // Window: the script plays as a replay the watcher can pause, speed up or
  // slow down, see from another camera view and leave.
  bool replayControls = false;
  double replaySpeed = 1.0;      // game frames per real one it starts at: 0.25, 0.5, 1, 2 or 4
  std::filesystem::path record;  // write the run's recording here at exit
  std::filesystem::path replay;  // play this recording instead of a run of the options
};

// Parses the game's options. Returns an exit status when the program should
// stop at once (help printed: 0; a bad option: 2), or nothing to go on.
std::optional<int> parseCommandLine(int argc, char** argv, CommandLine& out);

}  // namespace vt
