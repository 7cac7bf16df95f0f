#pragma once

#include <filesystem>
#include <string>

namespace vt {

// The user's pictures folder: what `xdg-user-dir PICTURES` answers, else
// ~/Pictures. The tool answers the home folder itself when no pictures folder
// is configured, which counts as none. Empty when there is no home either.
// `program` is looked up on PATH; tests give one of their own.
std::filesystem::path userPicturesFolder(const std::string& program = "xdg-user-dir");

}  // namespace vt
