/*
 * Runs a private Xvfb as a child process and points DISPLAY at it. Starting it forks and execs the
 * server, then blocks on a pipe until the server reports its display number, so a caller can open
 * windows as soon as an empty error string comes back. The child's process id and log path are
 * kept for the destructor, which ends the server, reaps it and deletes the log.
 */
#include "xvfb_server.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <vector>

namespace vt::desktop_test {
namespace {

std::string findOnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "/usr/bin:/bin");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    const std::string candidate = dir + "/" + program;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

}  // namespace

std::string XvfbServer::start(int width, int height) {
  const std::string xvfb = findOnPath("Xvfb");
  if (xvfb.empty()) return "Xvfb is not installed (Debian package xvfb; scripts/deps installs it)";

  int fds[2];
  if (pipe(fds) != 0) return "pipe failed";
  // -displayfd makes Xvfb take the first free display number and write it to
  // the pipe once it accepts connections.
  const std::string fd = std::to_string(fds[1]);
  const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  std::vector<std::string> args = {xvfb, "-displayfd", fd, "-screen", "0", screen, "-nolisten", "tcp", "-noreset"};
  // These pointers reach into the strings of args, so args must stay unchanged until the exec;
  // execv needs the closing null.
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  log_ = (std::filesystem::temp_directory_path() / ("xvfb-" + std::to_string(getpid()) + ".log")).string();
  const pid_t parent = getpid();
  pid_ = fork();
  if (pid_ == 0) {
    // Only async-signal-safe calls between fork and exec. The server dies
    // with the test even when the test is killed or crashes.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    // If the parent died before prctl took effect, no death signal would come; a changed parent id
    // reveals that.
    if (getppid() != parent) _exit(127);
    close(fds[0]);
    const int err = open(log_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int null = open("/dev/null", O_WRONLY);
    if (err >= 0) dup2(err, 2);
    if (null >= 0) dup2(null, 1);
    execv(xvfb.c_str(), argv.data());
    _exit(127);
  }
  // With the parent's write end closed, a server that exits early gives end of file at once
  // instead of a full poll timeout.
  close(fds[1]);
  if (pid_ < 0) {
    close(fds[0]);
    return "could not start " + xvfb;
  }

  std::string number;
  pollfd p{fds[0], POLLIN, 0};
  // The number may arrive in pieces, so only a newline completes it; the 15 seconds apply to each
  // wait, not to the whole loop.
  while (number.find('\n') == std::string::npos && poll(&p, 1, 15000) > 0) {
    char buf[16];
    const ssize_t n = read(fds[0], buf, sizeof buf);
    if (n <= 0) break;
    number.append(buf, static_cast<size_t>(n));
  }
  close(fds[0]);
  if (number.find('\n') == std::string::npos) return "Xvfb did not come up; see " + log_;
  number.resize(number.find('\n'));
  display_ = ':' + number;
  setenv("DISPLAY", display_.c_str(), 1);
  return {};
}

XvfbServer::~XvfbServer() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  int status = 0;
  waitpid(pid_, &status, 0);
  std::error_code ec;
  std::filesystem::remove(log_, ec);
}

}  // namespace vt::desktop_test
