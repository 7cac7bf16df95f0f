/*
 * A fixed test picture is built as a render list: road, traffic, coins, smoke and a screen
 * overlay, with no randomness, so equal arguments give equal lists. The whole world, camera
 * included, is shifted along z by one offset. Meshes get it from the builder, while the camera,
 * light and particles add it themselves. The gauge image is made separately, and its texture id is
 * passed in for the dial.
 */
#include "road_scene.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>

namespace vt::desktop_test {
namespace {

// It keeps a reference to the list, so the list has to outlive it.
class SceneBuilder {
 public:
  SceneBuilder(RenderList& list, float z) : list_(list), z_(z) {}

  // The matrix applies scale first, then rotation, then translation, so the size is given along
  // the mesh's own axes. The position is rounded to 1/64 before the offset is added: 4.875 stays
  // as it is, while 0.005 becomes 0.
  void mesh(MeshKind kind, glm::vec3 at, glm::vec3 size, glm::vec4 colour, float emissive = 0,
            glm::mat4 rotation = glm::mat4(1.0f)) {
    at = glm::round(at * 64.0f) / 64.0f;  // exact in float when moved far along z
    glm::mat4 m = glm::translate(glm::mat4(1.0f), at + glm::vec3(0, 0, z_)) * rotation;
    list_.meshes.push_back({kind, glm::scale(m, size), colour, emissive});
  }
  void box(glm::vec3 at, glm::vec3 size, glm::vec3 colour) { mesh(MeshKind::Box, at, size, glm::vec4(colour, 1)); }

  // Wheels are cylinders lying along x.
  void car(glm::vec3 at, glm::vec3 paint, float length = 4.0f) {
    const glm::mat4 axle = glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(0, 0, 1));
    box(at + glm::vec3(0, 0.6f, 0), {1.8f, 0.6f, length}, paint);
    box(at + glm::vec3(0, 1.125f, -0.25f), {1.5f, 0.45f, length * 0.5f}, paint * 0.9f);
    // Tinted glass, a little larger than the cabin so it shows all round.
    mesh(MeshKind::Box, at + glm::vec3(0, 1.15f, -0.25f), {1.52f, 0.3f, length * 0.5f + 0.04f},
         {0.1f, 0.14f, 0.22f, 0.7f});
    for (float x : {-0.84f, 0.84f}) {
      for (float z : {-length * 0.32f, length * 0.32f}) {
        mesh(MeshKind::Cylinder, at + glm::vec3(x, 0.34f, z), {0.68f, 0.36f, 0.68f}, {0.08f, 0.08f, 0.09f, 1}, 0, axle);
      }
    }
    // Rear lights glow a little.
    for (float x : {-0.65f, 0.65f}) {
      mesh(MeshKind::Box, at + glm::vec3(x, 0.7f, -length * 0.5f), {0.3f, 0.12f, 0.04f}, {1, 0.1f, 0.05f, 1}, 0.8f);
    }
  }

 private:
  RenderList& list_;
  float z_;
};

UiText text(UiRect rect, const char* s, float size, TextAlign align) {
  UiText t;
  t.rect = rect;
  t.text = s;
  t.size = size;
  t.alignment = align;
  t.shadowColour = {0, 0, 0, 0.55f};
  return t;
}

UiImage image(UiRect rect, glm::vec4 colour, float fill = 1, FillMethod method = FillMethod::Horizontal) {
  UiImage i;
  i.rect = rect;
  i.colour = colour;
  i.fillAmount = fill;
  i.fillMethod = method;
  return i;
}

}  // namespace

// Pixels start as opaque white and just the alpha is overwritten, so the ring can be tinted by the
// image colour.
RgbaImage makeGaugeImage(int size) {
  RgbaImage img{size, size, std::vector<std::uint8_t>(static_cast<size_t>(size) * static_cast<size_t>(size) * 4, 255)};
  const float centre = static_cast<float>(size) * 0.5f;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float r =
          glm::length(glm::vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f) - centre) / centre;
      // The ring runs from 0.68 of the radius to its edge. Multiplying by half the size turns the
      // distance to the nearer rim into pixels, so alpha rises from 0 to 1 over one pixel and
      // smooths both rims.
      const float ring = glm::clamp(std::min(1.0f - r, r - 0.68f) * static_cast<float>(size) * 0.5f, 0.0f, 1.0f);
      img.pixels[(static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4 + 3] =
          static_cast<std::uint8_t>(ring * 255.0f);
    }
  }
  return img;
}

