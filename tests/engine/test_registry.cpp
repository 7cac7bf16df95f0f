// The registry keeps one of each kind per engine: two engines side by side
// see their own, and what it owns goes after the engine's objects, newest
// first.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/engine_fixture.h"
#include "platform/engine/registry.h"

namespace vt::test {
namespace {

struct Counter {
  int value = 0;
};

// Notes its going in a log that outlives it.
struct Goes {
  Goes(std::vector<std::string>& log, std::string name) : log(log), name(std::move(name)) {}
  ~Goes() { log.push_back(name); }
  std::vector<std::string>& log;
  std::string name;
};
struct First : Goes {
  using Goes::Goes;
};
struct Second : Goes {
  using Goes::Goes;
};

// Tells, as its object is destroyed, whether the registry still holds its record.
class ReadsRecordAtDestroy final : public Component {
  VT_COMPONENT(ReadsRecordAtDestroy)
 public:
  explicit ReadsRecordAtDestroy(bool& seen) : seen_(seen) {}
  void OnDestroy() override { seen_ = engine().registry().find<Counter>() != nullptr; }

 private:
  bool& seen_;
};

TEST(Registry, TwoEnginesKeepTheirOwnEntriesAndInstances) {
  Engine a;
  Engine b;
  EXPECT_EQ(a.registry().find<Counter>(), nullptr);
  a.registry().get<Counter>().value = 7;
  EXPECT_EQ(b.registry().find<Counter>(), nullptr);
  EXPECT_EQ(b.registry().get<Counter>().value, 0);
  EXPECT_EQ(a.registry().get<Counter>().value, 7);

  Counter outside;
  a.registry().instance<Counter>() = &outside;
  EXPECT_EQ(std::as_const(a.registry()).instance<Counter>(), &outside);
  EXPECT_EQ(std::as_const(b.registry()).instance<Counter>(), nullptr);
}

TEST(Registry, EntriesGoNewestFirstAfterTheObjectsAndAReplacedOneAtOnce) {
  std::vector<std::string> log;
  bool recordSeenAtDestroy = false;
  {
    Engine e;
    e.registry().get<Counter>();
    e.createObject("reader").addComponent<ReadsRecordAtDestroy>(recordSeenAtDestroy);
    e.registry().emplace<First>(log, "first");
    e.registry().emplace<Second>(log, "second");
    e.registry().emplace<First>(log, "first again");
    EXPECT_EQ(log, std::vector<std::string>{"first"});
  }
  EXPECT_TRUE(recordSeenAtDestroy);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "first again", "second"}));
}

}  // namespace
}  // namespace vt::test
