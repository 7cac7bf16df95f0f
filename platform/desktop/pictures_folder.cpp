#include "platform/desktop/pictures_folder.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>

extern char** environ;

namespace vt {

namespace {

// The first line the program writes, run with an argument vector (never a
// shell); empty when it cannot run or fails.
std::string firstLineOf(const std::string& program, const std::string& argument) {
  int pipeEnds[2];
  if (pipe2(pipeEnds, O_CLOEXEC) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::string name = program, arg = argument;
  char* argv[] = {name.data(), arg.data(), nullptr};
  pid_t pid = 0;
  const bool started = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  close(pipeEnds[1]);
  std::string out;
  if (started) {
    char buffer[512];
    ssize_t n = 0;
    while (out.size() < 8192 && (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0)
      out.append(buffer, static_cast<size_t>(n));
  }
  close(pipeEnds[0]);
  if (!started) return {};
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
  return out.substr(0, out.find('\n'));
}

}  // namespace

std::filesystem::path userPicturesFolder(const std::string& program) {
  const char* home = std::getenv("HOME");
  const std::filesystem::path homeFolder = home && *home ? std::filesystem::path(home) : std::filesystem::path();
  const std::filesystem::path answer = firstLineOf(program, "PICTURES");
  auto same = [](const std::filesystem::path& a, const std::filesystem::path& b) {
    return (a / "").lexically_normal() == (b / "").lexically_normal();
  };
  if (answer.is_absolute() && !same(answer, homeFolder)) return answer;
  if (homeFolder.empty()) return {};
  return homeFolder / "Pictures";
}

}  // namespace vt
