/*
 * Keeps an offscreen framebuffer for the scene and copies it to the window. bind() comes before
 * drawing and reallocates only when size or sample count changes; present() follows, resolving
 * multisampled colour before scaling it.
 */
#include "platform/sdl/gl_scene_target.h"

namespace vt {

namespace {

GLuint colourBuffer(glm::ivec2 size, int samples) {
  GLuint rb = 0;
  glGenRenderbuffers(1, &rb);
  glBindRenderbuffer(GL_RENDERBUFFER, rb);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, size.x, size.y);
  return rb;
}

}  // namespace

GlSceneTarget::~GlSceneTarget() { release(); }

void GlSceneTarget::release() {
  // GL ignores the name 0 here, so this also works before the first bind() and when no resolve
  // buffers exist.
  glDeleteFramebuffers(1, &fbo_);
  glDeleteFramebuffers(1, &resolveFbo_);
  glDeleteRenderbuffers(1, &colour_);
  glDeleteRenderbuffers(1, &depth_);
  glDeleteRenderbuffers(1, &resolveColour_);
  fbo_ = resolveFbo_ = colour_ = depth_ = resolveColour_ = 0;
}

void GlSceneTarget::bind(glm::ivec2 size, int samples) {
  // samples_ starts at -1, so a first call with 0 samples still allocates.
  if (size != size_ || samples != samples_) {
    release();
    size_ = size;
    samples_ = samples;
    colour_ = colourBuffer(size, samples);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, size.x, size.y);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (samples > 0) {
      resolveColour_ = colourBuffer(size, 0);
      glGenFramebuffers(1, &resolveFbo_);
      glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColour_);
    }
  }
  // Needed on both paths: a reused target is not bound yet, and building a multisampled one leaves
  // resolveFbo_ bound.
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
}

void GlSceneTarget::present(glm::ivec2 window) {
  GLuint from = fbo_;
  if (samples_ > 0) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
    glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    from = resolveFbo_;
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // A 960x540 scene in a 1920x1080 window is doubled with linear filtering; equal sizes copy pixel
  // for pixel.
  glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, window.x, window.y, GL_COLOR_BUFFER_BIT,
                    size_ == window ? GL_NEAREST : GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace vt