RenderList makeRoadScene(float z, int coinCount, TextureId gauge) {
  RenderList list;
  list.camera.position = {0, 3.25f, z - 7.5f};
  list.camera.rotation = glm::quatLookAtLH(glm::normalize(glm::vec3(0, -0.22f, 1)), glm::vec3(0, 1, 0));
  list.camera.fieldOfViewDegrees = 60;
  list.camera.farPlane = 400;
  Environment& env = list.environment;
  env.sunDirection = {-0.4f, -0.8f, 0.5f};
  env.skyTop = {0.2f, 0.42f, 0.85f};
  env.skyHorizon = {0.8f, 0.88f, 0.96f};
  env.fogColour = env.skyHorizon;
  env.fogStart = 45;
  env.fogEnd = 260;

  SceneBuilder s(list, z);
  const glm::vec3 white{0.95f, 0.95f, 0.92f};
  // Eleven pieces of 40 units, centred from -20 to 380, cover -40 to 400. The far plane, 400 from
  // a camera at -7.5, ends at about 392.5, before the road does.
  for (int seg = 0; seg < 11; ++seg) {
    const float zc = -20.0f + 40.0f * static_cast<float>(seg);
    s.box({0, -0.1f, zc}, {9.0f, 0.2f, 40.0f}, kRoadGrey);
    for (float side : {-1.0f, 1.0f}) {
      // The strip is 200 wide and centred at 104.5, so it begins at 4.5, the edge of the road.
      // After rounding, its top is near -0.056, the road's near 0.006 and the painted line's at
      // 0.01, so the surfaces do not coincide.
      s.box({side * 104.5f, -0.15f, zc}, {200.0f, 0.2f, 40.0f}, {0.36f, 0.62f, 0.28f});  // grass
      s.box({side * 4.25f, 0.005f, zc}, {0.15f, 0.02f, 40.0f}, white);                   // edge line
      s.box({side * 4.875f, 0.625f, zc}, {0.125f, 0.25f, 40.0f}, {0.78f, 0.8f, 0.82f});  // barrier rail
    }
  }
  for (int k = 0; k < 55; ++k) {
    const float zk = -16.0f + 8.0f * static_cast<float>(k);
    for (float x : {-1.5f, 1.5f}) s.box({x, 0.005f, zk}, {0.15f, 0.02f, 3.0f}, white);  // lane dashes
    for (float side : {-1.0f, 1.0f}) {
      s.box({side * 4.875f, 0.375f, zk}, {0.125f, 0.75f, 0.125f}, {0.55f, 0.57f, 0.6f});  // barrier posts
    }
  }
  for (int k = 0; k < 14; ++k) {
    const float zk = 4.0f + 24.0f * static_cast<float>(k);
    const float side = k % 2 == 0 ? -1.0f : 1.0f;
    // Trees alternate sides and stand 9, 11.5 or 14 units from the middle, in turn.
    const float x = side * (9.0f + static_cast<float>(k % 3) * 2.5f);
    s.mesh(MeshKind::Cylinder, {x, 1.0f, zk}, {0.4f, 2.0f, 0.4f}, {0.42f, 0.28f, 0.16f, 1});
    s.mesh(MeshKind::Sphere, {x, 3.0f, zk}, {2.75f, 2.75f, 2.75f}, {0.2f, 0.5f, 0.22f, 1});
  }

  s.car({0, 0, 0}, {0.95f, 0.82f, 0.1f}, 3.5f);  // the rider's own car, just ahead of the camera
  s.car({-3, 0, 18}, {0.85f, 0.12f, 0.12f});
  s.car({3, 0, 30}, {0.15f, 0.35f, 0.85f});
  s.car({0, 0, 52}, {0.95f, 0.95f, 0.95f});
  s.car({-3, 0, 76}, {0.95f, 0.5f, 0.1f});

  // The quarter turn about x stands the coins on edge.
  const glm::mat4 upright = glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(1, 0, 0));
  for (int k = 0; k < coinCount; ++k) {
    const float zk = 8.0f + 2.5f * static_cast<float>(k % 60);
    // Each lane takes 60 coins before the next begins: coin 130 is the tenth step of the third
    // lane, at x = 3 and z = 33. From 180 on, positions repeat and coins coincide.
    const float x = static_cast<float>(k / 60 % 3 - 1) * 3.0f;
    s.mesh(MeshKind::Disc, {x, 0.75f, zk}, {0.875f, 1.0f, 0.875f}, {1.0f, 0.8f, 0.12f, 1}, 0.3f, upright);
  }
  s.mesh(MeshKind::Wedge, {3, 0.375f, 44}, {2.5f, 0.75f, 3.0f}, {0.95f, 0.75f, 0.1f, 1});
  // The light bypasses the builder, so the offset is added by hand.
  list.lights.push_back({{0, 1.5f, z + 8}, {1, 0.85f, 0.4f}, 6, 1.2f});

  for (int k = 0; k < 8; ++k) {
    // Age runs from 0 to 0.875, and older puffs sit higher and further back.
    const float age = static_cast<float>(k) / 8.0f;
    list.particles.push_back(
        {{0.5f, 0.375f + 0.25f * age, z - 2.0f - 1.5f * age}, 0.5f, {0.85f, 0.85f, 0.85f, 0.7f}, age});
  }

  list.ui.push_back(image({24, 20, 250, 64}, {0, 0, 0, 0.35f}));
  list.ui.push_back(image({34, 28, 48, 48}, {1, 0.8f, 0.12f, 1}));
  list.ui.push_back(text({94, 20, 180, 64}, "1234", 44, TextAlign::MiddleLeft));
  list.ui.push_back(text({440, 16, 400, 50}, "2.4 km", 36, TextAlign::MiddleCentre));
  list.ui.push_back(image({1000, 34, 250, 28}, {0, 0, 0, 0.4f}));
  list.ui.push_back(image({1004, 38, 242, 20}, {0.2f, 0.85f, 0.3f, 1}, 0.7f));
  UiImage dial = image({1130, 590, 110, 110}, {1, 1, 1, 0.3f});
  dial.texture = gauge;
  // The list takes a copy, so the changes below make a second, coloured dial over the same
  // rectangle and leave the faint full ring as it is. Its fill of 0.65 matches the label "65".
  list.ui.push_back(dial);
  dial.colour = {1, 0.45f, 0.15f, 1};
  dial.fillAmount = 0.65f;
  dial.fillMethod = FillMethod::Radial360;
  list.ui.push_back(dial);
  list.ui.push_back(text({1130, 590, 110, 110}, "65", 34, TextAlign::MiddleCentre));
  return list;
}

}  // namespace vt::desktop_test
