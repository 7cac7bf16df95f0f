#include "platform/engine/slot_list.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Entry {
  int age = 0;
  uint32_t place = 0;
};
using List = vt::SlotList<Entry, &Entry::place>;

// Every entry still in the list knows its own index, and the list is in age order.
void expectConsistent(const List& list) {
  int lastAge = -1;
  for (size_t i = 0; i < list.size(); ++i) {
    if (!list[i]) continue;
    EXPECT_EQ(list[i]->place, i);
    EXPECT_GT(list[i]->age, lastAge);
    lastAge = list[i]->age;
  }
}

// Old entries that stay and new ones that come and go leave empties at the
// end; dropping them keeps the count of empties right, so the list still
// closes up when more than half of it is empty, and the newest entry goes last.
TEST(SlotList, EmptiesAtTheEndAreDroppedAndTheRestStaysInOrder) {
  std::vector<Entry> entries(12);
  for (int i = 0; i < 12; ++i) entries[i].age = i;
  List list;
  for (int i = 0; i < 10; ++i) list.push(&entries[i]);
  for (int i = 5; i < 10; ++i) list.vacate(&entries[i]);
  list.vacate(&entries[1]);
  list.dropTrailingHoles();
  EXPECT_EQ(list.size(), 5u);
  EXPECT_FALSE(list.holds(&entries[7]));
  EXPECT_TRUE(list.holds(&entries[4]));

  const auto older = [](const Entry* a, const Entry* b) { return a->age < b->age; };
  EXPECT_EQ(list.insertOrdered(&entries[10], older), 5u);
  expectConsistent(list);

  // One empty (entries[1]) in six: no closing up; three in six: still none;
  // four: it closes up.
  list.remove(&entries[2]);
  list.remove(&entries[3]);
  EXPECT_EQ(list.size(), 6u);
  list.remove(&entries[0]);
  EXPECT_EQ(list.size(), 2u);
  expectConsistent(list);
  EXPECT_EQ(list[0], &entries[4]);
  EXPECT_EQ(list[1], &entries[10]);
}

}  // namespace
