#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/arena.h"

namespace vt {
namespace {

// Allocations of every size and alignment, through the caller's buffer and
// on into the heap's blocks: each is aligned and none overlaps another.
TEST(Arena, AllocationsAreAlignedAndDisjointInTheBufferAndBeyondIt) {
  std::array<std::byte, 256> buffer;
  Arena arena(buffer.data(), buffer.size());
  struct Case {
    std::size_t bytes, alignment;
  };
  const Case cases[] = {{1, 1}, {3, 2}, {8, 8}, {5, 16}, {100, 4}, {1, 1}, {200, 8}, {6000, 16}, {2, 2}, {40000, 8}};
  std::vector<std::pair<std::uintptr_t, std::uintptr_t>> taken;
  for (int round = 0; round < 3; ++round) {
    for (const Case& c : cases) {
      auto* p = static_cast<std::byte*>(arena.allocate(c.bytes, c.alignment));
      const auto at = reinterpret_cast<std::uintptr_t>(p);
      EXPECT_EQ(at % c.alignment, 0u) << c.bytes << " bytes at " << c.alignment;
      for (std::size_t i = 0; i < c.bytes; ++i) p[i] = std::byte{0x5a};  // the sanitizer checks it is ours
      for (const auto& [lo, hi] : taken) EXPECT_TRUE(at + c.bytes <= lo || at >= hi) << c.bytes << " bytes overlap";
      taken.emplace_back(at, at + c.bytes);
    }
  }
  EXPECT_LT(taken.front().first - reinterpret_cast<std::uintptr_t>(buffer.data()), buffer.size())
      << "the first allocation comes from the caller's buffer";
}

// Containers on an arena keep what they are given as they grow past the
// buffer; a default allocator is the heap's and frees what it takes.
TEST(Arena, ContainersGrowOnItAndTheDefaultAllocatorIsTheHeaps) {
  std::array<std::byte, 512> buffer;
  Arena arena(buffer.data(), buffer.size());
  ArenaVector<std::string> words(&arena);
  ArenaMap<int, int> squares(&arena);
  ArenaSet<int> odd(&arena);
  for (int i = 0; i < 2000; ++i) {
    words.push_back(std::to_string(i) + " is a number long enough to leave the small-string buffer");
    squares[i] = i * i;
    if (i % 2) odd.insert(i);
  }
  EXPECT_EQ(words[1999].substr(0, 5), "1999 ");
  EXPECT_EQ(squares.at(1234), 1234 * 1234);
  EXPECT_EQ(odd.size(), 1000u);

  ArenaVector<int> onTheHeap;
  EXPECT_EQ(onTheHeap.get_allocator().arena(), nullptr);
  onTheHeap.assign(10000, 7);
  EXPECT_EQ(onTheHeap.back(), 7);
}

}  // namespace
}  // namespace vt
