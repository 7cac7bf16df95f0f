#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

namespace vt {

// What became of an outside program the game ran.
struct HelperRun {
  enum class End {
    Exited,      // it ended by itself; `exitStatus` holds its status
    Killed,      // a signal ended it
    TimedOut,    // still running at the time limit: it was killed
    Abandoned,   // the caller stopped waiting; it runs on alone
    NotStarted,  // it could not be run; `error` says why
  };
  End end = End::NotStarted;
  int exitStatus = 0;
  std::string output;  // its standard output, when asked for, cut at the output limit
  std::string error;
};

struct HelperLimits {
  std::chrono::milliseconds time{2000};
  // Standard output kept, in bytes (its error output then goes to
  // /dev/null); 0 sends both where the game's own go.
  std::size_t output = 0;
  // At the time limit: true kills the program's whole process group (a shell
  // and whatever it started); false only the program, so that what it
  // handed its work to (a browser) lives on.
  bool killGroup = true;
  // Set by another thread to stop waiting at once; the program is left running.
  const std::atomic<bool>* stop = nullptr;
};

// Runs `argv` (argv[0] looked up on PATH) with an argument vector, never
// through a shell, its standard input on /dev/null, in a process
// group of its own, and waits for it at most `limits.time`. It blocks for up
// to that long, so the frame loop never calls it: it is for worker threads.
HelperRun runHelper(const std::vector<std::string>& argv, const HelperLimits& limits);

// A short description for the log: "exited with status 1", "gave no answer
// within 2 s"...
std::string describe(const HelperRun& run, std::chrono::milliseconds limit);

}  // namespace vt
