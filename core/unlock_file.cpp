#include "core/unlock_file.h"

#include <array>
#include <cstring>
#include <set>
#include <stdexcept>
#include <string_view>

#include "core/arena.h"
#include "core/nrbf_reader.h"
#include "platform/storage/atomic_file.h"

namespace vt {

namespace {

// The names Mono's serializer writes for Dictionary<string,int> and its parts.
constexpr std::string_view kMapName =
    "System.Collections.Generic.Dictionary`2["
    "[System.String, mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089],"
    "[System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089]]";
constexpr std::string_view kComparerName =
    "System.Collections.Generic.GenericEqualityComparer`1["
    "[System.String, mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089]]";
constexpr std::string_view kPairName =
    "System.Collections.Generic.KeyValuePair`2["
    "[System.String, mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089],"
    "[System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089]]";
constexpr std::string_view kPairArrayName =
    "System.Collections.Generic.KeyValuePair`2["
    "[System.String, mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089],"
    "[System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089]][]";

constexpr std::array<std::string_view, 4> kMapMembers = {"Version", "Comparer", "HashSize", "KeyValuePairs"};

// Record and type codes of the format, as far as the encoder needs them.
constexpr uint8_t kHeader = 0;
constexpr uint8_t kClassWithId = 1;
constexpr uint8_t kSystemClassWithMembersAndTypes = 4;
constexpr uint8_t kBinaryObjectString = 6;
constexpr uint8_t kBinaryArray = 7;
constexpr uint8_t kMemberReference = 9;
constexpr uint8_t kMessageEnd = 11;
constexpr uint8_t kTypePrimitive = 0;
constexpr uint8_t kTypeString = 1;
constexpr uint8_t kTypeSystemClass = 3;
constexpr uint8_t kPrimitiveInt32 = 8;

// Object ids as the serializer hands them out: the map, its comparer and its
// pair array, then for each pair the pair (negative: a value type) and its key.
constexpr int32_t kMapId = 1;
constexpr int32_t kComparerId = 2;
constexpr int32_t kArrayId = 3;
constexpr int32_t pairId(std::size_t i) { return -static_cast<int32_t>(4 + 2 * i); }
constexpr int32_t keyId(std::size_t i) { return static_cast<int32_t>(5 + 2 * i); }

std::size_t prefixSize(std::size_t length) {
  std::size_t n = 1;
  while (length >= 0x80) length >>= 7, ++n;
  return n;
}
std::size_t stringSize(std::string_view s) { return prefixSize(s.size()) + s.size(); }

// Writes into a buffer sized in advance. Each piece is checked against the
// room left, so it never writes past the end, and the encoder checks that the
// size and the writing agree.
class Writer {
 public:
  Writer(std::byte* at, std::byte* end) : at_(at), end_(end) {}
  void byte(uint8_t b) {
    if (room(1)) *at_++ = std::byte{b};
  }
  void int32(int32_t v) {
    if (!room(4)) return;
    const auto bits = static_cast<uint32_t>(v);
    for (int shift = 0; shift < 32; shift += 8) *at_++ = std::byte{static_cast<uint8_t>(bits >> shift)};
  }
  void string(std::string_view s) {
    for (std::size_t n = s.size();; n >>= 7) {
      if (n < 0x80) {
        byte(static_cast<uint8_t>(n));
        break;
      }
      byte(static_cast<uint8_t>(n | 0x80));
    }
    if (!room(s.size())) return;
    std::memcpy(at_, s.data(), s.size());
    at_ += s.size();
  }
  // Exactly the buffer was written.
  bool filled() const { return at_ == end_ && !overrun_; }

 private:
  bool room(std::size_t n) {
    if (static_cast<std::size_t>(end_ - at_) >= n) return true;
    overrun_ = true;
    return false;
  }
  std::byte* at_;
  std::byte* end_;
  bool overrun_ = false;
};

std::string describe(nrbf::Value::Kind kind) {
  switch (kind) {
    case nrbf::Value::Kind::Null:
    case nrbf::Value::Kind::NullRun: return "null";
    case nrbf::Value::Kind::Int32: return "an Int32";
    case nrbf::Value::Kind::OtherPrimitive: return "a primitive other than Int32";
    case nrbf::Value::Kind::Object: return "an object";
  }
  return "?";
}

// Reads the table out of a parsed message. Fills error and returns false on
// the first thing that is not a Dictionary<string,int>.
class TableReader {
 public:
  TableReader(const nrbf::Message& message, Arena* memory) : message_(message), keys_(memory) {}

  bool read(UnlockTable& out);
  std::string error;

 private:
  bool fail(std::string what) {
    error = std::move(what);
    return false;
  }
  // The value of the member with this name, if there is one; false when the
  // class has the name twice.
  bool member(const nrbf::Object& object, std::string_view name, std::optional<nrbf::Value>& out) const;
  bool mapMember(const nrbf::Object& map, std::string_view name, std::optional<nrbf::Value>& out);
  bool int32Member(const nrbf::Object& object, std::string_view name, int32_t& out);
  const nrbf::Object* target(const nrbf::Value& value) const {
    return value.kind == nrbf::Value::Kind::Object ? message_.object(value.number) : nullptr;
  }
  bool pair(const nrbf::Value& element, std::size_t index, UnlockTable::Entry& out);

