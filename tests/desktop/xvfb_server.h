#pragma once

#include <string>

#include <sys/types.h>

namespace vt::desktop_test {

// A private X server for one test program: started on a display number it
// picks itself (so parallel test programs never collide), exported through
// DISPLAY, killed on destruction.
class XvfbServer {
 public:
  XvfbServer() = default;
  ~XvfbServer();
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;

  // Empty on success, else why it failed.
  std::string start(int width, int height);
  const std::string& display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
  std::string log_;
};

}  // namespace vt::desktop_test
