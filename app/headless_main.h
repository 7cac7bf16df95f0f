#pragma once

namespace vt {

struct CommandLine;
struct HeadlessServices;

// Runs the game headless as the command line says; returns the exit status
// (2 for a script, scene or file error, with one line on standard error).
int runHeadless(const CommandLine& options);

// The device facts and the online answer the command line gives the headless
// services (a window's scripted run uses them too).
void applyDeviceOptions(const CommandLine& options, const HeadlessServices& services);

}  // namespace vt
