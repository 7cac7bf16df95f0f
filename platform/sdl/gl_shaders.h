#pragma once
// GLSL ES 3.00 sources of the renderer's passes. Positions reach the GPU
// relative to the camera, so every "world" position below has the camera at
// the origin.

namespace vt::shaders {

inline constexpr int kMaxPointLights = 8;

// Goes after a fragment stage's precision line: the mesh and particle passes
// fade into the same fog.
inline constexpr const char* kFog = R"(
uniform vec3 uFogColour;
uniform vec2 uFogRange;
vec3 fogged(vec3 colour, float distanceToEye) {
  float fog = clamp((distanceToEye - uFogRange.x) / max(uFogRange.y - uFogRange.x, 1e-3), 0.0, 1.0);
  return mix(colour, uFogColour, fog);
}
)";

inline constexpr const char* kFragmentPrelude = R"(#version 300 es
precision highp float;
)";

inline constexpr const char* kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aColour;
layout(location = 7) in float aEmissive;
uniform mat4 uViewProjection;
out vec3 vPosition;
out vec3 vNormal;
out vec4 vColour;
out float vEmissive;
// The same depth in every program made of this shader: a silhouette's colour
// pass draws exactly where its depth-only pass did.
invariant gl_Position;
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  // The cofactor matrix carries normals through any scale, even a flat zero
  // one where the inverse does not exist; the determinant's sign keeps
  // mirrored models facing out.
  mat3 m = mat3(model);
  mat3 cofactor = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
  float handedness = dot(m[0], cofactor[0]) < 0.0 ? -1.0 : 1.0;
  vPosition = world.xyz;
  vNormal = cofactor * aNormal * handedness;
  vColour = aColour;
  vEmissive = aEmissive;
  gl_Position = uViewProjection * world;
}
)";

// Put between kFragmentPrelude and kFog, one of these gives kMeshFragment a
// light count known when it is compiled: the loop over the lights then
// unrolls and reads each light's uniforms directly, where a count known only
// when drawing costs a software renderer a gather per light on every pixel.
inline constexpr int kFixedLightCounts = 3;
inline constexpr const char* kMeshLightCount[kFixedLightCounts] = {"#define LIGHT_COUNT 0\n", "#define LIGHT_COUNT 1\n",
                                                                   "#define LIGHT_COUNT 2\n"};

// After kFragmentPrelude: a mesh's depth alone (its colour is masked off).
inline constexpr const char* kDepthOnlyFragment = R"(
out vec4 fragColour;
void main() { fragColour = vec4(0.0); }
)";

// After kFragmentPrelude and kFog.
inline constexpr const char* kMeshFragment = R"(
in vec3 vPosition;
in vec3 vNormal;
in vec4 vColour;
in float vEmissive;
uniform vec3 uToSun;
uniform vec3 uSunColour;
uniform vec3 uAmbient;
uniform int uLightCount;
uniform vec4 uLightPositionRange[8];
uniform vec3 uLightColour[8];
out vec4 fragColour;
// x to the 40th by squaring: the highlight pow() gives, without the exp and
// log a software renderer pays for on every pixel.
float shine(float x) {
  float x8 = x * x;
  x8 *= x8;
  x8 *= x8;
  float x32 = x8 * x8;
  x32 *= x32;
  return x32 * x8;
}
void main() {
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  float distanceToEye = length(vPosition);
  vec3 toEye = -vPosition / max(distanceToEye, 1e-4);
  // Sky light from above, a little bounce from below.
  vec3 diffuse = uAmbient * (0.8 + 0.2 * n.y);
  vec3 specular = vec3(0.0);
  float sunLambert = max(dot(n, uToSun), 0.0);
  diffuse += uSunColour * sunLambert;
  if (sunLambert > 0.0) {
    specular += uSunColour * 0.18 * shine(max(dot(n, normalize(uToSun + toEye)), 0.0));
  }
#ifdef LIGHT_COUNT
  for (int i = 0; i < LIGHT_COUNT; ++i) {
#else
  for (int i = 0; i < uLightCount; ++i) {
#endif
    vec3 toLight = uLightPositionRange[i].xyz - vPosition;
    float d2 = dot(toLight, toLight);
    float range = uLightPositionRange[i].w;
    // Most pixels lie beyond every light's reach, where it adds nothing.
    if (d2 >= range * range) continue;
    float d = sqrt(d2);
    float falloff = clamp(1.0 - d2 / (range * range), 0.0, 1.0);
    falloff *= falloff;
    vec3 l = toLight / max(d, 1e-4);
    diffuse += uLightColour[i] * max(dot(n, l), 0.0) * falloff;
    specular += uLightColour[i] * 0.25 * falloff * shine(max(dot(n, normalize(l + toEye)), 0.0));
  }
  vec3 colour = vColour.rgb * (diffuse + vEmissive) + specular;
  fragColour = vec4(fogged(colour, distanceToEye), vColour.a);
}
)";

