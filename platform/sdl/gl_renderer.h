#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "platform/render/render_list.h"
#include "platform/render/render_scale.h"
#include "platform/sdl/font_files.h"

namespace vt {

struct RenderStats {
  int drawCalls = 0;
  std::int64_t triangles = 0;
  double cpuMilliseconds = 0;  // time spent inside render(); the GPU may still be busy after it
  int meshInstances = 0;
  int particles = 0;
  int uiElements = 0;
};

// A forward renderer for RenderLists on OpenGL ES 3.0: sky, lit and fogged
// meshes drawn instanced (one draw call per mesh kind and pass, however many
// instances), billboard particles, then the UI, its text in `fonts`.
// Construct it with the window's context current; throws std::runtime_error
// when a shader fails.
class GlRenderer final : public TextureRegistry {
 public:
  // `gpuName` names the GPU where GL_RENDERER hides it (a browser's WebGL
  // says "WebKit WebGL"); empty: GL_RENDERER's own.
  explicit GlRenderer(FontFiles fonts, std::string gpuName = {});
  ~GlRenderer() override;
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  void render(const RenderList& list, glm::ivec2 drawableSize);
  const RenderStats& stats() const;
  // The frame rendered last has been shown (after the swap): its time from
  // the start of render() to now guides the render scale.
  void presented();

  // The scene's share of the window's size: adapts by itself on a software
  // renderer, stays at 1 on a GPU; fix() sets it by hand.
  RenderScale& renderScale();
  const RenderScale& renderScale() const;
  int samples() const;  // multisampling of the scene; none on a software renderer

  // Draws `list` into a picture of its own, leaving the window's buffers and
  // the frame's figures as they were.
  RgbaImage renderPicture(const RenderList& list, glm::ivec2 size);

  // The frame just rendered, read back before the window swaps (after a
  // swap the back buffer is undefined). Rows top to bottom, alpha opaque.
  RgbaImage readFrame() const;
  bool saveScreenshotPng(const std::string& path) const;

  TextureId registerTexture(const RgbaImage& image) override;
  void updateTexture(TextureId id, const RgbaImage& image) override;
  void releaseTexture(TextureId id) override;

  // The font file the UI text uses; empty when none was found and text is not drawn.
  const std::string& fontPath() const;
  // The GL_RENDERER string, for the log.
  std::string gpuName() const;

 private:
  static RgbaImage readPixels(glm::ivec2 size);  // of the bound read framebuffer
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace vt
