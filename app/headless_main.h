#pragma once

namespace vt {

struct CommandLine;
struct Content;
struct HeadlessServices;

// Runs the game headless as the command line says; returns the exit status
// (2 for a script, scene or file error, with one line on standard error).
int runHeadless(const CommandLine& options);

// The content's ad timings, and the device facts and online answer the command
// line gives, for the headless services (a window's scripted run uses them too).
void applyRunSettings(const CommandLine& options, const Content& content, const HeadlessServices& services);

}  // namespace vt