// One triangle that covers the screen; no vertex buffer.
inline constexpr const char* kSkyVertex = R"(#version 300 es
out vec2 vNdc;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vNdc = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(#version 300 es
precision highp float;
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uToSun;
uniform vec3 uSunColour;
out vec4 fragColour;
void main() {
  vec4 far = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
  vec3 dir = normalize(far.xyz / far.w);
  float up = clamp(dir.y, 0.0, 1.0);
  vec3 colour = mix(uHorizon, uTop, pow(up, 0.55));
  // The sun's disc (900th power) and glow (24th) by squaring, as pow()'s exp
  // and log cost a software renderer on every pixel of sky.
  float s = max(dot(dir, uToSun), 0.0);
  float s4 = s * s;
  s4 *= s4;
  float s8 = s4 * s4;
  float s16 = s8 * s8;
  float s128 = s16 * s16;
  s128 *= s128;
  s128 *= s128;
  float s256 = s128 * s128;
  float s512 = s256 * s256;
  colour += uSunColour * (s512 * s256 * s128 * s4 * 0.9 + s16 * s8 * 0.18);
  fragColour = vec4(colour, 1.0);
}
)";

// Looks, as aLook carries them: 0 puff, 1 coin, 2 sparkle (ParticleLook).
inline constexpr const char* kParticleVertex = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aPositionSize;
layout(location = 2) in vec4 aColour;
layout(location = 3) in vec4 aAgeLook;  // age 0..1, look, sheet frames, sheet cycles
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vCorner;
out vec4 vColour;
out float vAge;
out float vDistance;
flat out float vTurn;
void main() {
  float age = aAgeLook.x;
  int look = int(aAgeLook.y + 0.5);
  // A puff swells to about one and a half times its birth size; the others keep theirs.
  float size = look == 0 ? aPositionSize.w * (0.6 + 0.9 * age) : aPositionSize.w;
  vec3 world = aPositionSize.xyz + (uCameraRight * aCorner.x + uCameraUp * aCorner.y) * size;
  // The picture of the sheet the age points at, as a turn angle: a coin shows
  // the same few pictures of its turn that its shading was worked out for.
  float frames = max(aAgeLook.z, 1.0);
  float picture = mod(floor(age * max(aAgeLook.w, 1.0) * frames), frames);
  vTurn = picture / frames * 6.28318530718;
  vCorner = aCorner * 2.0;
  vColour = aColour;
  vAge = age;
  vDistance = length(world);
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// After kFragmentPrelude and kFog.
inline constexpr const char* kParticleFragment = R"(
in vec2 vCorner;
in vec4 vColour;
in float vAge;
in float vDistance;
flat in float vTurn;
out vec4 fragColour;
vec4 puff() {
  float r2 = dot(vCorner, vCorner);
  if (r2 >= 1.0) discard;
  float soft = (1.0 - r2) * (1.0 - r2);
  float life = 1.0 - clamp(vAge, 0.0, 1.0);
  return vec4(fogged(vColour.rgb, vDistance), vColour.a * soft * life * sqrt(life));
}
vec4 coin() {
  // A disc turned about its upright axis: seen as an ellipse whose width is
  // the cosine of the turn, never thinner than its rim.
  float width = max(abs(cos(vTurn)), 0.14);
  vec2 p = vec2(vCorner.x / width, vCorner.y);
  float r = length(p);
  if (r >= 1.0) discard;
  vec3 gold = vec3(1.0, 0.78, 0.22);
  float rim = smoothstep(0.74, 0.8, r) * (1.0 - smoothstep(0.9, 0.97, r));
  float face = 1.0 - 0.35 * rim;
  // Edge-on, the milled edge shows: darker and striped.
  float edge = 1.0 - width;
  face *= mix(1.0, 0.7 + 0.15 * step(0.5, fract(vCorner.y * 6.0)), edge * edge);
  // Alpha says how much of the light comes from above: brighten the top.
  float fromAbove = (vColour.a - 0.5) * vCorner.y;
  vec3 light = vColour.rgb * 4.0 * clamp(1.0 + fromAbove, 0.3, 2.0);
  float aa = 1.0 - smoothstep(0.93, 1.0, r);
  return vec4(fogged(gold * face * light, vDistance), aa);
}
vec4 sparkle() {
  vec2 p = abs(vCorner);
  float r = length(vCorner);
  if (r >= 1.0) discard;
  float core = pow(max(1.0 - r * 2.2, 0.0), 2.0);
  float rays = (exp(-p.x * 14.0) * (1.0 - p.y) + exp(-p.y * 14.0) * (1.0 - p.x)) * (1.0 - r);
  float glint = clamp(core + rays, 0.0, 1.0);
  return vec4(vColour.rgb * glint * (1.0 - clamp((vDistance - uFogRange.x) / max(uFogRange.y - uFogRange.x, 1e-3), 0.0, 1.0)), 1.0);
}
void main() {
#if PARTICLE_LOOK == 1
  fragColour = coin();
#elif PARTICLE_LOOK == 2
  fragColour = sparkle();
#else
  fragColour = puff();
#endif
}
)";

