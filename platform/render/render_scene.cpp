/*
 * Gathers what one frame draws into a flat render list, and switches drawing on or off for a whole
 * subtree. The two functions meet in the components' enabled flag: setDrawn writes it, and
 * collectScene passes over meshes and lights that have it cleared. The camera is copied into the
 * list first, since the culling of meshes, lights and particles reads eye, view direction and far
 * plane back from there.
 */
#include "platform/render/render_scene.h"

#include <cmath>

#include "platform/engine/engine.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_list.h"
#include "platform/render/spinner.h"

namespace vt {

// Overwrites the flag without remembering it: drawing turned on again also enables components that
// were off on their own before.
void setDrawn(GameObject& root, bool drawn) {
  for (const auto& c : root.components()) {
    if (dynamic_cast<MeshRenderer*>(c.get()) || dynamic_cast<Light*>(c.get()) || dynamic_cast<Spinner*>(c.get())) {
      c->enabled = drawn;
    }
  }
  for (Transform* child : root.transform().children()) setDrawn(child->gameObject(), drawn);
}

void collectScene(const Engine& engine, RenderList& out) {
  out.clear();
  if (const Camera* c = Camera::main(engine)) {
    out.camera.position = c->transform().position();
    out.camera.rotation = c->transform().rotation();
    out.camera.fieldOfViewDegrees = c->fieldOfView;
    out.camera.nearPlane = c->nearPlane;
    out.camera.farPlane = c->farPlane;
    out.camera.leastHorizontalDegrees = c->leastHorizontalFieldOfView;
  }
  bool haveEnvironment = false;
  engine.forEachActive<SceneEnvironment>([&](const SceneEnvironment& e) {
    if (haveEnvironment) return;
    haveEnvironment = true;
    out.environment = e.environment;
  });

  // With no active camera these come from the state clear() left in the list.
  const glm::vec3 eye = out.camera.position;
  const glm::vec3 forward = out.camera.rotation * glm::vec3(0, 0, 1);
  const float far = out.camera.farPlane;
  // A generous cone test: the ride only needs to skip what is well behind.
  auto visible = [&](const glm::vec3& p, float radius) {
    const glm::vec3 d = p - eye;
    const float along = glm::dot(d, forward);
    // Only the distance along the view direction counts, so nothing is dropped for lying sideways.
    // With a far plane of 100 and a radius of 2, centres from -7 to 102 pass.
    return along > -radius - 5.0f && along < far + radius;
  };

  engine.forEachActive<MeshRenderer>([&](const MeshRenderer& m) {
    if (!m.enabled) return;
    // The mesh's own matrix applies first, then the object's. For axes scaled by 2, 1 and 2 the
    // radius below is 0.5 * sqrt(4 + 1 + 4) = 1.5.
    const glm::mat4 model = m.transform().localToWorld() * m.meshMatrix;
    // Unit meshes fit the unit cube: half its diagonal bounds them.
    const float radius = 0.5f * std::sqrt(glm::dot(glm::vec3(model[0]), glm::vec3(model[0])) +
                                          glm::dot(glm::vec3(model[1]), glm::vec3(model[1])) +
                                          glm::dot(glm::vec3(model[2]), glm::vec3(model[2])));
    if (!visible(glm::vec3(model[3]), radius)) return;
    out.meshes.push_back({m.mesh, model, m.colour, m.emissive, m.silhouette});
  });
  engine.forEachActive<Light>([&](const Light& l) {
    if (!l.enabled || !l.lightsMeshes) return;
    const glm::vec3 p = l.transform().position();
    // The range serves as the radius, so a light just behind the camera stays while it can still
    // reach meshes in view.
    if (!visible(p, l.range)) return;
    out.lights.push_back({p, l.colour, l.range, l.intensity});
  });
  // Particles that a driving component parks far away, in any direction, are
  // left out here.
  auto particleVisible = [&](const glm::vec3& p, float size) {
    const glm::vec3 d = p - eye;
    return visible(p, size) && glm::dot(d, d) < (far + size) * (far + size);
  };
  engine.forEachActive<ParticleSystem>([&](const ParticleSystem& p) { p.appendTo(out.particles, particleVisible); });
}

}  // namespace vt
