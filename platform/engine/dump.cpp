/*
 * Builds one JSON document from the engine: clock and scene, then the registered sections, then
 * the objects. Live and frozen objects go through the same entryOf template, where a JsonInspector
 * collects each component's fields, and are merged by creation sequence.
 */
#include "platform/engine/dump.h"

#include <cstdint>
#include <deque>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/engine.h"
#include "platform/engine/inspector.h"

namespace vt {

namespace {

nlohmann::json vec(const glm::vec3& v) { return nlohmann::json::array({v.x, v.y, v.z}); }

class JsonInspector final : public Inspector {
 public:
  // Holds a reference to the caller's JSON value, which must outlive the inspector.
  explicit JsonInspector(nlohmann::json& out) : out_(out) {}
  void field(const char* name, int32_t value) override { out_[name] = value; }
  void field(const char* name, float value) override { out_[name] = value; }
  void field(const char* name, bool value) override { out_[name] = value; }
  void field(const char* name, const std::string& value) override { out_[name] = value; }
  void field(const char* name, const glm::vec3& value) override { out_[name] = vec(value); }
  void field(const char* name, const ObjectRef& value) override {
    GameObject* o = value.get();
    // A reference that resolves to no object is written as null, so its key still appears.
    out_[name] = o ? nlohmann::json(o->name()) : nlohmann::json(nullptr);
  }
  void field(const char* name, const std::vector<ObjectRef>& values) override {
    nlohmann::json list = nlohmann::json::array();
    for (const ObjectRef& r : values) {
      GameObject* o = r.get();
      // Null keeps the place of a missing object, so positions in the JSON match those in the
      // field.
      list.push_back(o ? nlohmann::json(o->name()) : nlohmann::json(nullptr));
    }
    out_[name] = std::move(list);
  }
  void field(const char* name, const std::vector<int32_t>& values) override { out_[name] = values; }
  using Inspector::field;

 private:
  nlohmann::json& out_;
};

// Works for any list whose elements answer `->inspect` and `->typeName`, which is what lets live
// and frozen components share it.
template <class Components>
nlohmann::json entryOf(const std::string& name, const std::string& tag, bool active, const glm::vec3& position,
                       const glm::vec3& euler, const Components& list) {
  nlohmann::json entry;
  entry["name"] = name;
  entry["tag"] = tag;
  entry["active"] = active;
  entry["position"] = vec(position);
  entry["euler"] = vec(euler);
  nlohmann::json components = nlohmann::json::object();
  for (const auto& c : list) {
    // Made an object up front: a component that shows no fields comes out as {} and not as null.
    nlohmann::json fields = nlohmann::json::object();
    JsonInspector inspector(fields);
    c->inspect(inspector);
    components[c->typeName()] = std::move(fields);
  }
  entry["components"] = std::move(components);
  return entry;
}

nlohmann::json entryOf(const GameObject& o) {
  return entryOf(o.name(), o.tag(), o.activeInHierarchy(), o.transform().position(), o.transform().eulerAngles(),
                 o.components());
}

nlohmann::json entryOf(const FrozenObject& o) {
  std::vector<const FrozenComponent*> list;
  // Frozen components are stored by value, so their addresses are gathered to give the template
  // something to use `->` on. The pointers are needed only until the call below returns.
  for (const FrozenComponent& c : *o.components) list.push_back(&c);
  return entryOf(*o.name, *o.tag, o.active, o.position, o.euler, list);
}

}  // namespace

nlohmann::json dumpEngine(const Engine& engine) {
  nlohmann::json doc;
  doc["frame"] = engine.time().frameCount;
  doc["time"] = engine.time().time;
  doc["timeScale"] = engine.time().timeScale;
  doc["scene"] = engine.activeScene();
  // Sections write straight into the document and run before "objects" is set, so that key is not
  // theirs to use; a section writing "frame" or "time" would replace the values above.
  for (const DumpSection& section : engine.dumpSections()) section(engine, doc);

  // The live and the frozen, each in creation order, merged.
  nlohmann::json objects = nlohmann::json::array();
  const std::deque<FrozenObject>& frozen = engine.frozenObjects().inCreationOrder();
  auto nextFrozen = frozen.begin();
  // Adds the frozen objects older than `sequence` and remembers where it stopped. With frozen 2
  // and 5 and live 1, 3 and 6, the calls yield 1, 2, 3, 5, 6. Both lists must be in creation order
  // for this to hold.
  auto frozenBefore = [&](uint64_t sequence) {
    for (; nextFrozen != frozen.end() && nextFrozen->sequence < sequence; ++nextFrozen) {
      objects.push_back(entryOf(*nextFrozen));
    }
  };
  for (GameObject* o : engine.allObjects()) {
    if (!o->inDump()) continue;
    frozenBefore(o->creationSequence());
    objects.push_back(entryOf(*o));
  }
  // Adds the frozen objects made after the last live one shown, or all of them when no live object
  // was.
  frozenBefore(UINT64_MAX);
  doc["objects"] = std::move(objects);
  return doc;
}

}  // namespace vt
