#pragma once

#include "app/command_line.h"

namespace vt {

// How the window's loop plays, beside what the command line gives the game.
struct DesktopOptions {
  // The run is a replay: the watcher's keys, gamepad, mouse and touch go to
  // the replay controls alone (pause, speed, camera view, leave), the bar
  // shows, and the ride is the script's frame for frame at any speed.
  bool replayControls = false;
  double replaySpeed = 1.0;  // the speed it starts at
};

inline DesktopOptions desktopOptionsFrom(const CommandLine& options) {
  DesktopOptions d;
  d.replayControls = !options.replay.empty() || (options.replayControls && !options.script.empty());
  d.replaySpeed = options.replaySpeed;
  return d;
}

}  // namespace vt
