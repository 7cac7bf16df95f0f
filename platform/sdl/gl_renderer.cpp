#include "platform/sdl/gl_renderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <limits>
#include <numeric>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/sdl/gl_program.h"
#include "platform/sdl/gl_scene_target.h"
#include "platform/sdl/gl_shaders.h"
#include "platform/sdl/png_file.h"
#include "platform/sdl/text_cache.h"
#include "platform/sdl/unit_meshes.h"

namespace vt {
namespace {

// Per-instance data as the mesh shader reads it (locations 2..7).
struct GpuInstance {
  glm::vec4 model[4];
  glm::vec4 colour;
  float emissive;
  float pad[3];
};
static_assert(sizeof(GpuInstance) == 96);

struct GpuParticle {
  glm::vec4 positionSize;
  glm::vec4 colour;
  glm::vec4 ageLook;  // age 0..1, look, sheet frames, sheet cycles
};
static_assert(sizeof(GpuParticle) == 48);

struct UiVertex {
  glm::vec2 pixel;
  glm::vec2 uv;
  glm::vec4 colour;
  glm::vec2 local;
  float radialFill;  // 1 or more draws the whole rect
  float pad;
};
static_assert(sizeof(UiVertex) == 48);

struct GpuMesh {
  GLuint vao = 0, vertices = 0, indices = 0;
  GLsizei indexCount = 0;
};

struct UiBatch {
  GLuint texture;
  bool radial;  // a radial fill short of whole, drawn by the radial program
  GLint first;
  GLsizei count;
};

const void* byteOffset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

// A stream buffer that grows to the largest frame seen and is orphaned before
// each refill, so the driver never waits for the GPU to finish with last
// frame's copy.
struct StreamBuffer {
  GLuint name = 0;
  std::size_t capacity = 0;

  void upload(GLenum target, const void* data, std::size_t bytes) {
    glBindBuffer(target, name);
    capacity = std::max({capacity, bytes, std::size_t{4096}});
    glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    if (bytes > 0) glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
  }
};

void uploadPixels(GLuint name, const RgbaImage& image, GLint filter = GL_LINEAR) {
  glBindTexture(GL_TEXTURE_2D, name);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const bool valid = image.width > 0 && image.height > 0 &&
                     image.pixels.size() >= static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4;
  const std::uint8_t white[4] = {255, 255, 255, 255};
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, valid ? image.width : 1, valid ? image.height : 1, 0, GL_RGBA,
               GL_UNSIGNED_BYTE, valid ? image.pixels.data() : white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// The uniforms of shaders::kFog, on the program in use.
void setFog(GlProgram& program, const Environment& env) {
  glUniform3fv(program.uniform("uFogColour"), 1, glm::value_ptr(env.fogColour));
  glUniform2f(program.uniform("uFogRange"), env.fogStart, env.fogEnd);
}

TextWrapAlign wrapAlign(TextAlign a) {
  switch (a) {
    case TextAlign::UpperLeft:
    case TextAlign::MiddleLeft:
    case TextAlign::LowerLeft: return TextWrapAlign::Left;
    case TextAlign::UpperRight:
    case TextAlign::MiddleRight:
    case TextAlign::LowerRight: return TextWrapAlign::Right;
    default: return TextWrapAlign::Centre;
  }
}

// 0 top / left, 0.5 middle / centre, 1 bottom / right.
glm::vec2 alignFactors(TextAlign a) {
  const int i = static_cast<int>(a);
  return {static_cast<float>(i % 3) * 0.5f, static_cast<float>(i / 3) * 0.5f};
}

// A few pixels' worth of everything a frame can draw: an opaque and a
// transparent mesh, each particle look, plain and radial images in a plain
// and a filtered texture. `lights` point lights.
RenderList warmUpList(size_t lights, TextureId filtered) {
  RenderList list;
  list.meshes.push_back({MeshKind::Box, glm::translate(glm::mat4(1.0f), {0, 0, 5}), glm::vec4(1.0f), 0.0f});
  list.meshes.push_back({MeshKind::Quad, glm::translate(glm::mat4(1.0f), {0, 0, 4}), glm::vec4(1, 1, 1, 0.5f), 0.0f});
  for (const ParticleLook look : {ParticleLook::Puff, ParticleLook::CoinSpin, ParticleLook::Sparkle}) {
    Particle p;
    p.position = {0, 0, 3};
    p.look = look;
    list.particles.push_back(p);
  }
  for (size_t i = 0; i < lights; ++i) list.lights.push_back({{0, 0, 4}, glm::vec3(1.0f), 10.0f, 1.0f});
  for (const TextureId texture : {TextureId{0}, filtered}) {
    for (const float fill : {1.0f, 0.5f}) {
      UiImage image;
      image.rect = {0, 0, 640, 360};
      image.texture = texture;
      image.fillAmount = fill;
      image.fillMethod = FillMethod::Radial360;
      list.ui.push_back(image);
    }
  }
  return list;
}

}  // namespace

struct GlRenderer::Impl {
  GlProgram meshProgram{// any number of lights
                        {shaders::kMeshVertex},
                        {shaders::kFragmentPrelude, shaders::kFog, shaders::kMeshFragment},
                        "mesh"};
  // The mesh program for each of the few light counts a scene mostly has,
  // made when first drawn with.
  std::array<std::unique_ptr<GlProgram>, shaders::kFixedLightCounts> meshProgramByLights;
  // The silhouettes' depth pass: the meshes' vertices, no shading.
  GlProgram depthProgram{{shaders::kMeshVertex}, {shaders::kFragmentPrelude, shaders::kDepthOnlyFragment}, "depth"};
  GlProgram skyProgram{{shaders::kSkyVertex}, {shaders::kSkyFragment}, "sky"};
  // A program per particle look (ParticleLook's order).
  std::array<GlProgram, shaders::kParticleLookCount> particleProgramByLook{particleProgram(0), particleProgram(1),
                                                                           particleProgram(2)};
  GlProgram uiProgram{{shaders::kUiVertex}, {shaders::kUiFragment}, "ui"};
  GlProgram uiRadialProgram{{shaders::kUiVertex}, {shaders::kUiRadialFragment}, "ui radial"};

