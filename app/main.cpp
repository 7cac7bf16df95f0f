#include <cstdlib>
#include <iostream>
#include <random>

#include "app/command_line.h"
#include "app/headless_main.h"

int main(int argc, char** argv) {
  vt::CommandLine options;
  if (auto status = vt::parseCommandLine(argc, argv, options)) return *status;
  if (!options.seedGiven && !options.headless) options.seed = std::random_device{}();
  if (!options.seedGiven && options.headless) options.seed = 1;
  return vt::runHeadless(options);
}
