#pragma once

#include <glm/glm.hpp>

#include "platform/engine/component.h"
#include "platform/engine/field_list.h"
#include "platform/render/render_list.h"

namespace vt {

// Draws one unit mesh at its object. `meshMatrix` places the unit mesh in the
// object's own frame (its size and axis), so an object's scale stays free for
// its children.
class MeshRenderer final : public Component {
  VT_COMPONENT(MeshRenderer)
 public:
  MeshRenderer(MeshKind mesh, glm::mat4 meshMatrix, glm::vec4 colour, float emissive = 0.0f)
      : mesh(mesh), meshMatrix(meshMatrix), colour(colour), emissive(emissive) {}

  MeshKind mesh;
  glm::mat4 meshMatrix;
  glm::vec4 colour;
  float emissive;
  bool silhouette = false;  // see MeshInstance::silhouette
  static constexpr Field kFields[] = {VT_FIELD(mesh), VT_FIELD(colour)};
};

// A camera; the renderer draws through the first active one.
class Camera final : public Component {
  VT_COMPONENT(Camera)
 public:
  // The camera drawn through: the first enabled one on a shown object, or null.
  static const Camera* main(const Engine& engine);
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearPlane = 0.3f;
  float farPlane = 400.0f;
  // 0, or the least horizontal field of view in degrees: a window held
  // upright then widens the vertical one, so what the camera frames stays in.
  float leastHorizontalFieldOfView = 0.0f;
  static constexpr Field kFields[] = {VT_FIELD(fieldOfView), VT_FIELD(nearPlane), VT_FIELD(farPlane)};
};

// The look of the sky, sun and fog of a scene.
class SceneEnvironment final : public Component {
  VT_COMPONENT(SceneEnvironment)
 public:
  Environment environment;
};

// A point light at its object.
class Light final : public Component {
  VT_COMPONENT(Light)
 public:
  Light(glm::vec3 colour = glm::vec3(1.0f), float range = 10.0f, float intensity = 1.0f)
      : colour(colour), range(range), intensity(intensity) {}
  glm::vec3 colour;
  float range;
  float intensity;
  // False: the renderer leaves it out, and only components that read lights
  // themselves (the coin fountain's shading) see it.
  bool lightsMeshes = true;
};

}  // namespace vt