  std::array<GpuMesh, kMeshKindCount> meshes{};
  StreamBuffer instanceBuffer, particleBuffer, uiBuffer;
  GLuint skyVao = 0, particleVao = 0, particleCorners = 0, uiVao = 0;

  std::unordered_map<TextureId, GLuint> textures;  // GL names; 0 is the white texture
  TextureId nextTexture = 1;

  TextCache text;
  RenderStats stats;
  glm::ivec2 frameSize{0};

  // A software renderer fills pixels on the CPU: no multisampling there (4x
  // costs it half again), and a scene drawn smaller when frames run long.
  std::string gpu;
  bool software = false;
  int samples = 0;
  RenderScale scale;
  GlSceneTarget sceneTarget;
  GlSceneTarget pictureTarget;  // pictures never touch the window's buffers
  std::chrono::steady_clock::time_point renderStart;

  static GlProgram particleProgram(int look) {
    return GlProgram(
        {shaders::kParticleVertex},
        {shaders::kFragmentPrelude, shaders::kParticleLook[look], shaders::kFog, shaders::kParticleFragment},
        "particle look " + std::to_string(look));
  }

  static std::string rendererName() {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name ? name : "unknown";
  }
  static int maxSamples(int wanted) {
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    return std::min(wanted, static_cast<int>(most));
  }

  // Scratch kept across frames so a steady scene stops allocating.
  std::vector<GpuInstance> instances;
  std::vector<std::uint32_t> order;
  size_t silhouettesFrom = 0;    // where the silhouettes start in `order`, after the other transparent meshes
  std::vector<float> distances;  // of each instance to the eye, squared
  std::vector<GpuParticle> particles;
  std::vector<UiVertex> uiVertices;
  std::vector<UiBatch> uiBatches;
  std::vector<std::uint32_t> lightOrder;
  std::array<glm::vec4, shaders::kMaxPointLights> lightPositionRange{};  // camera-relative
  std::array<glm::vec3, shaders::kMaxPointLights> lightColour{};

  Impl(FontFiles fonts, std::string gpuName)
      : text(std::move(fonts)),
        gpu(gpuName.empty() ? rendererName() : std::move(gpuName)),
        software(isSoftwareRenderer(gpu)),
        samples(software ? 0 : maxSamples(4)),
        scale(software) {
    for (int k = 0; k < kMeshKindCount; ++k) buildMesh(static_cast<MeshKind>(k));
    glGenBuffers(1, &instanceBuffer.name);
    glGenBuffers(1, &particleBuffer.name);
    glGenBuffers(1, &uiBuffer.name);
    glGenVertexArrays(1, &skyVao);
    buildParticleVao();
    buildUiVao();
    GLuint white = 0;
    glGenTextures(1, &white);
    // One texel reads the same by either filter; nearest fetches it once.
    uploadPixels(white, {}, GL_NEAREST);
    textures.emplace(0, white);
    glBindVertexArray(0);
    if (software) warmUp();
  }

