#pragma once

// Reading typed content values out of toml++ nodes; every fault becomes a
// ContentError "file:line: what is wrong" pointing at the offending node, or
// for a missing key at the table that lacks it.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <toml++/toml.h>
#include <glm/vec3.hpp>

#include "scenes/content.h"

namespace vt {

// Bounds every content value is held to, so no file can ask the game for
// more than it can build or do arithmetic on.
inline constexpr std::size_t kMaxContentFileBytes = 4u << 20;  // the largest shipped file is 150 kB
inline constexpr std::size_t kMaxContentString = 1024;         // bytes of any string value
inline constexpr double kMaxCoordinate = 100000.0;             // any position, size or angle, either sign
inline constexpr std::size_t kMaxLookParts = 4096;             // parts of one look, copies counted

// Reads and parses one content file: a regular file of at most
// kMaxContentFileBytes (a pipe or a device is refused, never waited on).
toml::table parseContentFile(const std::string& file);

[[noreturn]] void contentFail(const std::string& file, const toml::node& at, std::string_view what);
[[noreturn]] void contentFail(const std::string& file, uint32_t line, std::string_view what);
// s between double quotes, as messages show keys and values.
std::string inQuotes(std::string_view s);

// Called with each part read and the node it came from, to refuse a part
// that is well formed but wrong where it stands.
using PartCheck = std::function<void(const LookPart& part, const toml::node& at)>;

// `what` names the value in messages, e.g. "pos" or "coins[2]". Each of x, y
// and z is within kMaxCoordinate.
glm::vec3 readVec3(const std::string& file, const toml::node& node, std::string_view what);
glm::vec3 readColour(const std::string& file, const toml::node& node, std::string_view what);  // "#rrggbb"
Look readLook(const std::string& file, const toml::node& node, std::string_view what, bool allowEmpty = false,
              const PartCheck& check = {});
// A single part outside any look: it cannot name a parent.
LookPart readPart(const std::string& file, const toml::node& node, std::string_view what);

// Reads the keys of one table. Every key present must be read before
// finish(), so a misspelt optional key is reported instead of ignored.
class TableReader {
 public:
  TableReader(const std::string& file, const toml::node& node, std::string_view what);

  bool has(std::string_view key) const;
  const toml::node& node(std::string_view key);  // required
  std::string string(std::string_view key);      // at most kMaxContentString bytes
  bool boolean(std::string_view key);
  // Every number states its range; a value outside it is refused.
  int32_t int32(std::string_view key, int64_t lo, int64_t hi);
  float number(std::string_view key, double lo, double hi);
  float positive(std::string_view key, double hi);  // > 0 and at most hi
  glm::vec3 vec3(std::string_view key);
  glm::vec3 extent(std::string_view key);  // a vec3 greater than 0 in x, y and z
  glm::vec3 colour(std::string_view key);
  Look look(std::string_view key, bool allowEmpty = false, const PartCheck& check = {});
  ColliderBox collider(std::string_view key);  // { centre, size }
  TableReader table(std::string_view key);
  const toml::array& array(std::string_view key);

  void finish() const;

  const std::string& file() const { return file_; }
  uint32_t line() const;
  uint32_t lineOf(std::string_view key) const;  // of a key that is present

 private:
  const std::string& file_;
  const toml::table* table_;
  std::vector<std::string> read_;
};

}  // namespace vt
