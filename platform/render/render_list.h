#pragma once
// What one frame draws, as plain data. The engine fills a RenderList from its
// scene every frame and a backend renderer draws it; nothing here knows about
// the GPU, so the headless backend can build and inspect the same list.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace vt {

// Unit meshes, built once by the renderer. All are centred on the origin and
// fit the unit cube unless said otherwise.
enum class MeshKind : std::uint8_t {
  Box,       // size 1
  Cylinder,  // diameter 1, height 1, axis along local y
  Disc,      // a coin: diameter 1, thickness 0.1, axis along local y
  Sphere,    // diameter 1
  Wedge,     // a ramp: full unit footprint, rising from y=-0.5 at z=-0.5 to y=+0.5 at z=+0.5
  Quad,      // 1x1 in the xy plane, seen from both sides
};
inline constexpr int kMeshKindCount = 6;
inline constexpr float kDiscMeshThickness = 0.1f;  // the unit disc's height along y

struct MeshInstance {
  MeshKind mesh = MeshKind::Box;
  glm::mat4 model{1.0f};   // world matrix
  glm::vec4 colour{1.0f};  // alpha below 1 draws in the transparent pass
  float emissive = 0.0f;   // 0 lit only .. 1 adds the full colour on top of lighting
  // Drawn after every other mesh as one translucent shape: only the nearest
  // of the silhouettes' surfaces blends over the scene, so a translucent
  // model does not show its own inside parts through each other.
  bool silhouette = false;
};

struct PointLight {
  glm::vec3 position{0.0f};
  glm::vec3 colour{1.0f};
  float range = 10.0f;  // no light reaches beyond this distance
  float intensity = 1.0f;
};

// The camera looks along its local +z with local +y up.
struct RenderCamera {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  float fieldOfViewDegrees = 60.0f;  // vertical
  float nearPlane = 0.3f;
  float farPlane = 1000.0f;
  float leastHorizontalDegrees = 0.0f;  // see Camera::leastHorizontalFieldOfView
};

// The vertical field of view drawn at this aspect (width / height): the
// camera's, widened where the horizontal one would fall below its least.
inline float verticalFieldOfView(const RenderCamera& camera, float aspect) {
  float degrees = camera.fieldOfViewDegrees;
  if (camera.leastHorizontalDegrees > 0.0f && aspect > 0.0f) {
    const float halfWidth = std::tan(glm::radians(std::min(camera.leastHorizontalDegrees, 179.0f)) * 0.5f);
    degrees = std::max(degrees, glm::degrees(2.0f * std::atan(halfWidth / aspect)));
  }
  return degrees;
}

struct Environment {
  glm::vec3 sunDirection{0.3f, -1.0f, 0.5f};  // the way the sunlight travels; need not be unit length
  glm::vec3 sunColour{1.0f, 0.96f, 0.88f};
  glm::vec3 ambient{0.35f, 0.38f, 0.45f};
  glm::vec3 fogColour{0.75f, 0.85f, 0.95f};  // usually the sky's horizon, so the road's end melts into it
  float fogStart = 60.0f;                    // distances from the camera
  float fogEnd = 300.0f;
  glm::vec3 skyTop{0.25f, 0.5f, 0.9f};
  glm::vec3 skyHorizon{0.75f, 0.85f, 0.95f};
};

// How a particle is drawn; all face the camera.
enum class ParticleLook : std::uint8_t {
  Puff,      // grows and fades as age01 runs 0..1
  CoinSpin,  // a gold coin at one of sheetFrames turn pictures, the sheet run sheetCycles times over its life;
             // colour is its light / 4 (so up to 4x brightens), alpha 0.5 even light, more lit from above
  Sparkle,   // an additive four-pointed glint in its colour
};

struct Particle {
  glm::vec3 position{0.0f};
  float size = 1.0f;  // world units across, at birth
  glm::vec4 colour{1.0f};
  float age01 = 0.0f;
  ParticleLook look = ParticleLook::Puff;
  std::uint16_t sheetFrames = 1;
  std::uint16_t sheetCycles = 1;
};

// 0 is the built-in white texture, so an image without a sprite is a plain
// coloured rectangle.
using TextureId = std::uint32_t;

// Canvas units; origin at the canvas's top-left corner, y down.
struct UiRect {
  float x = 0, y = 0, w = 0, h = 0;
};

