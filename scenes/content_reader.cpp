/*
 * Parses TOML text into a table and turns its nodes into checked C++ values, throwing ContentError
 * at the first value that breaks a rule. The free functions check one node each; TableReader finds
 * a node by key, notes that key as read and passes the node on to them. readPartInto and collider
 * show the order the reader needs: open it on a table, read the keys, ask has() before an optional
 * one, then call finish(), which refuses keys that were not read. As a fault throws, a caller gets
 * a complete value or none.
 */
#include "scenes/content_reader.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>

#include "platform/storage/atomic_file.h"

namespace vt {

namespace {

// Stream output keeps six significant digits and drops trailing zeros, so a bound of 1.0 reads "1"
// in a message and 100000.0 reads "100000", where std::to_string would add six decimals.
std::string numberText(double v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

// A number of either TOML kind; integers are fine where a float is wanted.
bool toDouble(const toml::node& node, double& out) {
  // out keeps its old value when the node is of neither kind, so callers must test the result
  // before using it.
  if (const auto* i = node.as_integer()) {
    out = static_cast<double>(i->get());
    return true;
  }
  if (const auto* f = node.as_floating_point()) {
    out = f->get();
    return true;
  }
  return false;
}

// The value 0 to 15, or -1 for a character that is no hex digit; readColour uses the sign as its
// test.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

ShapeKind readShape(const std::string& file, const toml::node& node) {
  const auto* s = node.as_string();
  if (!s) contentFail(file, node, "\"shape\" must be a string");
  static constexpr std::pair<std::string_view, ShapeKind> kinds[] = {
      {"box", ShapeKind::Box},       {"cylinder", ShapeKind::Cylinder}, {"disc", ShapeKind::Disc},
      {"sphere", ShapeKind::Sphere}, {"wedge", ShapeKind::Wedge},
  };
  // The comparison is exact, so "Box" is refused.
  for (const auto& [word, kind] : kinds)
    if (s->get() == word) return kind;
  contentFail(file, node, "unknown shape " + inQuotes(s->get()) + " (box, cylinder, disc, sphere or wedge)");
}

// Appends the part, or its copies when it repeats, to look.
void readPartInto(const std::string& file, const toml::node& node, std::string_view what, Look& look) {
  TableReader r(file, node, what);
  LookPart part;
  part.name = r.string("name");
  part.shape = readShape(file, r.node("shape"));
  part.pos = r.vec3("pos");
  part.size = r.extent("size");
  if (r.has("rot")) part.rot = r.vec3("rot");
  part.colour = r.colour("colour");
  if (r.has("emissive")) part.emissive = r.number("emissive", 0.0, 1.0);
  if (r.has("parent")) {
    const std::string parent = r.string("parent");
    // The nearest earlier part of that name, so a child may follow each of
    // several parts that share a name (the wheels of a car).
    const auto it = std::find_if(look.rbegin(), look.rend(), [&](const LookPart& p) { return p.name == parent; });
    if (it == look.rend()) contentFail(file, r.node("parent"), "\"parent\" names no earlier part: " + inQuotes(parent));
    // Turns the reverse iterator into an index counted from the front. With five parts and a match
    // at index 3, the distance to rend() is 4, less 1 gives 3. The new part is not in look yet, so
    // a parent's index is below its child's.
    part.parent = static_cast<int32_t>(std::distance(it, look.rend()) - 1);
  }
  int32_t repeat = 1;
  glm::vec3 step{0.0f};
  if (r.has("repeat")) {
    // "step" is required once "repeat" is present. Without "repeat" it stays unread, and finish()
    // reports it as an unknown key.
    repeat = r.int32("repeat", 1, 1000);
    step = r.vec3("step");
  }
  r.finish();
  // Checked before anything is appended, so the look never passes the limit: with 4000 parts
  // present, a repeat of 96 fits and 97 is refused.
  if (look.size() + static_cast<size_t>(repeat) > kMaxLookParts)
    contentFail(file, node, "a look has at most " + std::to_string(kMaxLookParts) + " parts, copies counted");
  for (int32_t i = 0; i < repeat; ++i) {
    look.push_back(part);
    // Copy 0 stays at pos and the others move on by whole steps: x = 1 with a step of 2 and a
    // repeat of 3 gives 1, 3 and 5. The copies share name, parent and everything else.
    look.back().pos += step * static_cast<float>(i);
  }
}

}  // namespace

toml::table parseContentFile(const std::string& file) {
  std::string error;
  const std::optional<std::string> text = readWholeFile(file, &error, kMaxContentFileBytes);
  // A file that cannot be read has no line; point at its first.
  if (!text) contentFail(file, 1, error);
  try {
    return toml::parse(*text, file);
  } catch (const toml::parse_error& e) {
    // toml++ counts lines from 1 and uses 0 for an unknown position, so the reported line is kept
    // at 1 or above.
    contentFail(file, std::max<uint32_t>(e.source().begin.line, 1), e.description());
  }
}

std::string inQuotes(std::string_view s) {
  std::string out(1, '"');
  out.append(s);
  out.push_back('"');
  return out;
}

void contentFail(const std::string& file, uint32_t line, std::string_view what) {
  // Both overloads end in this throw. Callers rely on it: after a failed check no code runs, so
  // the pointer just tested can be used without an else.
  throw ContentError(file + ":" + std::to_string(line) + ": " + std::string(what));
}

void contentFail(const std::string& file, const toml::node& at, std::string_view what) {
  contentFail(file, at.source().begin.line, what);
}

glm::vec3 readVec3(const std::string& file, const toml::node& node, std::string_view what) {
  const auto* a = node.as_array();
  const std::string fault = inQuotes(what) + " must be 3 numbers [x, y, z]";
  if (!a || a->size() != 3) contentFail(file, node, fault);
  glm::vec3 v;
  for (int i = 0; i < 3; ++i) {
    double d = 0.0;
    if (!toDouble(*a->get(static_cast<size_t>(i)), d)) contentFail(file, node, fault);
    // Tested as a double, before narrowing. TOML allows nan and inf, and NaN would pass the size
    // comparison because every comparison with it is false, hence the isfinite test.
    if (!std::isfinite(d) || std::fabs(d) > kMaxCoordinate)
      contentFail(file, node,
                  inQuotes(what) + " must be 3 numbers each in " + numberText(-kMaxCoordinate) + ".." +
                      numberText(kMaxCoordinate));
    v[i] = static_cast<float>(d);
  }
  return v;
}

glm::vec3 readColour(const std::string& file, const toml::node& node, std::string_view what) {
  const auto* s = node.as_string();
  if (!s) contentFail(file, node, inQuotes(what) + " must be a string \"#rrggbb\"");
  const std::string& text = s->get();
  // The length is tested first, so the later indexing stays inside the string. Once form holds,
  // the six characters after the # are hex digits and hexDigit cannot return -1 in the loop below.
  const bool form = text.size() == 7 && text[0] == '#' &&
                    std::all_of(text.begin() + 1, text.end(), [](char c) { return hexDigit(c) >= 0; });
  if (!form) contentFail(file, node, inQuotes(what) + " must be \"#rrggbb\", got " + inQuotes(text));
  glm::vec3 c;
  for (int i = 0; i < 3; ++i) {
    // The pairs start at 1, 3 and 5. For "#ff8000" they give 255, 128 and 0, which become 1.0,
    // about 0.502 and 0.0.
    const size_t at = 1 + 2 * static_cast<size_t>(i);
    c[i] = static_cast<float>(hexDigit(text[at]) * 16 + hexDigit(text[at + 1])) / 255.0f;
  }
  return c;
}

Look readLook(const std::string& file, const toml::node& node, std::string_view what, bool allowEmpty,
              const PartCheck& check) {
  const auto* a = node.as_array();
  if (!a) contentFail(file, node, inQuotes(what) + " must be an array of parts");
  if (a->empty() && !allowEmpty) contentFail(file, node, inQuotes(what) + " must not be empty");
  Look look;
  for (size_t i = 0; i < a->size(); ++i) {
    // An index, not a reference, because appending may move the parts in memory.
    const size_t first = look.size();
    readPartInto(file, *a->get(i), std::string(what) + "[" + std::to_string(i) + "]", look);
    // A repeated part is checked once, on its first copy, since the copies differ only in
    // position. An empty check, the default, is skipped.
    if (check) check(look[first], *a->get(i));
  }
  return look;
}

LookPart readPart(const std::string& file, const toml::node& node, std::string_view what) {
  Look look;
  readPartInto(file, node, what, look);
  // A repeat of 1 passes. The look cannot be empty here, as the lowest repeat allowed is 1, so
  // front() below is valid.
  if (look.size() != 1) contentFail(file, node, inQuotes(what) + " is one part and cannot repeat");
  return look.front();
}

// Keeps a reference to the file name and a pointer into the parsed tree and owns neither, so both
// must outlive the reader.
TableReader::TableReader(const std::string& file, const toml::node& node, std::string_view what)
    : file_(file), table_(node.as_table()) {
  if (!table_) contentFail(file, node, inQuotes(what) + " must be a table");
}

// Does not mark the key as read: one that is asked about but never fetched still fails in
// finish().
bool TableReader::has(std::string_view key) const { return table_->contains(key); }

const toml::node& TableReader::node(std::string_view key) {
  const toml::node* n = table_->get(key);
  if (!n) contentFail(file_, *table_, "missing key " + inQuotes(key));
  // The key is copied, so the caller's view may end after the call. Fetching a key twice is
  // harmless, which positive() and extent() use to find the node again for a message.
  if (std::find(read_.begin(), read_.end(), key) == read_.end()) read_.emplace_back(key);
  return *n;
}

bool TableReader::boolean(std::string_view key) {
  const toml::node& n = node(key);
  const auto* b = n.as_boolean();
  if (!b) contentFail(file_, n, inQuotes(key) + " must be true or false");
  return b->get();
}

std::string TableReader::string(std::string_view key) {
  const toml::node& n = node(key);
  const auto* s = n.as_string();
  if (!s) contentFail(file_, n, inQuotes(key) + " must be a string");
  // Counts bytes, so a UTF-8 character outside ASCII takes more than one.
  if (s->get().size() > kMaxContentString)
    contentFail(file_, n,
                inQuotes(key) + " must be at most " + std::to_string(kMaxContentString) + " bytes long, got " +
                    std::to_string(s->get().size()));
  return s->get();
}

int32_t TableReader::int32(std::string_view key, int64_t lo, int64_t hi) {
  const toml::node& n = node(key);
  const auto* i = n.as_integer();
  if (!i) contentFail(file_, n, inQuotes(key) + " must be an integer");
  const int64_t v = i->get();
  // Compared as 64-bit values. The cast below keeps the value only if lo and hi themselves fit in
  // int32_t, which is up to the caller.
  if (v < lo || v > hi)
    contentFail(
        file_, n,
        inQuotes(key) + " must be in " + std::to_string(lo) + ".." + std::to_string(hi) + ", got " + std::to_string(v));
  return static_cast<int32_t>(v);
}

float TableReader::number(std::string_view key, double lo, double hi) {
  const toml::node& n = node(key);
  double v = 0.0;
  if (!toDouble(n, v)) contentFail(file_, n, inQuotes(key) + " must be a number");
  // NaN fails both comparisons, so it is asked for on its own.
  if (!std::isfinite(v) || v < lo || v > hi)
    contentFail(file_, n,
                inQuotes(key) + " must be in " + numberText(lo) + ".." + numberText(hi) + ", got " + numberText(v));
  return static_cast<float>(v);
}

float TableReader::positive(std::string_view key, double hi) {
  const float v = number(key, 0.0, hi);
  // Catches an exact 0, which number() lets through, and also a tiny value such as 1e-50, which
  // becomes 0 when narrowed to float.
  if (v <= 0.0f)
    contentFail(file_, node(key),
                inQuotes(key) + " must be greater than 0 and at most " + numberText(hi) + ", got " + numberText(v));
  return v;
}

glm::vec3 TableReader::vec3(std::string_view key) { return readVec3(file_, node(key), key); }

glm::vec3 TableReader::extent(std::string_view key) {
  const glm::vec3 v = vec3(key);
  if (v.x <= 0.0f || v.y <= 0.0f || v.z <= 0.0f)
    contentFail(file_, node(key), inQuotes(key) + " must be greater than 0 in x, y and z");
  return v;
}

glm::vec3 TableReader::colour(std::string_view key) { return readColour(file_, node(key), key); }

Look TableReader::look(std::string_view key, bool allowEmpty, const PartCheck& check) {
  return readLook(file_, node(key), key, allowEmpty, check);
}

ColliderBox TableReader::collider(std::string_view key) {
  TableReader r = table(key);
  ColliderBox box;
  box.centre = r.vec3("centre");
  box.size = r.extent("size");
  r.finish();
  return box;
}

// The new reader has its own list of read keys. The outer finish() does not look inside it, so the
// caller must call finish() on the inner one too, as collider() does.
TableReader TableReader::table(std::string_view key) { return TableReader(file_, node(key), key); }

const toml::array& TableReader::array(std::string_view key) {
  const toml::node& n = node(key);
  const auto* a = n.as_array();
  if (!a) contentFail(file_, n, inQuotes(key) + " must be an array");
  return *a;
}

void TableReader::finish() const {
  for (const auto& [key, value] : *table_) {
    if (std::find(read_.begin(), read_.end(), key.str()) == read_.end())
      contentFail(file_, value, "unknown key " + inQuotes(key.str()));
  }
}

uint32_t TableReader::line() const { return table_->source().begin.line; }

uint32_t TableReader::lineOf(std::string_view key) const {
  // Falls back to the table's line for an absent key and, unlike node(), does not mark the key as
  // read.
  const toml::node* n = table_->get(key);
  return n ? n->source().begin.line : line();
}

}  // namespace vt