// Put between kFragmentPrelude and kFog, one of these makes kParticleFragment
// the program of one look: a software renderer would shade every pixel with
// all three looks if the look were chosen by a branch.
inline constexpr int kParticleLookCount = 3;
inline constexpr const char* kParticleLook[kParticleLookCount] = {
    "#define PARTICLE_LOOK 0\n", "#define PARTICLE_LOOK 1\n", "#define PARTICLE_LOOK 2\n"};

inline constexpr const char* kUiVertex = R"(#version 300 es
layout(location = 0) in vec2 aPixel;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in float aRadialFill;
uniform vec2 uViewport;
out vec2 vUv;
out vec4 vColour;
out vec2 vLocal;
out float vRadialFill;
void main() {
  vUv = aUv;
  vColour = aColour;
  vLocal = aLocal;
  vRadialFill = aRadialFill;
  gl_Position = vec4(aPixel.x / uViewport.x * 2.0 - 1.0, 1.0 - aPixel.y / uViewport.y * 2.0, 0.0, 1.0);
}
)";

// Every UI quad but a partly filled radial image: text, panels, icons. A
// software renderer runs both sides of a branch on every pixel, so the radial
// fill's atan lives in a program of its own rather than behind an if here.
inline constexpr const char* kUiFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
in vec4 vColour;
uniform sampler2D uTexture;
out vec4 fragColour;
void main() {
  fragColour = texture(uTexture, vUv) * vColour;
}
)";

// A radial fill keeps the clockwise sector from twelve o'clock. vLocal runs
// 0..1 across the rect with y down, so atan(x, -y) grows clockwise.
inline constexpr const char* kUiRadialFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
in vec4 vColour;
in vec2 vLocal;
in float vRadialFill;
uniform sampler2D uTexture;
out vec4 fragColour;
void main() {
  vec2 d = vLocal - 0.5;
  float turn = atan(d.x, -d.y) / 6.28318530718;
  if (turn < 0.0) turn += 1.0;
  if (turn > vRadialFill) discard;
  fragColour = texture(uTexture, vUv) * vColour;
}
)";

}  // namespace vt::shaders
