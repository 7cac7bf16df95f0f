#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/sdl/input_event.h"

namespace vt {

struct WindowConfig {
  std::string title = "Vroomtrail";
  int width = 1280;  // window size in screen coordinates (not pixels on high-DPI screens)
  int height = 720;
  bool fullscreen = false;
  bool vsync = true;
  // The window's own buffer is single-sampled: the renderer antialiases the
  // scene in a buffer of its own where that pays (a GPU). A multisampled
  // window would cost a software renderer 0.2 s to make and every frame.
  int msaaSamples = 0;  // falls back to none when the driver refuses
};

// The desktop window with its OpenGL ES 3.0 context, and the input devices
// that come with it (keyboard, mouse, touch, gamepad, accelerometer).
// Throws std::runtime_error when no window or context can be made.
class SdlWindow {
 public:
  explicit SdlWindow(const WindowConfig& config = {});
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Everything that happened since the last call. F11 toggles fullscreen here
  // and is not passed on.
  std::vector<InputEvent> pollEvents();

  // Shows the frame just drawn. The back buffer's content is undefined afterwards.
  void swap();

  glm::ivec2 windowSize() const;    // screen coordinates; what mouse positions are relative to
  glm::ivec2 drawableSize() const;  // pixels; what the renderer draws into
  bool fullscreen() const;
  void setFullscreen(bool on);

  // The first gamepad's left stick, -1..1 with a small dead zone; 0 without a gamepad.
  float gamepadLeftStickX() const;

  // The device's accelerometer in g, with gravity pointing down through the
  // screen's back: a device lying flat, face up, reads (0, 0, -1). Empty when
  // there is no accelerometer.
  std::optional<glm::vec3> accelerometer() const;

  // A line on the driver and context, for the log.
  std::string describeContext() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace vt
