/*
 * Reads a template as its name and a list as names joined by ", "; no templates give "".
 */
#include "platform/engine/field_list.h"

#include "platform/engine/engine.h"

namespace vt::field_list {

std::string shown(const Prefab& prefab) { return prefab.name; }

std::string shown(const std::vector<Prefab>& prefabs) {
  std::string out;
  for (const Prefab& p : prefabs) out += (out.empty() ? "" : ", ") + p.name;
  return out;
}

}  // namespace vt::field_list
