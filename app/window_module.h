#pragma once

namespace vt {

struct CommandLine;

// Plays in a window through the window module (vroomtrail-window.so, beside
// the binary in a build, in lib/games/vroomtrail when installed), loaded only now,
// so a headless run never loads the window's libraries. Returns the exit
// status; 2, with one line, when the module or its libraries cannot be loaded.
int runWindow(const CommandLine& options);

}  // namespace vt

// The module's entry point: what runWindow calls, by this name.
extern "C" int vroomtrailRunWindow(const vt::CommandLine& options);
