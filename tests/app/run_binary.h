#pragma once

#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <string>

namespace vt::test {

struct RunResult {
  int status = -1;
  std::string output;  // standard output and error together
};

// Runs the game's binary with `args` (already quoted for the shell), with
// `environment` ("NAME=value ...") set for it alone.
inline RunResult runVroomtrail(const std::string& args, const std::string& environment = "") {
  RunResult r;
  const std::string command =
      (environment.empty() ? "" : "env " + environment + " ") + std::string(VT_BINARY) + " " + args + " 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return r;
  std::array<char, 4096> buffer{};
  size_t n;
  while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) r.output.append(buffer.data(), n);
  const int raw = ::pclose(pipe);
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return r;
}

}  // namespace vt::test
