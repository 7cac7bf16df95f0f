#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vt {

// An unlock table: text keys to 32-bit values, kept in the order the keys were
// first added (entries are never removed, so that is also the order of the
// file). About 25 entries, so a vector searched linearly is the right size.
//
// It also keeps the two counters that the stored form carries along, so a
// table written after reading it and changing it matches, byte for byte, what
// the runtime that wrote the file would write: the modification count (every
// add or update counts, even one that stores the same value) and the bucket
// count of that runtime's hash map, which grows by its prime steps.
class UnlockTable {
 public:
  using Entry = std::pair<std::string, int32_t>;

  // Replaces the value of a present key, else appends the entry.
  void addOrUpdate(std::string_view key, int32_t value);
  std::optional<int32_t> find(std::string_view key) const;
  // A missing key reads as 0, that is locked.
  int32_t value(std::string_view key) const { return find(key).value_or(0); }

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
  std::vector<Entry>::const_iterator end() const { return entries_.end(); }
  const std::vector<Entry>& entries() const { return entries_; }

  int32_t version() const { return version_; }
  int32_t bucketCount() const { return buckets_; }

  // The table as a stored file describes it: the map was rebuilt with room for
  // hashSize entries, filled with `entries` in order, then given the stored
  // modification count. The keys must be distinct; the file decoder checks
  // that as it reads them.
  static UnlockTable restored(std::vector<Entry> entries, int32_t version, int32_t hashSize);

  // Same entries in the same order; the counters are bookkeeping and not compared.
  friend bool operator==(const UnlockTable& a, const UnlockTable& b) { return a.entries_ == b.entries_; }

 private:
  void growFor(std::size_t count);

  std::vector<Entry> entries_;
  int32_t version_ = 0;
  int32_t buckets_ = 0;  // 0 until the first add, as the runtime allocates lazily
};

}  // namespace vt
