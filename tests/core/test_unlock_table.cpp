/*
 * Drives an unlock table through its public calls and checks which entries it holds, in what
 * order, and what its counters read. The tests share no state: each builds its own tables, fills
 * them and compares the results.
 */
#include <gtest/gtest.h>

#include "core/unlock_table.h"

namespace vt {
namespace {

using Entries = std::vector<UnlockTable::Entry>;

TEST(UnlockTable, KeepsFirstInsertionOrderAndUpdatesInPlace) {
  UnlockTable table;
  table.addOrUpdate("car0", 0);
  table.addOrUpdate("car1", 0);
  table.addOrUpdate("car2", 0);
  // Both keys are already present, so these two calls change values only. A table that removed and
  // re-added a key would put car0 last.
  table.addOrUpdate("car0", 1);
  table.addOrUpdate("car2", 1);
  EXPECT_EQ(table.entries(), (Entries{{"car0", 1}, {"car1", 0}, {"car2", 1}}));
  EXPECT_EQ(table.find("car1"), 0);
  EXPECT_EQ(table.find("car9"), std::nullopt);
  EXPECT_EQ(table.value("car2"), 1);
  EXPECT_EQ(table.value("car9"), 0) << "a key the table lacks reads as locked";
}

TEST(UnlockTable, CountsEveryChangeIncludingRewritesOfTheSameValue) {
  UnlockTable table;
  EXPECT_EQ(table.version(), 0);
  EXPECT_EQ(table.bucketCount(), 0);
  table.addOrUpdate("bg0", 0);
  // The same key and value again still raises the version, so three calls give 3 although only two
  // keys are stored.
  table.addOrUpdate("bg0", 0);
  table.addOrUpdate("bg1", 1);
  EXPECT_EQ(table.version(), 3);
  EXPECT_EQ(table.bucketCount(), 3);
}

TEST(UnlockTable, EqualityComparesEntriesInOrderNotCounters) {
  UnlockTable once;
  once.addOrUpdate("a", 1);
  UnlockTable twice;
  twice.addOrUpdate("a", 0);
  twice.addOrUpdate("a", 1);
  EXPECT_EQ(once, twice);

  UnlockTable ab;
  ab.addOrUpdate("a", 1);
  ab.addOrUpdate("b", 1);
  UnlockTable ba;
  ba.addOrUpdate("b", 1);
  ba.addOrUpdate("a", 1);
  EXPECT_NE(ab, ba);
}

TEST(UnlockTable, RestoredTableGrowsFromTheStoredSize) {
  // Room for 20 is rounded up to the runtime's next prime, 23; filling it
  // past that grows to the prime after twice 23.
  UnlockTable table = UnlockTable::restored({{"a", 1}}, 41, 20);
  EXPECT_EQ(table.version(), 41);
  EXPECT_EQ(table.bucketCount(), 23);
  // None of the keys "0" to "22" equals "a", so the table ends with 24 entries, one more than 23
  // buckets, and the version with 41 + 23 = 64.
  for (int i = 0; i < 23; ++i) table.addOrUpdate(std::to_string(i), 0);
  EXPECT_EQ(table.version(), 64);
  EXPECT_EQ(table.bucketCount(), 47);
}

}  // namespace
}  // namespace vt
