#include "platform/desktop/helper_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

extern char** environ;

namespace vt {

namespace {

using Clock = std::chrono::steady_clock;

// How often a wait looks at the program and the stop flag.
constexpr std::chrono::milliseconds kSlice{20};

struct Spawned {
  pid_t pid = -1;
  int output = -1;  // read end of its standard output, or -1
  std::string error;
};

Spawned spawn(const std::vector<std::string>& argv, bool captureOutput) {
  Spawned out;
  int pipeEnds[2] = {-1, -1};
  if (captureOutput && pipe2(pipeEnds, O_CLOEXEC) != 0) {
    out.error = std::string("cannot make a pipe: ") + std::strerror(errno);
    return out;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  if (captureOutput) posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  // A tool asked for an answer keeps its complaints to itself; one that only
  // acts (an opener) says them where the game's own go.
  if (captureOutput) posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // A group of its own: a time limit can end a shell and everything it started.
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attributes, 0);
  std::vector<std::string> args = argv;
  std::vector<char*> pointers;
  for (std::string& a : args) pointers.push_back(a.data());
  pointers.push_back(nullptr);
  const int failure = posix_spawnp(&out.pid, args.at(0).c_str(), &actions, &attributes, pointers.data(), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  if (captureOutput) ::close(pipeEnds[1]);
  if (failure != 0) {
    if (captureOutput) ::close(pipeEnds[0]);
    out.pid = -1;
    out.error = std::strerror(failure);
    return out;
  }
  out.output = captureOutput ? pipeEnds[0] : -1;
  return out;
}

// Reads what is there without waiting; false once the pipe is closed.
bool drain(int fd, std::string& into, std::size_t limit) {
  char buffer[512];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n > 0) {
      // Past the limit the bytes are read and dropped, so the program never stalls on a full pipe.
      if (into.size() < limit) into.append(buffer, std::min(static_cast<std::size_t>(n), limit - into.size()));
      continue;
    }
    if (n == 0) return false;
    if (errno == EINTR) continue;
    return errno == EAGAIN || errno == EWOULDBLOCK;
  }
}

}  // namespace

HelperRun runHelper(const std::vector<std::string>& argv, const HelperLimits& limits) {
  HelperRun run;
  if (argv.empty()) {
    run.error = "no program";
    return run;
  }
  Spawned child = spawn(argv, limits.output > 0);
  if (child.pid < 0) {
    run.error = std::move(child.error);
    return run;
  }
  if (child.output >= 0) ::fcntl(child.output, F_SETFL, O_NONBLOCK);
  const Clock::time_point deadline = Clock::now() + limits.time;
  bool reading = child.output >= 0;
  int status = 0;
  bool exited = false;
  for (;;) {
    const pid_t r = ::waitpid(child.pid, &status, WNOHANG);
    if (r == child.pid || (r < 0 && errno != EINTR)) exited = true;
    if (reading) reading = drain(child.output, run.output, limits.output);
    // Once it has ended, what it left in the pipe is taken above; a
    // background process it started may hold the pipe open, so no more.
    if (exited) break;
    if (limits.stop && limits.stop->load()) {
      run.end = HelperRun::End::Abandoned;
      if (child.output >= 0) ::close(child.output);
      return run;
    }
    const Clock::time_point now = Clock::now();
    if (now >= deadline) {
      ::kill(limits.killGroup ? -child.pid : child.pid, SIGKILL);
      while (::waitpid(child.pid, &status, 0) < 0 && errno == EINTR) {
      }
      if (child.output >= 0) ::close(child.output);
      run.end = HelperRun::End::TimedOut;
      return run;
    }
    const auto wait = std::min<Clock::duration>(kSlice, deadline - now);
    const int ms = static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(wait).count());
    if (reading) {
      pollfd p{child.output, POLLIN, 0};
      ::poll(&p, 1, ms);
    } else {
      ::usleep(static_cast<useconds_t>(ms) * 1000);
    }
  }
  if (child.output >= 0) ::close(child.output);
  if (WIFEXITED(status)) {
    run.end = HelperRun::End::Exited;
    run.exitStatus = WEXITSTATUS(status);
  } else {
    run.end = HelperRun::End::Killed;
  }
  return run;
}

std::string describe(const HelperRun& run, std::chrono::milliseconds limit) {
  switch (run.end) {
    case HelperRun::End::Exited: return "exited with status " + std::to_string(run.exitStatus);
    case HelperRun::End::Killed: return "was ended by a signal";
    case HelperRun::End::TimedOut: {
      const auto tenths = limit.count() / 100;
      return "gave no answer within " + std::to_string(tenths / 10) +
             (tenths % 10 ? "." + std::to_string(tenths % 10) : "") + " s and was stopped";
    }
    case HelperRun::End::Abandoned: return "was left running";
    case HelperRun::End::NotStarted: return "could not run: " + run.error;
  }
  return {};
}

}  // namespace vt
