#pragma once

#include <string_view>
#include <vector>

#include "platform/render/render_list.h"
#include "scenes/content.h"

namespace vt {

class Engine;
class GameObject;

// Makes the parts of a look as child objects of `parent`, each with a mesh
// renderer; parts name their parent by index. Returns the part objects in the
// look's order.
std::vector<GameObject*> buildLook(Engine& engine, const Look& look, GameObject& parent);

// A background's road segment as plain looks (ground, markings, barriers,
// scenery) below `parent`, without colliders or scripts: for pictures and
// backdrops.
void buildRoadLook(Engine& engine, const BackgroundTemplate& background, GameObject& parent);

// The sky, sun and fog of a background.
Environment backgroundEnvironment(const BackgroundTemplate& background);

// The first part object of that name, or null.
GameObject* findPart(const std::vector<GameObject*>& parts, std::string_view name);

}  // namespace vt
