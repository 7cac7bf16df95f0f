/*
 * Finds the window module relative to the running executable, opens it with dlopen, looks up its
 * entry point by name and returns that function's exit status. A module that won't open, or one
 * without the entry point, gives a message on stderr and status 2.
 */
#include "app/window_module.h"

#include <dlfcn.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

namespace vt {
namespace {

constexpr const char* kModuleName = "vroomtrail-window.so";

std::filesystem::path windowModulePath() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  // Without a slash in the name, dlopen searches the system's library paths instead.
  if (ec) return kModuleName;
  const std::filesystem::path here = exe.parent_path() / kModuleName;
  if (std::filesystem::exists(here, ec)) return here;
  return (exe.parent_path() / VT_WINDOW_FROM_BINARY / kModuleName).lexically_normal();
}

}  // namespace

int runWindow(const CommandLine& options) {
  const std::filesystem::path path = windowModulePath();
  // Kept loaded to the end: the window's objects live until the process exits.
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) {
    std::cerr << "vroomtrail: cannot open a window: " << dlerror() << "\n"
              << "vroomtrail: --headless runs without one\n";
    return 2;
  }
  using Entry = int (*)(const CommandLine&);
  // dlsym checks no types, so Entry has to match the header's declaration by hand.
  auto run = reinterpret_cast<Entry>(dlsym(module, "vroomtrailRunWindow"));
  if (!run) {
    std::cerr << "vroomtrail: " << path.string() << " is not the game's window module\n";
    return 2;
  }
  return run(options);
}

}  // namespace vt
