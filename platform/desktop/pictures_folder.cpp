/*
 * Finds the folder for pictures by asking an outside tool, with the Pictures folder under HOME as
 * the fallback. userPicturesFolder runs the tool through runHelper, answerOf reduces its output to
 * one path or a stated problem, and the caller then weighs that path against the home folder. The
 * call blocks while the tool runs.
 */
#include "platform/desktop/pictures_folder.h"

#include <algorithm>
#include <cstdlib>

#include "platform/desktop/helper_process.h"

namespace vt {

namespace {

constexpr std::size_t kAnswerLimit = 8192;  // bytes; far more than any path

// The one absolute path the tool answered, or why there is none.
std::string answerOf(const HelperRun& run, std::chrono::milliseconds limit, std::string* problem) {
  if (run.end != HelperRun::End::Exited || run.exitStatus != 0) {
    *problem = describe(run, limit);
    return {};
  }
  const std::size_t end = run.output.find('\n');
  // With no newline in a full buffer the path may have been cut short, so it is refused. A shorter
  // answer without a newline is taken whole.
  if (end == std::string::npos && run.output.size() >= kAnswerLimit) {
    *problem = "answered more than " + std::to_string(kAnswerLimit) + " bytes on one line";
    return {};
  }
  std::string line = run.output.substr(0, end);
  if (line.find('\0') != std::string::npos) {
    *problem = "answered a path with a NUL byte in it";
    return {};
  }
  if (std::any_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) < ' ' || c == 0x7f; })) {
    *problem = "answered a path with a control character in it";
    return {};
  }
  // An empty answer ends here too, as an empty path is not absolute.
  if (!std::filesystem::path(line).is_absolute()) {
    *problem = "answered no absolute path";
    return {};
  }
  return line;
}

}  // namespace

PicturesFolder userPicturesFolder(const std::string& program, std::chrono::milliseconds limit) {
  const char* home = std::getenv("HOME");
  const std::filesystem::path homeFolder = home && *home ? std::filesystem::path(home) : std::filesystem::path();
  HelperLimits limits;
  limits.time = limit;
  limits.output = kAnswerLimit;
  std::string problem;
  const std::filesystem::path answer = answerOf(runHelper({program, "PICTURES"}, limits), limit, &problem);
  // Appending "" makes "/home/u" and "/home/u/" compare equal. The comparison is of text only;
  // links are not resolved.
  auto same = [](const std::filesystem::path& a, const std::filesystem::path& b) {
    return (a / "").lexically_normal() == (b / "").lexically_normal();
  };
  if (!answer.empty() && !same(answer, homeFolder)) return {answer, {}};
  PicturesFolder out;
  if (!homeFolder.empty()) out.path = homeFolder / "Pictures";
  // An answer equal to the home folder leaves `problem` empty, so that fallback carries no note.
  if (!problem.empty()) {
    out.note = program + " " + problem + "; " +
               (out.path.empty() ? "no home folder either" : "using " + out.path.string() + " instead");
  }
  return out;
}

}  // namespace vt