  const nrbf::Message& message_;
  ArenaSet<std::string_view> keys_;  // ordered: no hash the input could flood
};

bool TableReader::member(const nrbf::Object& object, std::string_view name, std::optional<nrbf::Value>& out) const {
  out.reset();
  const auto& members = message_.classOf(object).members;
  for (std::size_t i = 0; i < members.size(); ++i) {
    if (members[i].name != name) continue;
    if (out) return false;
    out = object.values[i];
  }
  return true;
}

bool TableReader::mapMember(const nrbf::Object& map, std::string_view name, std::optional<nrbf::Value>& out) {
  if (member(map, name, out)) return true;
  return fail("the map has two members \"" + std::string(name) + "\"");
}

bool TableReader::int32Member(const nrbf::Object& object, std::string_view name, int32_t& out) {
  std::optional<nrbf::Value> value;
  if (!mapMember(object, name, value)) return false;
  if (!value) return fail("the map has no \"" + std::string(name) + "\"");
  if (value->kind != nrbf::Value::Kind::Int32) {
    return fail("the map's \"" + std::string(name) + "\" is " + describe(value->kind) + ", not an Int32");
  }
  out = value->number;
  return true;
}

bool TableReader::read(UnlockTable& out) {
  const nrbf::Object* root = message_.object(message_.rootId());
  if (root->kind != nrbf::Object::Kind::Class) return fail("the root object is not a class instance");

  int32_t version = 0;
  int32_t hashSize = 0;
  if (!int32Member(*root, "Version", version) || !int32Member(*root, "HashSize", hashSize)) return false;
  if (hashSize < 0) return fail("the map's HashSize is negative");

  std::optional<nrbf::Value> comparer;
  if (!mapMember(*root, "Comparer", comparer)) return false;
  if (!comparer) return fail("the map has no \"Comparer\"");
  // Null stands for the default comparer.
  const nrbf::Object* comparerObject = target(*comparer);
  if (comparer->kind != nrbf::Value::Kind::Null &&
      (!comparerObject || comparerObject->kind != nrbf::Object::Kind::Class || comparerObject == root)) {
    return fail("the map's Comparer is not an object of its own");
  }

  std::optional<nrbf::Value> pairs;
  if (!mapMember(*root, "KeyValuePairs", pairs)) return false;
  // A map that never held an entry is written without the member.
  if (!pairs || pairs->kind == nrbf::Value::Kind::Null) {
    if (hashSize != 0) return fail("the map has room for entries (HashSize) but no KeyValuePairs");
    out = UnlockTable::restored({}, version, 0);
    return true;
  }
  const nrbf::Object* array = target(*pairs);
  if (!array || array->kind != nrbf::Object::Kind::Array || array->array != nrbf::ArrayRecord::Binary ||
      array->binaryArrayType != 0 || array->rank != 1 ||
      (array->elementType != nrbf::BinaryType::SystemClass && array->elementType != nrbf::BinaryType::Class)) {
    return fail("the map's KeyValuePairs is not a one-dimensional array of pairs");
  }
  // The serializer's reader would drop the pairs of a map with no buckets; such
  // a file did not come from a map that held them.
  if (hashSize == 0 && array->length > 0) return fail("the map holds pairs but its HashSize is 0");

  std::vector<UnlockTable::Entry> entries;
  entries.reserve(array->values.size());
  for (std::size_t i = 0; i < array->values.size(); ++i) {
    UnlockTable::Entry entry;
    if (!pair(array->values[i], i, entry)) return false;
    entries.push_back(std::move(entry));
  }
  out = UnlockTable::restored(std::move(entries), version, hashSize);
  return true;
}

bool TableReader::pair(const nrbf::Value& element, std::size_t index, UnlockTable::Entry& out) {
  // Named only when something is wrong: this runs for every entry.
  const auto which = [index] { return "pair " + std::to_string(index); };
  const nrbf::Object* object = target(element);
  if (!object || object->kind != nrbf::Object::Kind::Class) {
    return fail(which() + " is " + (object ? "not a class instance" : describe(element.kind)));
  }
  std::optional<nrbf::Value> key;
  std::optional<nrbf::Value> value;
  if (!member(*object, "key", key)) return fail(which() + " has two members \"key\"");
  if (!member(*object, "value", value)) return fail(which() + " has two members \"value\"");
  if (!key || !value) return fail(which() + " has no \"" + std::string(key ? "value" : "key") + "\"");

  const nrbf::Object* text = target(*key);
  if (!text || text->kind != nrbf::Object::Kind::String) {
    return fail("the key of " + which() + " is " + (text ? "not a string" : describe(key->kind)));
  }
  if (!nrbf::isValidUtf8(text->text)) return fail("the key of " + which() + " is not valid UTF-8");
  if (value->kind != nrbf::Value::Kind::Int32) {
    return fail("the value of " + which() + " is " + describe(value->kind) + ", not an Int32");
  }
  if (!keys_.insert(text->text).second) return fail("key \"" + std::string(text->text) + "\" appears twice");
  out.first.assign(text->text);
  out.second = value->number;
  return true;
}

}  // namespace

std::vector<std::byte> encodeUnlockTable(const UnlockTable& table) {
  // A map that never had buckets is written without its pair array.
  const bool withPairs = table.bucketCount() > 0;
  const std::size_t memberCount = withPairs ? 4 : 3;

  std::size_t size = 17;                     // header
  size += 1 + 4 + stringSize(kMapName) + 4;  // map record
  for (std::size_t i = 0; i < memberCount; ++i) size += stringSize(kMapMembers[i]) + 1;
  size += 1 + stringSize(kComparerName) + 1;      // member type details
  size += 4 + 5 + 4;                              // Version, Comparer ref, HashSize
  size += 1 + 4 + stringSize(kComparerName) + 4;  // comparer record
  if (withPairs) {
    size += stringSize(kPairArrayName) + 5;                 // its type and the reference
    size += 1 + 4 + 1 + 4 + 4 + 1 + stringSize(kPairName);  // array record
    if (!table.empty()) {
      size += 1 + 4 + stringSize(kPairName) + 4 + stringSize("key") + stringSize("value") + 2 + 1;
      size += (table.size() - 1) * (1 + 4 + 4);  // ClassWithId for the others
    }
    for (const auto& [key, value] : table) size += 1 + 4 + stringSize(key) + 4;
  }
  size += 1;  // MessageEnd

  std::vector<std::byte> bytes(size);
  Writer w(bytes.data(), bytes.data() + bytes.size());
  w.byte(kHeader);
  w.int32(kMapId);
  w.int32(-1);  // header id
  w.int32(1);   // major version
  w.int32(0);   // minor version

  w.byte(kSystemClassWithMembersAndTypes);
  w.int32(kMapId);
  w.string(kMapName);
  w.int32(static_cast<int32_t>(memberCount));
  for (std::size_t i = 0; i < memberCount; ++i) w.string(kMapMembers[i]);
  w.byte(kTypePrimitive);
  w.byte(kTypeSystemClass);
  w.byte(kTypePrimitive);
  if (withPairs) w.byte(kTypeSystemClass);
  w.byte(kPrimitiveInt32);
  w.string(kComparerName);
  w.byte(kPrimitiveInt32);
  if (withPairs) w.string(kPairArrayName);
  w.int32(table.version());
  w.byte(kMemberReference);
  w.int32(kComparerId);
  w.int32(table.bucketCount());
  if (withPairs) {
    w.byte(kMemberReference);
    w.int32(kArrayId);
  }

  w.byte(kSystemClassWithMembersAndTypes);
  w.int32(kComparerId);
  w.string(kComparerName);
  w.int32(0);

  if (withPairs) {
    w.byte(kBinaryArray);
    w.int32(kArrayId);
    w.byte(0);  // single-dimensional
    w.int32(1);
    w.int32(static_cast<int32_t>(table.size()));
    w.byte(kTypeSystemClass);
    w.string(kPairName);
    std::size_t i = 0;
    for (const auto& [key, value] : table) {
      if (i == 0) {
        w.byte(kSystemClassWithMembersAndTypes);
        w.int32(pairId(0));
        w.string(kPairName);
        w.int32(2);
        w.string("key");
        w.string("value");
        w.byte(kTypeString);
        w.byte(kTypePrimitive);
        w.byte(kPrimitiveInt32);
      } else {
        w.byte(kClassWithId);
        w.int32(pairId(i));
        w.int32(pairId(0));
      }
      w.byte(kBinaryObjectString);
      w.int32(keyId(i));
      w.string(key);
      w.int32(value);
      ++i;
    }
  }
  w.byte(kMessageEnd);
  if (!w.filled()) throw std::logic_error("unlock-file encoder: the record sizes and the writing disagree");
  return bytes;
}

UnlockFileResult decodeUnlockTable(std::span<const std::byte> bytes) {
  // A file of the game's size parses within this arena without touching the
  // heap; larger input spills over to it.
  std::array<std::byte, 16 * 1024> buffer;
  Arena arena(buffer.data(), buffer.size());

  UnlockFileResult result;
  nrbf::Message message(&arena);
  if (!nrbf::parse(bytes, message, result.error)) return result;
  TableReader reader(message, &arena);
  UnlockTable table;
  if (!reader.read(table)) {
    result.error = std::move(reader.error);
    return result;
  }
  result.table = std::move(table);
  return result;
}

UnlockFileResult loadUnlockFile(const std::filesystem::path& path) {
  UnlockFileResult result;
  const auto content = readWholeFile(path, &result.error, kMaxUnlockFileBytes);
  if (!content) return result;
  result = decodeUnlockTable(std::as_bytes(std::span(content->data(), content->size())));
  if (!result) result.error = path.string() + ": " + result.error;
  return result;
}

bool saveUnlockFile(const std::filesystem::path& path, const UnlockTable& table, std::string* error) {
  return writeFileAtomically(path, encodeUnlockTable(table), error);
}

}  // namespace vt