  // A software renderer compiles a program anew for each blend and depth
  // state and target format it is first drawn with, tens of milliseconds
  // each: a ride's first sparkle or first frame drawn smaller stalled on it.
  // Everything a frame can draw, drawn once into a few pixels of the window
  // and of a scene target (then scaled up, as a smaller scene is), compiles
  // them all before the first frame. The window's next frame draws over all
  // of it.
  void warmUp() {
    GLuint filtered = 0;
    glGenTextures(1, &filtered);
    uploadPixels(filtered, {});
    // An id no registered texture reaches, so the ids handed out stay as they were.
    const TextureId filteredId = std::numeric_limits<TextureId>::max();
    textures.emplace(filteredId, filtered);
    const glm::ivec2 size(16, 16);
    GlSceneTarget target;
    for (const size_t lights : {size_t{0}, size_t{1}, size_t{2}, size_t{shaders::kMaxPointLights}}) {
      const RenderList list = warmUpList(lights, filteredId);
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      drawScene(list, size, size);
      drawUi(list, size);
      target.bind(size, 0);
      drawScene(list, size, size);
      drawUi(list, size);  // a picture's UI
      target.present(size * 2);
      glViewport(0, 0, size.x, size.y);
      drawUi(list, size);
    }
    glBindVertexArray(0);
    glFinish();
    glDeleteTextures(1, &filtered);
    textures.erase(filteredId);
    stats = {};
  }

  ~Impl() {
    for (auto& m : meshes) {
      glDeleteVertexArrays(1, &m.vao);
      glDeleteBuffers(1, &m.vertices);
      glDeleteBuffers(1, &m.indices);
    }
    for (GLuint b : {instanceBuffer.name, particleBuffer.name, uiBuffer.name, particleCorners}) glDeleteBuffers(1, &b);
    for (GLuint a : {skyVao, particleVao, uiVao}) glDeleteVertexArrays(1, &a);
    for (auto& [id, name] : textures) glDeleteTextures(1, &name);
  }

  void buildMesh(MeshKind kind) {
    const MeshData data = buildUnitMesh(kind);
    GpuMesh& m = meshes[static_cast<size_t>(kind)];
    m.indexCount = static_cast<GLsizei>(data.indices.size());
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vertices);
    glGenBuffers(1, &m.indices);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), byteOffset(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), byteOffset(offsetof(MeshVertex, normal)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint16_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    for (GLuint loc = 2; loc <= 7; ++loc) {
      glEnableVertexAttribArray(loc);
      glVertexAttribDivisor(loc, 1);
    }
  }

  void buildParticleVao() {
    const float corners[12] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
    glGenVertexArrays(1, &particleVao);
    glGenBuffers(1, &particleCorners);
    glBindVertexArray(particleVao);
    glBindBuffer(GL_ARRAY_BUFFER, particleCorners);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    for (GLuint loc = 1; loc <= 3; ++loc) {
      glEnableVertexAttribArray(loc);
      glVertexAttribDivisor(loc, 1);
    }
  }

