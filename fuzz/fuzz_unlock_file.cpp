// Feeds arbitrary bytes to the unlock-file decoder. Whatever it accepts must
// survive a round trip: encoding the table and decoding that gives the same
// table and counters, and encoding again gives the same bytes.
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/unlock_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const auto first = vt::decodeUnlockTable(std::as_bytes(std::span(data, size)));
  if (!first) {
    if (first.error.empty()) __builtin_trap();  // every rejection says why
    return 0;
  }
  const auto bytes = vt::encodeUnlockTable(*first.table);
  const auto second = vt::decodeUnlockTable(bytes);
  if (!second || !(*second.table == *first.table) || second.table->version() != first.table->version() ||
      second.table->bucketCount() != first.table->bucketCount()) {
    __builtin_trap();
  }
  if (vt::encodeUnlockTable(*second.table) != bytes) __builtin_trap();
  return 0;
}
