// A field list as the dump and the overlay read it: each kind of entry under
// its key and in the list's order, and nothing for a component without one.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine_fixture.h"
#include "platform/engine/dump.h"
#include "platform/engine/field_list.h"

namespace vt::test {
namespace {

enum class Gear : uint8_t { Low, High };
const char* gearName(Gear g) { return g == Gear::High ? "High" : "Low"; }

class Gauges final : public Component {
  VT_COMPONENT(Gauges)
 public:
  int32_t count = 7;
  glm::vec2 size{3.0f, 4.0f};
  glm::vec4 tint{0.25f, 0.5f, 0.75f, 0.125f};
  Gear gear = Gear::High;
  Gear rawGear = Gear::High;
  Prefab part{"wheel", {}};
  std::vector<Prefab> parts{{"front", {}}, {"rear", {}}};
  std::vector<Ref<Gauges>> links;
  std::array<uint16_t, 3> digits{1, 2, 3};
  std::string label = "dial";
  size_t spare() const { return 5; }

 private:
  bool locked_ = true;

 public:
  static constexpr Field kFields[] = {
      VT_FIELD(count),   VT_FIELD(size),  VT_FIELD(tint),  VT_FIELD_AS(gear, gearName),
      VT_FIELD(rawGear), VT_FIELD(part),  VT_FIELD(parts), VT_FIELD(links),
      VT_FIELD(digits),  VT_FIELD(label), VT_FIELD(spare), VT_FIELD_NAMED("locked", locked_)};
};

class Unlisted final : public Component {
  VT_COMPONENT(Unlisted)
 public:
  int32_t notShown = 1;
};

// Keeps the keys in the order they come, as the overlay prints them.
class KeyOrder final : public Inspector {
 public:
  std::vector<std::string> keys;
  void field(const char* n, int32_t) override { keys.emplace_back(n); }
  void field(const char* n, float) override { keys.emplace_back(n); }
  void field(const char* n, bool) override { keys.emplace_back(n); }
  void field(const char* n, const std::string&) override { keys.emplace_back(n); }
  void field(const char* n, const glm::vec3&) override { keys.emplace_back(n); }
  void field(const char* n, const ObjectRef&) override { keys.emplace_back(n); }
  void field(const char* n, const std::vector<ObjectRef>&) override { keys.emplace_back(n); }
  void field(const char* n, const std::vector<int32_t>&) override { keys.emplace_back(n); }
  using Inspector::field;
};

TEST(FieldList, EachKindOfEntryReadsAsTheDumpShowsIt) {
  Engine engine;
  GameObject& o = engine.createObject("gauge");
  Gauges& g = o.addComponent<Gauges>();
  g.links.emplace_back(&g);
  o.addComponent<Unlisted>();
  const nlohmann::json components = dumpEngine(engine)["objects"][0]["components"];

  const nlohmann::json& shown = components["Gauges"];
  struct Case {
    const char* key;
    nlohmann::json value;
  };
  const Case cases[] = {
      {"count", 7},
      {"size", {3.0f, 4.0f, 0.0f}},    // a vec2 lies in the z = 0 plane
      {"tint", {0.25f, 0.5f, 0.75f}},  // a colour without its opacity
      {"gear", "High"},                // through its function
      {"rawGear", 1},                  // an enum as its number
      {"part", "wheel"},               // a template by its name
      {"parts", "front, rear"},
      {"links", nlohmann::json::array({"gauge"})},  // component references as their objects
      {"digits", {1, 2, 3}},
      {"label", "dial"},
      {"spare", 5},      // a const member function's value
      {"locked", true},  // a private member under its own key
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    ASSERT_TRUE(shown.contains(c.key));
    EXPECT_EQ(shown[c.key], c.value);
  }
  EXPECT_EQ(shown.size(), std::size(cases));
  EXPECT_EQ(components["Unlisted"], nlohmann::json::object());

  KeyOrder order;
  g.inspect(order);
  std::vector<std::string> expected;
  for (const Case& c : cases) expected.emplace_back(c.key);
  EXPECT_EQ(order.keys, expected);
}

}  // namespace
}  // namespace vt::test
