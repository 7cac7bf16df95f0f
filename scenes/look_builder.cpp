/*
 * Turns the content's plain part lists into scene objects, and a background's colours and fog into
 * an Environment. buildLook does the work; buildRoadLook runs it over a background's four lists,
 * and findPart searches the vector that buildLook returns.
 */
#include "scenes/look_builder.h"

#include "platform/engine/engine.h"
#include "platform/render/mesh_renderer.h"
#include "scenes/content_geometry.h"

namespace vt {

std::vector<GameObject*> buildLook(Engine& engine, const Look& look, GameObject& parent) {
  std::vector<GameObject*> parts;
  parts.reserve(look.size());
  for (const LookPart& part : look) {
    // A part can hang only from one already built, so parents must come earlier in the look. A
    // negative index, its own or a later one falls back to the root: part 2 naming parent 2 finds
    // just two parts made.
    GameObject* holder = part.parent >= 0 && static_cast<size_t>(part.parent) < parts.size()
                             ? parts[static_cast<size_t>(part.parent)]
                             : &parent;
    GameObject& o = engine.createObject(part.name.empty() ? "part" : part.name, holder);
    o.transform().setLocalPosition(part.pos);
    o.transform().setLocalRotation(partRotation(part.rot));
    o.addComponent<MeshRenderer>(meshKindOf(part.shape), unitMeshMatrix(part), glm::vec4(part.colour, 1.0f),
                                 part.emissive);
    parts.push_back(&o);
  }
  return parts;
}

void buildRoadLook(Engine& engine, const BackgroundTemplate& background, GameObject& parent) {
  for (const Look* look : {&background.ground, &background.markings, &background.barriers, &background.scenery}) {
    // Parent indices count within one list, so each is built separately.
    buildLook(engine, *look, parent);
  }
}

Environment backgroundEnvironment(const BackgroundTemplate& b) {
  Environment env;
  env.skyTop = b.skyTop;
  env.skyHorizon = b.skyHorizon;
  env.fogColour = b.fogColour;
  env.fogStart = b.fogStart;
  env.fogEnd = b.fogEnd;
  env.sunColour = b.sun;
  env.sunDirection = b.sunDirection;
  env.ambient = b.ambient;
  return env;
}

GameObject* findPart(const std::vector<GameObject*>& parts, std::string_view name) {
  for (GameObject* p : parts) {
    if (p->name() == name) return p;
  }
  return nullptr;
}

}  // namespace vt
