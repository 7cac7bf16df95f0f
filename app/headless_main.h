#pragma once

namespace vt {

struct CommandLine;

// Runs the game headless as the command line says; returns the exit status
// (2 for a script, scene or file error, with one line on standard error).
int runHeadless(const CommandLine& options);

}  // namespace vt
