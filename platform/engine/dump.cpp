#include "platform/engine/dump.h"

#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/engine.h"
#include "platform/engine/inspector.h"

namespace vt {

namespace {

nlohmann::json vec(const glm::vec3& v) { return nlohmann::json::array({v.x, v.y, v.z}); }

class JsonInspector final : public Inspector {
 public:
  explicit JsonInspector(nlohmann::json& out) : out_(out) {}
  void field(const char* name, int32_t value) override { out_[name] = value; }
  void field(const char* name, float value) override { out_[name] = value; }
  void field(const char* name, bool value) override { out_[name] = value; }
  void field(const char* name, const std::string& value) override { out_[name] = value; }
  void field(const char* name, const glm::vec3& value) override { out_[name] = vec(value); }
  void field(const char* name, const ObjectRef& value) override {
    GameObject* o = value.get();
    out_[name] = o ? nlohmann::json(o->name()) : nlohmann::json(nullptr);
  }
  void field(const char* name, const std::vector<ObjectRef>& values) override {
    nlohmann::json list = nlohmann::json::array();
    for (const ObjectRef& r : values) {
      GameObject* o = r.get();
      list.push_back(o ? nlohmann::json(o->name()) : nlohmann::json(nullptr));
    }
    out_[name] = std::move(list);
  }
  void field(const char* name, const std::vector<int32_t>& values) override { out_[name] = values; }
  using Inspector::field;

 private:
  nlohmann::json& out_;
};

}  // namespace

nlohmann::json dumpEngine(const Engine& engine) {
  nlohmann::json doc;
  doc["frame"] = engine.time().frameCount;
  doc["time"] = engine.time().time;
  doc["timeScale"] = engine.time().timeScale;
  doc["scene"] = engine.activeScene();
  for (const DumpSection& section : engine.dumpSections()) section(engine, doc);

  nlohmann::json objects = nlohmann::json::array();
  for (GameObject* o : engine.allObjects()) {
    if (!o->inDump()) continue;
    nlohmann::json entry;
    entry["name"] = o->name();
    entry["tag"] = o->tag();
    entry["active"] = o->activeInHierarchy();
    entry["position"] = vec(o->transform().position());
    entry["euler"] = vec(o->transform().eulerAngles());
    nlohmann::json components = nlohmann::json::object();
    for (const auto& c : o->components()) {
      nlohmann::json fields = nlohmann::json::object();
      JsonInspector inspector(fields);
      c->inspect(inspector);
      components[c->typeName()] = std::move(fields);
    }
    entry["components"] = std::move(components);
    objects.push_back(std::move(entry));
  }
  doc["objects"] = std::move(objects);
  return doc;
}

}  // namespace vt
