#include "core/unlock_table.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <limits>

namespace vt {

namespace {

// The runtime's hash map sizes its bucket array from this table of primes
// (each roughly 1.2 times the one before) and past its end from a search.
constexpr std::array<int32_t, 72> kPrimes = {
    3,      7,       11,      17,      23,      29,      37,      47,      59,      71,      89,      107,
    131,    163,     197,     239,     293,     353,     431,     521,     631,     761,     919,     1103,
    1327,   1597,    1931,    2333,    2801,    3371,    4049,    4861,    5839,    7013,    8419,    10103,
    12143,  14591,   17519,   21023,   25229,   30293,   36353,   43627,   52361,   62851,   75431,   90523,
    108631, 130363,  156437,  187751,  225307,  270371,  324449,  389357,  467237,  560689,  672827,  807403,
    968897, 1162687, 1395263, 1674319, 2009191, 2411033, 2893249, 3471899, 4166287, 4999559, 5999471, 7199369};
constexpr int64_t kHashPrime = 101;                   // sizes one above a multiple of it are skipped
constexpr int32_t kMaxPrimeArrayLength = 0x7FEFFFFD;  // the largest size it ever grows to

bool isPrime(int64_t candidate) {
  if (candidate % 2 == 0) return candidate == 2;
  const auto limit = static_cast<int64_t>(std::sqrt(static_cast<double>(candidate)));
  for (int64_t divisor = 3; divisor <= limit; divisor += 2) {
    if (candidate % divisor == 0) return false;
  }
  return true;
}

// The smallest bucket count the runtime picks for room of at least min entries.
int32_t primeAtLeast(int32_t min) {
  const auto* found = std::lower_bound(kPrimes.begin(), kPrimes.end(), min);
  if (found != kPrimes.end()) return *found;
  constexpr int64_t kIntMax = std::numeric_limits<int32_t>::max();
  for (int64_t i = min | 1; i < kIntMax; i += 2) {
    if (isPrime(i) && (i - 1) % kHashPrime != 0) return static_cast<int32_t>(i);
  }
  return min;
}

// The bucket count after a full map of oldSize grows: about twice as large.
int32_t expandedSize(int32_t oldSize) {
  const int64_t doubled = 2 * static_cast<int64_t>(oldSize);
  if (doubled > kMaxPrimeArrayLength) return std::max(oldSize, kMaxPrimeArrayLength);
  return primeAtLeast(static_cast<int32_t>(doubled));
}

}  // namespace

void UnlockTable::addOrUpdate(std::string_view key, int32_t value) {
  // The runtime's counter is a plain int that wraps.
  version_ = static_cast<int32_t>(static_cast<uint32_t>(version_) + 1u);
  auto it = std::find_if(entries_.begin(), entries_.end(), [key](const Entry& e) { return e.first == key; });
  if (it != entries_.end()) {
    it->second = value;
    return;
  }
  growFor(entries_.size() + 1);
  entries_.emplace_back(key, value);
}

std::optional<int32_t> UnlockTable::find(std::string_view key) const {
  auto it = std::find_if(entries_.begin(), entries_.end(), [key](const Entry& e) { return e.first == key; });
  if (it == entries_.end()) return std::nullopt;
  return it->second;
}

UnlockTable UnlockTable::restored(std::vector<Entry> entries, int32_t version, int32_t hashSize) {
  assert(hashSize >= 0);
  UnlockTable table;
  table.entries_ = std::move(entries);
  table.version_ = version;
  table.buckets_ = hashSize > 0 ? primeAtLeast(hashSize) : 0;
  table.growFor(table.entries_.size());
  return table;
}

void UnlockTable::growFor(std::size_t count) {
  if (count == 0) return;
  if (buckets_ == 0) buckets_ = primeAtLeast(0);
  while (static_cast<std::size_t>(buckets_) < count) {
    const int32_t grown = expandedSize(buckets_);
    if (grown == buckets_) break;  // at the runtime's largest size
    buckets_ = grown;
  }
}

}  // namespace vt