  void buildUiVao() {
    glGenVertexArrays(1, &uiVao);
    glBindVertexArray(uiVao);
    uiBuffer.upload(GL_ARRAY_BUFFER, nullptr, 0);
    const GLsizei stride = sizeof(UiVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, byteOffset(offsetof(UiVertex, pixel)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, byteOffset(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, byteOffset(offsetof(UiVertex, colour)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, byteOffset(offsetof(UiVertex, local)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 1, GL_FLOAT, GL_FALSE, stride, byteOffset(offsetof(UiVertex, radialFill)));
  }

  // --- meshes ---------------------------------------------------------------

  // Clears the bound framebuffer and draws the sky, meshes and particles into
  // `size` pixels of it, with the aspect of `shownSize`.
  void drawScene(const RenderList& list, glm::ivec2 size, glm::ivec2 shownSize) {
    glViewport(0, 0, size.x, size.y);
    const glm::vec3 fog = list.environment.fogColour;
    glClearColor(fog.r, fog.g, fog.b, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    const RenderCamera& cam = list.camera;
    const glm::vec3 forward = cam.rotation * glm::vec3(0, 0, 1);
    const glm::vec3 up = cam.rotation * glm::vec3(0, 1, 0);
    const glm::mat4 view = glm::lookAtLH(glm::vec3(0.0f), forward, up);
    const float aspect = static_cast<float>(shownSize.x) / static_cast<float>(shownSize.y);
    const glm::mat4 projection =
        glm::perspectiveLH_NO(glm::radians(std::clamp(verticalFieldOfView(cam, aspect), 1.0f, 179.0f)), aspect,
                              cam.nearPlane, std::max(cam.farPlane, cam.nearPlane * 2));
    const glm::mat4 viewProjection = projection * view;
    const size_t opaque = prepareMeshes(list);
    const size_t lights = gatherLights(list);  // both mesh passes share the frame's lights
    drawMeshes(list, viewProjection, lights, 0, opaque);
    // The sky after the opaque meshes and behind them by depth: its shading
    // then runs only where nothing covers it.
    drawSky(list, viewProjection);
    handOver();
    drawMeshes(list, viewProjection, lights, opaque, silhouettesFrom);
    if (silhouettesFrom < order.size()) {
      // Their nearest surfaces into the depth buffer first; the colour pass
      // then blends only those, once each pixel.
      drawMeshes(list, viewProjection, lights, silhouettesFrom, order.size(), MeshPass::SilhouetteDepth);
      drawMeshes(list, viewProjection, lights, silhouettesFrom, order.size(), MeshPass::SilhouetteColour);
    }
    drawParticles(list, viewProjection);
  }

  // A software renderer's rasteriser threads start on what has been sent
  // only when it is flushed: flushed after each pass, they fill its pixels
  // while this thread works out the next. A GPU driver sends its work on by
  // itself.
  void handOver() const {
    if (software) glFlush();
  }

  static bool isTransparent(const MeshInstance& m) { return m.colour.a < 0.999f || m.silhouette; }
  // Opaque, transparent, then the silhouettes.
  static int passOf(const MeshInstance& m) { return m.silhouette ? 2 : isTransparent(m) ? 1 : 0; }
  enum class MeshPass : std::uint8_t { Lit, SilhouetteDepth, SilhouetteColour };

  // Sorts and uploads the frame's instances: opaque by kind and near to far
  // (a nearer surface drawn first spares the shading of what it hides), then
  // transparent by kind and far to near. Sorting transparent instances only
  // within their kind keeps one draw call per kind; the road's transparent
  // pieces rarely overlap across kinds. The silhouettes come last, sorted as
  // the transparent ones. Returns how many are opaque.
  size_t prepareMeshes(const RenderList& list) {
    const auto& src = list.meshes;
    const glm::vec3 eye = list.camera.position;
    distances.resize(src.size());
    for (size_t i = 0; i < src.size(); ++i) {
      const glm::vec3 d = glm::vec3(src[i].model[3]) - eye;
      distances[i] = glm::dot(d, d);
    }
    order.resize(src.size());
    std::iota(order.begin(), order.end(), 0u);
    std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
      const MeshInstance& x = src[a];
      const MeshInstance& y = src[b];
      const bool tx = isTransparent(x);
      if (passOf(x) != passOf(y)) return passOf(x) < passOf(y);
      if (x.mesh != y.mesh) return x.mesh < y.mesh;
      if (distances[a] != distances[b]) return tx ? distances[a] > distances[b] : distances[a] < distances[b];
      return a < b;
    });

    instances.resize(src.size());
    size_t opaque = 0;
    silhouettesFrom = 0;
    for (size_t i = 0; i < order.size(); ++i) {
      const MeshInstance& m = src[order[i]];
      GpuInstance& g = instances[i];
      for (int c = 0; c < 4; ++c) g.model[c] = m.model[c];
      // Drawing relative to the camera: the subtraction happens here in full
      // float precision, so a ride far along +z does not shake on screen.
      g.model[3] -= glm::vec4(eye, 0.0f);
      g.colour = m.colour;
      g.emissive = m.emissive;
      if (!isTransparent(m)) ++opaque;
      if (!m.silhouette) silhouettesFrom = i + 1;
    }
    if (!instances.empty()) {
      instanceBuffer.upload(GL_ARRAY_BUFFER, instances.data(), instances.size() * sizeof(GpuInstance));
    }
    return opaque;
  }

  // Draws the prepared instances [begin, end), one call per run of a kind,
  // lit by the first `lights` gathered (gatherLights).
  void drawMeshes(const RenderList& list, const glm::mat4& viewProjection, size_t lights, size_t begin, size_t end,
                  MeshPass pass = MeshPass::Lit) {
    if (begin >= end) return;
    const auto& src = list.meshes;
    GlProgram& program = pass == MeshPass::SilhouetteDepth ? depthProgram : meshProgramFor(lights);
    program.use();
    glUniformMatrix4fv(program.uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    const Environment& env = list.environment;
    const glm::vec3 toSun = -glm::normalize(env.sunDirection);
    glUniform3fv(program.uniform("uToSun"), 1, glm::value_ptr(toSun));
    glUniform3fv(program.uniform("uSunColour"), 1, glm::value_ptr(env.sunColour));
    glUniform3fv(program.uniform("uAmbient"), 1, glm::value_ptr(env.ambient));
    setFog(program, env);
    glUniform1i(program.uniform("uLightCount"), static_cast<GLint>(lights));
    glUniform4fv(program.uniform("uLightPositionRange"), shaders::kMaxPointLights,
                 glm::value_ptr(lightPositionRange[0]));
    glUniform3fv(program.uniform("uLightColour"), shaders::kMaxPointLights, glm::value_ptr(lightColour[0]));

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW);  // the unit meshes wind the other way round in this left-handed world
    while (begin < end) {
      const MeshInstance& first = src[order[begin]];
      const bool transparent = isTransparent(first);
      size_t runEnd = begin + 1;
      while (runEnd < end && src[order[runEnd]].mesh == first.mesh &&
             isTransparent(src[order[runEnd]]) == transparent) {
        ++runEnd;
      }
      if (pass == MeshPass::SilhouetteDepth) {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
      } else if (transparent) {
        glEnable(GL_BLEND);
        glDepthMask(GL_FALSE);
      } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
      }
      first.mesh == MeshKind::Quad ? glDisable(GL_CULL_FACE) : glEnable(GL_CULL_FACE);
      drawInstances(first.mesh, begin, runEnd - begin);
      handOver();
      begin = runEnd;
    }
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_CULL_FACE);
  }

  void drawInstances(MeshKind kind, size_t firstInstance, size_t count) {
    const GpuMesh& m = meshes[static_cast<size_t>(kind)];
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer.name);
    // ES 3.0 has no base instance, so the instance attributes are pointed at this run.
    const size_t base = firstInstance * sizeof(GpuInstance);
    for (GLuint c = 0; c < 4; ++c) {
      glVertexAttribPointer(2 + c, 4, GL_FLOAT, GL_FALSE, sizeof(GpuInstance), byteOffset(base + 16 * c));
    }
    glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, sizeof(GpuInstance),
                          byteOffset(base + offsetof(GpuInstance, colour)));
    glVertexAttribPointer(7, 1, GL_FLOAT, GL_FALSE, sizeof(GpuInstance),
                          byteOffset(base + offsetof(GpuInstance, emissive)));
    glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_SHORT, nullptr, static_cast<GLsizei>(count));
    ++stats.drawCalls;
    stats.triangles += static_cast<std::int64_t>(m.indexCount / 3) * static_cast<std::int64_t>(count);
  }

  GlProgram& meshProgramFor(size_t lights) {
    if (lights >= meshProgramByLights.size()) return meshProgram;
    std::unique_ptr<GlProgram>& program = meshProgramByLights[lights];
    if (!program) {
      program = std::make_unique<GlProgram>(
          std::initializer_list<const char*>{shaders::kMeshVertex},
          std::initializer_list<const char*>{shaders::kFragmentPrelude, shaders::kMeshLightCount[lights], shaders::kFog,
                                             shaders::kMeshFragment},
          "mesh with " + std::to_string(lights) + " lights");
    }
    return *program;
  }

  // Fills the light uniforms' values with the lights that matter most, and
  // returns how many there are.
  size_t gatherLights(const RenderList& list) {
    const glm::vec3 eye = list.camera.position;
    // The lights whose reach comes nearest the camera matter most on screen.
    auto reachGap = [&](const PointLight& l) { return glm::distance(l.position, eye) - l.range; };
    lightOrder.resize(list.lights.size());
    std::iota(lightOrder.begin(), lightOrder.end(), 0u);
    const size_t n = std::min<size_t>(lightOrder.size(), shaders::kMaxPointLights);
    std::partial_sort(
        lightOrder.begin(), lightOrder.begin() + static_cast<std::ptrdiff_t>(n), lightOrder.end(),
        [&](std::uint32_t a, std::uint32_t b) { return reachGap(list.lights[a]) < reachGap(list.lights[b]); });
    lightPositionRange = {};
    lightColour = {};
    for (size_t i = 0; i < n; ++i) {
      const PointLight& l = list.lights[lightOrder[i]];
      lightPositionRange[i] = glm::vec4(l.position - eye, std::max(l.range, 1e-3f));
      lightColour[i] = l.colour * l.intensity;
    }
    return n;
  }

  // --- sky and particles ------------------------------------------------------

  void drawSky(const RenderList& list, const glm::mat4& viewProjection) {
    const Environment& env = list.environment;
    skyProgram.use();
    const glm::mat4 inverse = glm::inverse(viewProjection);
    const glm::vec3 toSun = -glm::normalize(env.sunDirection);
    glUniformMatrix4fv(skyProgram.uniform("uInverseViewProjection"), 1, GL_FALSE, glm::value_ptr(inverse));
    glUniform3fv(skyProgram.uniform("uTop"), 1, glm::value_ptr(env.skyTop));
    glUniform3fv(skyProgram.uniform("uHorizon"), 1, glm::value_ptr(env.skyHorizon));
    glUniform3fv(skyProgram.uniform("uToSun"), 1, glm::value_ptr(toSun));
    glUniform3fv(skyProgram.uniform("uSunColour"), 1, glm::value_ptr(env.sunColour));
    // At the far plane: it shows only where no opaque mesh has drawn.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glBindVertexArray(skyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
    stats.triangles += 1;
    glDepthMask(GL_TRUE);
  }

  void drawParticles(const RenderList& list, const glm::mat4& viewProjection) {
    const glm::vec3 eye = list.camera.position;
    particles.clear();
    for (const Particle& p : list.particles) {
      if (p.age01 >= 1.0f) continue;
      if (p.look == ParticleLook::Puff && p.colour.a <= 0.0f) continue;
      particles.push_back({glm::vec4(p.position - eye, p.size), p.colour,
                           glm::vec4(p.age01, static_cast<float>(p.look), static_cast<float>(p.sheetFrames),
                                     static_cast<float>(p.sheetCycles))});
    }
    if (particles.empty()) return;
    // Blended looks first, far to near; the additive sparkles after them, in
    // any order, so they brighten whatever lies behind.
    const float sparkle = static_cast<float>(ParticleLook::Sparkle);
    const auto additive = std::stable_partition(particles.begin(), particles.end(),
                                                [&](const GpuParticle& g) { return g.ageLook.y != sparkle; });
    std::sort(particles.begin(), additive, [](const GpuParticle& a, const GpuParticle& b) {
      return glm::dot(glm::vec3(a.positionSize), glm::vec3(a.positionSize)) >
             glm::dot(glm::vec3(b.positionSize), glm::vec3(b.positionSize));
    });
    particleBuffer.upload(GL_ARRAY_BUFFER, particles.data(), particles.size() * sizeof(GpuParticle));

    const glm::vec3 right = list.camera.rotation * glm::vec3(1, 0, 0);
    const glm::vec3 up = list.camera.rotation * glm::vec3(0, 1, 0);
    for (GlProgram& program : particleProgramByLook) {
      program.use();
      glUniformMatrix4fv(program.uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
      glUniform3fv(program.uniform("uCameraRight"), 1, glm::value_ptr(right));
      glUniform3fv(program.uniform("uCameraUp"), 1, glm::value_ptr(up));
      setFog(program, list.environment);
    }

    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBindVertexArray(particleVao);
    glBindBuffer(GL_ARRAY_BUFFER, particleBuffer.name);
    // One look's particles in a row, by that look's program.
    auto drawRun = [&](std::size_t first, std::size_t count) {
      const auto look = static_cast<size_t>(particles[first].ageLook.y);
      particleProgramByLook[look < particleProgramByLook.size() ? look : 0].use();
      const std::size_t base = first * sizeof(GpuParticle);
      glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(GpuParticle),
                            byteOffset(base + offsetof(GpuParticle, positionSize)));
      glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(GpuParticle),
                            byteOffset(base + offsetof(GpuParticle, colour)));
      glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(GpuParticle),
                            byteOffset(base + offsetof(GpuParticle, ageLook)));
      glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(count));
      ++stats.drawCalls;
      stats.triangles += 2 * static_cast<std::int64_t>(count);
    };
    // In their order, so that overlapping ones blend as they did in one draw.
    auto drawRange = [&](std::size_t first, std::size_t count) {
      const std::size_t end = first + count;
      while (first < end) {
        std::size_t runEnd = first + 1;
        while (runEnd < end && particles[runEnd].ageLook.y == particles[first].ageLook.y) ++runEnd;
        drawRun(first, runEnd - first);
        first = runEnd;
      }
    };
    const auto blended = static_cast<std::size_t>(additive - particles.begin());
    drawRange(0, blended);
    glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
    drawRange(blended, particles.size() - blended);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_TRUE);
  }

  // --- UI -------------------------------------------------------------------

  void addQuad(GLuint texture, glm::vec2 p0, glm::vec2 p1, glm::vec4 uv, glm::vec4 colour, float localRight,
               float radialFill) {
    const bool radial = radialFill < 1.0f;
    if (uiBatches.empty() || uiBatches.back().texture != texture || uiBatches.back().radial != radial) {
      uiBatches.push_back({texture, radial, static_cast<GLint>(uiVertices.size()), 0});
    }
    auto v = [&](float fx, float fy) {
      return UiVertex{{p0.x + (p1.x - p0.x) * fx, p0.y + (p1.y - p0.y) * fy},
                      {uv.x + (uv.z - uv.x) * fx, uv.y + (uv.w - uv.y) * fy},
                      colour,
                      {localRight * fx, fy},
                      radialFill,
                      0.0f};
    };
    uiVertices.insert(uiVertices.end(), {v(0, 0), v(1, 0), v(1, 1), v(0, 0), v(1, 1), v(0, 1)});
    uiBatches.back().count += 6;
  }

  void addImage(const UiImage& image, float scale) {
    const auto it = textures.find(image.texture);
    const GLuint texture = it != textures.end() ? it->second : textures.at(0);
    const float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
    if (fill <= 0.0f || image.colour.a <= 0.0f) return;
    const glm::vec2 p0 = glm::vec2(image.rect.x, image.rect.y) * scale;
    glm::vec2 p1 = glm::vec2(image.rect.x + image.rect.w, image.rect.y + image.rect.h) * scale;
    glm::vec4 uv = image.uv;
    float localRight = 1.0f;
    float radial = 2.0f;
    if (image.fillMethod == FillMethod::Horizontal) {
      p1.x = p0.x + (p1.x - p0.x) * fill;
      uv.z = uv.x + (uv.z - uv.x) * fill;
      localRight = fill;
    } else if (fill < 1.0f) {
      radial = fill;
    }
    addQuad(texture, p0, p1, uv, image.colour, localRight, radial);
  }

  void addText(const UiText& t, float scale) {
    if (t.text.empty() || t.colour.a <= 0.0f) return;
    const int pixelSize = static_cast<int>(std::lround(t.size * scale));
    const int wrapWidth = static_cast<int>(std::ceil(t.rect.w * scale));
    const int maxHeight = static_cast<int>(std::ceil(t.rect.h * scale));
    const TextTexture tex = text.get(t.text, pixelSize, wrapWidth, wrapAlign(t.alignment), maxHeight);
    if (tex.texture == 0) return;
    const glm::vec2 size(static_cast<float>(tex.width), static_cast<float>(tex.height));
    const glm::vec2 rectPos = glm::vec2(t.rect.x, t.rect.y) * scale;
    const glm::vec2 rectSize = glm::vec2(t.rect.w, t.rect.h) * scale;
    // Whole pixels keep glyphs as sharp as SDL_ttf drew them.
    const glm::vec2 p0 = glm::round(rectPos + (rectSize - size) * alignFactors(t.alignment));
    const glm::vec4 uv(0, 0, 1, 1);
    if (t.shadowColour.a > 0.0f) {
      const float offset = std::max(1.0f, std::round(static_cast<float>(pixelSize) * 0.06f));
      glm::vec4 shadow = t.shadowColour;
      shadow.a *= t.colour.a;
      addQuad(tex.texture, p0 + offset, p0 + offset + size, uv, shadow, 1.0f, 2.0f);
    }
    addQuad(tex.texture, p0, p0 + size, uv, t.colour, 1.0f, 2.0f);
  }

  void drawUi(const RenderList& list, glm::ivec2 size) {
    uiVertices.clear();
    uiBatches.clear();
    const float scale = canvasScale(list.canvas, glm::vec2(size));
    for (const UiElement& e : list.ui) {
      if (const auto* image = std::get_if<UiImage>(&e))
        addImage(*image, scale);
      else
        addText(std::get<UiText>(e), scale);
    }
    text.endFrame();
    if (uiVertices.empty()) return;
    glBindVertexArray(uiVao);
    uiBuffer.upload(GL_ARRAY_BUFFER, uiVertices.data(), uiVertices.size() * sizeof(UiVertex));
    for (GlProgram* program : {&uiRadialProgram, &uiProgram}) {
      program->use();
      glUniform2f(program->uniform("uViewport"), static_cast<float>(size.x), static_cast<float>(size.y));
      glUniform1i(program->uniform("uTexture"), 0);
    }
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    bool radialInUse = false;
    for (const UiBatch& b : uiBatches) {
      if (b.radial != radialInUse) {
        (b.radial ? uiRadialProgram : uiProgram).use();
        radialInUse = b.radial;
      }
      glBindTexture(GL_TEXTURE_2D, b.texture);
      glDrawArrays(GL_TRIANGLES, b.first, b.count);
      ++stats.drawCalls;
      stats.triangles += b.count / 3;
    }
  }
};

