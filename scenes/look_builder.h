#pragma once

#include <string_view>
#include <vector>

#include "scenes/content.h"

namespace vt {

class Engine;
class GameObject;

// Makes the parts of a look as child objects of `parent`, each with a mesh
// renderer; parts name their parent by index. Returns the part objects in the
// look's order.
std::vector<GameObject*> buildLook(Engine& engine, const Look& look, GameObject& parent);

// The first part object of that name, or null.
GameObject* findPart(const std::vector<GameObject*>& parts, std::string_view name);

}  // namespace vt
