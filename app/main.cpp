#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/headless_main.h"
#include "app/replay_run.h"
#if VT_HAVE_DESKTOP
#include "app/window_module.h"
#endif
#include "core/save_tool.h"

int main(int argc, char** argv) {
  // `vroomtrail save ...` is the save-file tool, not the game.
  if (argc >= 2 && std::string(argv[1]) == "save") {
    const std::vector<std::string> args(argv + 2, argv + argc);
    return vt::runSaveTool(args, std::cout, std::cerr);
  }
  if (argc >= 2 && std::string(argv[1]) == "replay") {
    const std::vector<std::string> args(argv + 2, argv + argc);
    return vt::showReplay(args, std::cout, std::cerr);
  }
  vt::CommandLine options;
  if (auto status = vt::parseCommandLine(argc, argv, options)) return *status;
  // Headless runs repeat unless told otherwise; a player gets a new road each time.
  if (!options.seedGiven) options.seed = options.headless ? 1 : std::random_device{}();
  if (options.headless) return vt::runHeadless(options);
#if VT_HAVE_DESKTOP
  return vt::runWindow(options);
#else
  std::cerr << "vroomtrail: this build has no window; run it with --headless\n";
  return 2;
#endif
}
