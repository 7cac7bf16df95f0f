#pragma once

#include <GLES3/gl3.h>
#include <glm/vec2.hpp>

namespace vt {

// Where the scene is drawn when not straight into the window: a multisampled
// buffer (antialiasing on a GPU), a smaller buffer scaled up to the window
// (a software renderer that cannot fill every pixel at 60 frames a second),
// or both. Needs the window's context current.
class GlSceneTarget {
 public:
  GlSceneTarget() = default;
  GlSceneTarget(const GlSceneTarget&) = delete;
  GlSceneTarget& operator=(const GlSceneTarget&) = delete;
  ~GlSceneTarget();

  // Binds a target of `size` pixels with `samples` per pixel (0: one) to draw into.
  void bind(glm::ivec2 size, int samples);
  // Copies what was drawn onto the window's framebuffer of `window` pixels,
  // scaled to fill it, and leaves that framebuffer bound.
  void present(glm::ivec2 window);

 private:
  void release();

  glm::ivec2 size_{0};
  int samples_ = -1;
  GLuint fbo_ = 0, colour_ = 0, depth_ = 0;
  // The single-sampled copy a multisampled target resolves into first: a
  // resolve must keep the size, and the window's format may differ.
  GLuint resolveFbo_ = 0, resolveColour_ = 0;
};

}  // namespace vt