GlRenderer::GlRenderer(FontFiles fonts, std::string gpuName)
    : impl_(std::make_unique<Impl>(std::move(fonts), std::move(gpuName))) {}
GlRenderer::~GlRenderer() = default;

void GlRenderer::render(const RenderList& list, glm::ivec2 drawableSize) {
  const auto start = std::chrono::steady_clock::now();
  Impl& r = *impl_;
  r.renderStart = start;
  r.stats = {};
  r.stats.meshInstances = static_cast<int>(list.meshes.size());
  r.stats.particles = static_cast<int>(list.particles.size());
  r.stats.uiElements = static_cast<int>(list.ui.size());
  r.frameSize = glm::max(drawableSize, glm::ivec2(1));
  const glm::ivec2 sceneSize =
      glm::max(glm::ivec2(glm::round(glm::vec2(r.frameSize) * r.scale.value())), glm::ivec2(1));
  const bool offscreen = r.samples > 0 || sceneSize != r.frameSize;
  if (offscreen) r.sceneTarget.bind(sceneSize, r.samples);
  r.drawScene(list, sceneSize, r.frameSize);
  // The UI is drawn at the window's own size, so its text stays sharp.
  if (offscreen) {
    r.sceneTarget.present(r.frameSize);
    glViewport(0, 0, r.frameSize.x, r.frameSize.y);
  }
  r.drawUi(list, r.frameSize);
  glBindVertexArray(0);

  r.stats.cpuMilliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

RgbaImage GlRenderer::renderPicture(const RenderList& list, glm::ivec2 size) {
  Impl& r = *impl_;
  size = glm::max(size, glm::ivec2(1));
  // Its own stats are not the frame's: keep the frame's.
  const RenderStats frameStats = r.stats;
  r.pictureTarget.bind(size, 0);
  r.drawScene(list, size, size);
  r.drawUi(list, size);
  glBindVertexArray(0);
  RgbaImage picture = readPixels(size);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  r.stats = frameStats;
  return picture;
}

const RenderStats& GlRenderer::stats() const { return impl_->stats; }

void GlRenderer::presented() {
  const auto now = std::chrono::steady_clock::now();
  impl_->scale.frameDrawn(std::chrono::duration<double, std::milli>(now - impl_->renderStart).count(),
                          std::chrono::duration<double>(now.time_since_epoch()).count());
}

RenderScale& GlRenderer::renderScale() { return impl_->scale; }
const RenderScale& GlRenderer::renderScale() const { return impl_->scale; }
int GlRenderer::samples() const { return impl_->samples; }

RgbaImage GlRenderer::readFrame() const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  return readPixels(impl_->frameSize);
}

