#pragma once

#include <chrono>
#include <filesystem>
#include <string>

namespace vt {

// The user's pictures folder, and why the desktop's answer was not taken
// when it was not (empty when it was, or when none is configured).
struct PicturesFolder {
  std::filesystem::path path;
  std::string note;
};

// What `xdg-user-dir PICTURES` answers, else ~/Pictures. The tool answers the
// home folder itself when no pictures folder is configured, which counts as
// none. An answer that is not one absolute path of plain characters (a NUL
// or a control character in it, a relative path), a failing tool or one
// that does not answer within `limit` (it runs the user's settings as shell)
// gives ~/Pictures with a note. Empty when there is no home either. The tool
// may take up to `limit`, so this runs off the frame loop. `program` is
// looked up on PATH; tests give one of their own.
PicturesFolder userPicturesFolder(const std::string& program = "xdg-user-dir",
                                  std::chrono::milliseconds limit = std::chrono::seconds(2));

}  // namespace vt