enum class FillMethod : std::uint8_t {
  Horizontal,  // keeps the left part, fillAmount of the width
  Radial360,   // keeps a clockwise sector starting at twelve o'clock
};

struct UiImage {
  UiRect rect;
  glm::vec4 colour{1.0f};
  TextureId texture = 0;
  glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};  // u0, v0, u1, v1 of the texture; v0 is the image's top row
  float fillAmount = 1.0f;               // 0..1
  FillMethod fillMethod = FillMethod::Horizontal;
};

enum class TextAlign : std::uint8_t {
  UpperLeft,
  UpperCentre,
  UpperRight,
  MiddleLeft,
  MiddleCentre,
  MiddleRight,
  LowerLeft,
  LowerCentre,
  LowerRight,
};

struct UiText {
  UiRect rect;         // text wraps at the rect's width; lines that overflow its height draw smaller
  std::string text;    // UTF-8; '\n' breaks lines
  float size = 32.0f;  // font size (the em) in canvas units
  glm::vec4 colour{1.0f};
  TextAlign alignment = TextAlign::MiddleCentre;
  glm::vec4 shadowColour{0.0f};  // alpha 0 draws no drop shadow
};

using UiElement = std::variant<UiImage, UiText>;

// The canvas keeps its aspect and scales to the window. matchHeight 1 keeps
// the reference height on screen (the width follows the window's aspect), 0
// keeps the reference width; values between blend the two in log space, so
// the scale moves evenly between them. Whatever the blend, a rectangle of
// minimumSize stays on screen (by default the whole reference rectangle): a
// window narrower than that shape keeps its width instead, so that a layout
// made for it is not cut at the sides. A minimumSize narrower than the
// reference (a layout that also works 720 units wide) keeps texts larger in a
// narrow window, where the reference width would shrink them.
struct UiCanvas {
  glm::vec2 referenceResolution{1280.0f, 720.0f};
  float matchHeight = 1.0f;
  glm::vec2 minimumSize{0.0f};  // 0: the reference resolution
};

// Pixels per canvas unit for a drawable of the given size.
inline float canvasScale(const UiCanvas& canvas, glm::vec2 drawablePixels) {
  const float byWidth = std::log(drawablePixels.x / canvas.referenceResolution.x);
  const float byHeight = std::log(drawablePixels.y / canvas.referenceResolution.y);
  const float match = std::clamp(canvas.matchHeight, 0.0f, 1.0f);
  const float blended = byWidth + (byHeight - byWidth) * match;
  // The largest scale that fits the least rectangle; the margin keeps a
  // blend that only rounds past it as it was.
  const glm::vec2 least(canvas.minimumSize.x > 0.0f ? canvas.minimumSize.x : canvas.referenceResolution.x,
                        canvas.minimumSize.y > 0.0f ? canvas.minimumSize.y : canvas.referenceResolution.y);
  const float fits = std::min(std::log(drawablePixels.x / least.x), std::log(drawablePixels.y / least.y));
  return std::exp(blended > fits + 1e-4f ? fits : blended);
}

// The canvas's extent in canvas units: what the engine lays anchors out in.
inline glm::vec2 canvasSize(const UiCanvas& canvas, glm::vec2 drawablePixels) {
  return drawablePixels / canvasScale(canvas, drawablePixels);
}

struct RenderList {
  RenderCamera camera;
  Environment environment;
  std::vector<PointLight> lights;  // the renderer uses the 8 nearest the camera
  std::vector<MeshInstance> meshes;
  std::vector<Particle> particles;
  UiCanvas canvas;
  std::vector<UiElement> ui;  // drawn in this order, later on top

  // Keeps the vectors' capacity, so a list reused every frame stops allocating.
  void clear() {
    lights.clear();
    meshes.clear();
    particles.clear();
    ui.clear();
  }
};

// An RGBA8 picture, rows top to bottom.
struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // width * height * 4 bytes
};

// Where run-time textures go (the digit sprites the game paints at start-up).
// The desktop renderer uploads them; a headless backend just hands out ids.
class TextureRegistry {
 public:
  virtual ~TextureRegistry() = default;
  virtual TextureId registerTexture(const RgbaImage& image) = 0;
  // Replaces the picture behind an id; the size may change.
  virtual void updateTexture(TextureId id, const RgbaImage& image) = 0;
  virtual void releaseTexture(TextureId id) = 0;
};

}  // namespace vt