RgbaImage GlRenderer::readPixels(glm::ivec2 size) {
  RgbaImage image;
  image.width = size.x;
  image.height = size.y;
  if (image.width <= 0 || image.height <= 0) return {};
  const size_t row = static_cast<size_t>(image.width) * 4;
  std::vector<std::uint8_t> bottomUp(row * static_cast<size_t>(image.height));
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  // GL's rows start at the bottom; pictures start at the top.
  image.pixels.resize(bottomUp.size());
  for (int y = 0; y < image.height; ++y) {
    std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(image.height - 1 - y)), row,
                image.pixels.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(y)));
  }
  for (size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
  return image;
}

bool GlRenderer::saveScreenshotPng(const std::string& path) const { return writePng(path, readFrame()); }

TextureId GlRenderer::registerTexture(const RgbaImage& image) {
  GLuint name = 0;
  glGenTextures(1, &name);
  uploadPixels(name, image);
  const TextureId id = impl_->nextTexture++;
  impl_->textures.emplace(id, name);
  return id;
}

void GlRenderer::updateTexture(TextureId id, const RgbaImage& image) {
  auto it = impl_->textures.find(id);
  if (id == 0 || it == impl_->textures.end()) return;
  uploadPixels(it->second, image);
}

void GlRenderer::releaseTexture(TextureId id) {
  auto it = impl_->textures.find(id);
  if (id == 0 || it == impl_->textures.end()) return;
  glDeleteTextures(1, &it->second);
  impl_->textures.erase(it);
}

const std::string& GlRenderer::fontPath() const { return impl_->text.fontPath(); }

std::string GlRenderer::gpuName() const { return impl_->gpu; }

}  // namespace vt
