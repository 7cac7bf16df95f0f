#pragma once
// What stays of objects frozen in place (Engine::freeze): each is what the
// dump shows of it, in a few dozen bytes, where a live object with its
// transform, components and list places costs well over a kilobyte. A long
// ride leaves thousands of coins behind that nothing will touch again, and
// they stay in the scene this way.

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/engine/inspector.h"
#include "platform/engine/object_ref.h"

namespace vt {

class GameObject;

// A component's fields as they were when its object froze, shown again as
// they were shown then. References are kept as handles, so a reference to an
// object destroyed since reads empty, as it would on a live component.
class FrozenComponent {
 public:
  using Value = std::variant<int32_t, float, bool, std::string, glm::vec3, ObjectRef, std::vector<ObjectRef>,
                             std::vector<int32_t>>;
  struct FieldValue {
    std::string name;
    Value value;
  };

  const char* typeName() const { return typeName_; }
  void inspect(Inspector& in) const;

 private:
  friend class FrozenObjects;
  const char* typeName_ = nullptr;
  std::vector<FieldValue> fields_;
};

struct FrozenObject {
  uint64_t sequence;        // its creation sequence: its place among the objects
  const std::string* name;  // shared by all frozen objects of that name
  const std::string* tag;
  const std::vector<FrozenComponent>* components;  // shared by all with the same fields
  glm::vec3 position;                              // world
  glm::vec3 euler;                                 // world, degrees, as Transform::eulerAngles gives them
  bool active;                                     // shown when it froze
  bool keptAcrossLoads;
};

class FrozenObjects {
 public:
  // Takes what the dump shows of `object` now.
  void add(const GameObject& object);
  // Those of the scene being left go; those kept across loads stay.
  void dropScene();
  void clear();

  size_t size() const { return objects_.size(); }
  // In creation order. Objects freeze nearly in that order (a group after
  // its last coin): the few that come late are sorted in here, not as they
  // freeze, so freezing stays constant time.
  const std::deque<FrozenObject>& inCreationOrder() const;
  size_t countWithTag(std::string_view tag) const;

 private:
  const std::string* intern(const std::string& s);

  mutable std::deque<FrozenObject> objects_;
  mutable size_t sortedCount_ = 0;  // the first ones are in creation order
  std::unordered_set<std::string> strings_;
  std::unordered_map<std::string, std::unique_ptr<std::vector<FrozenComponent>>> componentLists_;
  std::vector<FrozenComponent> scratch_;
  std::string key_;
};

}  // namespace vt
