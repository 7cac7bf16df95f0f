/*
 * Reads a .NET binary serialization stream into a Message, a flat list of objects that refer to
 * one another by id. parse() runs a Reader once over the bytes: it checks the header, reads
 * records up to the end marker, then checks that references lead somewhere and that the root
 * reaches every object. Class and array records call value() for their slots, which may call them
 * again for nested records, and each object is stored through define(). A failed step returns
 * false up the whole chain. Names and strings are views into the input, so the bytes must outlive
 * the Message.
 */
#include "core/nrbf_reader.h"

#include <algorithm>
#include <limits>
#include <set>

namespace vt::nrbf {

namespace {

enum Record : uint8_t {
  kHeader = 0,
  kClassWithId = 1,
  kSystemClassWithMembers = 2,
  kClassWithMembers = 3,
  kSystemClassWithMembersAndTypes = 4,
  kClassWithMembersAndTypes = 5,
  kBinaryObjectString = 6,
  kBinaryArray = 7,
  kMemberPrimitiveTyped = 8,
  kMemberReference = 9,
  kObjectNull = 10,
  kMessageEnd = 11,
  kBinaryLibrary = 12,
  kObjectNullMultiple256 = 13,
  kObjectNullMultiple = 14,
  kArraySinglePrimitive = 15,
  kArraySingleObject = 16,
  kArraySingleString = 17,
};

// Inline records nest (a class member holding a class); real messages nest a
// few levels, this bounds the reader's own recursion.
constexpr int kMaxDepth = 32;
// The runtime's own limit on array rank.
constexpr int32_t kMaxRank = 32;

// What a member or element slot may hold, from its declared type.
enum class Slot : uint8_t { Any, String, Class, Array };

// Primitive falls into the default as well, but its slot goes unused: bare primitives have no
// record byte and are read by primitive() instead of value().
Slot slotFor(BinaryType type) {
  switch (type) {
    case BinaryType::String: return Slot::String;
    case BinaryType::SystemClass:
    case BinaryType::Class: return Slot::Class;
    case BinaryType::ObjectArray:
    case BinaryType::StringArray:
    case BinaryType::PrimitiveArray: return Slot::Array;
    default: return Slot::Any;
  }
}

// Bytes a primitive takes at least (Char and Decimal vary).
std::size_t minimumSize(PrimitiveType type) {
  // primitive() skips exactly this many bytes for a type without a case of its own, so the sizes
  // of those types must be exact. The 1 for Decimal is its length prefix, for Char its lead byte.
  switch (type) {
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16: return 2;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single: return 4;
    case PrimitiveType::Double:
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime: return 8;
    default: return 1;
  }
}

}  // namespace

Message::Message(Arena* memory)
    : memory_(memory), objects_(memory), classes_(memory), objectIndex_(memory), metadataIndex_(memory) {}

const Object* Message::object(int32_t id) const {
  auto it = objectIndex_.find(id);
  return it == objectIndex_.end() ? nullptr : &objects_[it->second];
}

// Serves one pass over one message: run() goes from the first byte to the last and cannot be
// repeated.
class Reader {
 public:
  Reader(std::span<const std::byte> bytes, Message& message)
      : begin_(reinterpret_cast<const uint8_t*>(bytes.data())),
        at_(begin_),
        end_(begin_ + bytes.size()),
        message_(message),
        libraries_(message.memory_),
        libraryRefs_(message.memory_),
        objectRefs_(message.memory_) {
    // A guess, not a bound: unlock files hold an object for every 36 bytes or
    // so. Sized up front, the table need not regrow while it fills.
    message.objects_.reserve(bytes.size() / 32 + 8);
  }

  bool run();
  std::string error;

 private:
  std::size_t left() const { return static_cast<std::size_t>(end_ - at_); }
  std::size_t offset() const { return static_cast<std::size_t>(at_ - begin_); }
  bool fail(std::string_view what);
  bool truncated() { return fail("the message ends inside a record"); }

  bool byte(uint8_t& out);
  bool int32(int32_t& out);
  bool skip(std::size_t count);
  bool lengthPrefixed(std::string_view& out);
  bool primitiveType(PrimitiveType& out);
  bool primitive(PrimitiveType type, Value& out);
  bool objectId(int32_t& out);
  bool libraryRef();

  bool resolve();
  bool topLevel(uint8_t record);
  bool value(Slot slot, bool inArray, int depth, Value& out);
  bool library();
  bool stringRecord(Value& out);
  bool classRecord(uint8_t record, int depth, Value& out);
  bool classInfo(ClassInfo& info, int32_t& id);
  bool binaryType(BinaryType& out);
  bool additionalInfo(Member& member);
  bool memberTypes(ClassInfo& info);
  bool arrayRecord(uint8_t record, int depth, Value& out);
  bool elements(uint32_t index, Slot slot, int32_t length, int depth);
  Object newObject(Object::Kind kind) { return Object(kind, message_.memory_); }
  bool define(Object object, uint32_t& index);

  const uint8_t* begin_;
  const uint8_t* at_;
  const uint8_t* end_;
  Message& message_;
  ArenaSet<int32_t> libraries_;
  ArenaVector<int32_t> libraryRefs_;  // checked at the end: a library may come later
  ArenaVector<int32_t> objectRefs_;   // likewise for MemberReference targets
};

// Keeps the first message and returns false, so a caller can fail and return in one statement. The
// offset is that of the next unread byte: a bad member type at byte 40 is reported at 41, while
// topLevel() and value() step back first and report a bad record type at 40 as 40.
bool Reader::fail(std::string_view what) {
  if (error.empty()) error = "at byte " + std::to_string(offset()) + ": " + std::string(what);
  return false;
}

bool Reader::byte(uint8_t& out) {
  if (left() < 1) return truncated();
  out = *at_++;
  return true;
}

bool Reader::int32(int32_t& out) {
  if (left() < 4) return truncated();
  // Built byte by byte, low byte first, so the result depends on neither the host's byte order nor
  // the alignment of at_. The bytes 2C 01 00 00 give 44 + 1 * 256 = 300.
  const uint32_t bits = uint32_t{at_[0]} | uint32_t{at_[1]} << 8 | uint32_t{at_[2]} << 16 | uint32_t{at_[3]} << 24;
  out = static_cast<int32_t>(bits);
  at_ += 4;
  return true;
}

bool Reader::skip(std::size_t count) {
  if (left() < count) return truncated();
  at_ += count;
  return true;
}

bool Reader::lengthPrefixed(std::string_view& out) {
  // 7 bits a byte, low first, at most 5 bytes; the length is a non-negative int32.
  uint32_t length = 0;
  // The high bit of a byte says that another follows. AC 02 gives 0x2C = 44 from the first byte
  // and 2 << 7 = 256 from the second, a length of 300.
  for (int i = 0;; ++i) {
    uint8_t b = 0;
    if (!byte(b)) return false;
    // The fifth byte lands at bit 28, so only its low three bits fit below bit 31. The test also
    // refuses a set continuation bit, which ends the loop after five bytes at the latest.
    if (i == 4 && b > 0x07) return fail("string length does not fit in 31 bits");
    length |= uint32_t{b & 0x7Fu} << (7 * i);
    if ((b & 0x80) == 0) break;
  }
  if (length > left()) return fail("string of " + std::to_string(length) + " bytes runs past the end of the message");
  out = std::string_view(reinterpret_cast<const char*>(at_), length);
  at_ += length;
  return true;
}

bool Reader::primitiveType(PrimitiveType& out) {
  uint8_t code = 0;
  if (!byte(code)) return false;
  // 4 is unused; 17 (Null) and 18 (String) carry no primitive value.
  if (code < 1 || code > 16 || code == 4) return fail("bad primitive type " + std::to_string(code));
  out = static_cast<PrimitiveType>(code);
  return true;
}

// Only an Int32 keeps its value. Other types are checked and stepped over, and the Value records
// just that some primitive stood there.
bool Reader::primitive(PrimitiveType type, Value& out) {
  out.kind = Value::Kind::OtherPrimitive;
  switch (type) {
    case PrimitiveType::Int32: {
      out.kind = Value::Kind::Int32;
      return int32(out.number);
    }
    case PrimitiveType::Char: {
      // One UTF-16 unit written as UTF-8: one to three bytes.
      uint8_t lead = 0;
      if (!byte(lead)) return false;
      // A result of 3 stands for each lead byte that cannot start a single UTF-16 unit: stray
      // continuation bytes 80 to BF and the leads of longer sequences from F0 up. E2 gives 2, so
      // three bytes in all.
      const std::size_t more = lead < 0x80 ? 0 : (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2 : 3;
      if (more == 3) return fail("bad UTF-8 in a Char");
      if (left() < more) return truncated();
      if (!isValidUtf8(std::string_view(reinterpret_cast<const char*>(at_ - 1), more + 1))) {
        return fail("bad UTF-8 in a Char");
      }
      at_ += more;
      return true;
    }
    case PrimitiveType::Decimal: {
      std::string_view text;
      return lengthPrefixed(text);
    }
    default: return skip(minimumSize(type));
  }
}

bool Reader::objectId(int32_t& out) {
  if (!int32(out)) return false;
  if (out == 0) return fail("object id 0");
  return true;
}

bool Reader::libraryRef() {
  int32_t id = 0;
  if (!int32(id)) return false;
  libraryRefs_.push_back(id);
  return true;
}

// Stores the object and hands back its index, which stays right while nested records grow
// objects_; a reference would not. The id is entered first, so a duplicate fails before anything
// is appended and the index map and objects_ keep matching.
bool Reader::define(Object object, uint32_t& index) {
  index = static_cast<uint32_t>(message_.objects_.size());
  if (!message_.objectIndex_.emplace(object.id, index).second) {
    return fail("object id " + std::to_string(object.id) + " is defined twice");
  }
  message_.objects_.push_back(std::move(object));
  return true;
}

bool Reader::run() {
  uint8_t record = 0;
  int32_t headerId = 0;
  int32_t major = 0;
  int32_t minor = 0;
  if (!byte(record)) return false;
  if (record != kHeader) return fail("not a serialization stream: no header record");
  if (!int32(message_.rootId_) || !int32(headerId) || !int32(major) || !int32(minor)) return false;
  if (major != 1 || minor != 0) {
    return fail("format version " + std::to_string(major) + "." + std::to_string(minor) + ", expected 1.0");
  }
  for (;;) {
    if (!byte(record)) return false;
    if (record == kMessageEnd) break;
    if (!topLevel(record)) return false;
  }
  if (left() != 0) return fail(std::to_string(left()) + " bytes after the end of the message");
  return resolve();
}

// Runs after the last record, when forward references can be judged. The checks are ordered: the
// walk from the root looks ids up without testing the result, so the references and the root must
// have been found first.
bool Reader::resolve() {
  const auto failed = [&](std::string what) {
    error = std::move(what);
    return false;
  };
  for (int32_t id : libraryRefs_) {
    if (!libraries_.contains(id)) {
      return failed("reference to library " + std::to_string(id) + ", which is never defined");
    }
  }
  for (int32_t id : objectRefs_) {
    if (!message_.object(id)) return failed("reference to object " + std::to_string(id) + ", which is never defined");
  }
  const auto root = message_.objectIndex_.find(message_.rootId_);
  if (root == message_.objectIndex_.end()) {
    return failed("the root object " + std::to_string(message_.rootId_) + " is never defined");
  }

  // A writer writes only what it reaches from the root, so a record that
  // hangs off nothing means a count or length somewhere is wrong.
  const auto& objects = message_.objects_;
  // An explicit stack, so a long chain of references costs no call depth. An object is marked when
  // it is pushed, not when popped, so it is pushed once at most and cycles end.
  ArenaVector<bool> seen(objects.size(), false, message_.memory_);
  ArenaVector<uint32_t> pending(message_.memory_);
  seen[root->second] = true;
  pending.push_back(root->second);
  while (!pending.empty()) {
    const uint32_t index = pending.back();
    pending.pop_back();
    for (const Value& v : objects[index].values) {
      if (v.kind != Value::Kind::Object) continue;
      // The find cannot miss: an id of this kind comes either from a reference checked above or
      // from a record that define() has stored.
      const uint32_t next = message_.objectIndex_.find(v.number)->second;
      if (!seen[next]) {
        seen[next] = true;
        pending.push_back(next);
      }
    }
  }
  for (std::size_t i = 0; i < objects.size(); ++i) {
    if (!seen[i]) return failed("object " + std::to_string(objects[i].id) + " is not reachable from the root");
  }
  return true;
}

bool Reader::topLevel(uint8_t record) {
  Value discarded;
  switch (record) {
    case kBinaryLibrary: return library();
    case kBinaryObjectString: return stringRecord(discarded);
    case kClassWithId:
    case kSystemClassWithMembers:
    case kClassWithMembers:
    case kSystemClassWithMembersAndTypes:
    case kClassWithMembersAndTypes: return classRecord(record, 0, discarded);
    case kBinaryArray:
    case kArraySinglePrimitive:
    case kArraySingleObject:
    case kArraySingleString: return arrayRecord(record, 0, discarded);
    default: --at_; return fail("record type " + std::to_string(record) + " where an object record must stand");
  }
}

// Reads the one record that fills a member or element slot. A top-level record has depth 0 and its
// slots 1, so slots down to depth 32 are read and one at 33 fails, even if it holds just a null.
// inArray admits null runs, which have no meaning for a single member.
bool Reader::value(Slot slot, bool inArray, int depth, Value& out) {
  if (depth > kMaxDepth) return fail("objects nested too deeply");
  uint8_t record = 0;
  for (;;) {  // library records may stand before any value
    if (!byte(record)) return false;
    if (record != kBinaryLibrary) break;
    if (!library()) return false;
  }

  const auto misplaced = [&] {
    --at_;
    return fail("record type " + std::to_string(record) + " does not fit this member's type");
  };
  switch (record) {
    case kObjectNull: out = Value{Value::Kind::Null, 0}; return true;
    // A reference is accepted for any declared type, as its target may not have been read yet;
    // only its existence is checked, in resolve().
    case kMemberReference: {
      int32_t id = 0;
      if (!objectId(id)) return false;
      objectRefs_.push_back(id);
      out = Value{Value::Kind::Object, id};
      return true;
    }
    case kObjectNullMultiple256:
    case kObjectNullMultiple: {
      if (!inArray) return misplaced();
      int32_t count = 0;
      if (record == kObjectNullMultiple256) {
        uint8_t small = 0;
        if (!byte(small)) return false;
        count = small;
      } else if (!int32(count)) {
        return false;
      }
      // A run of 0 would leave elements() looping without progress, and a negative one would raise
      // its count of remaining elements.
      if (count < 1) return fail("null run of " + std::to_string(count));
      out = Value{Value::Kind::NullRun, count};
      return true;
    }
    case kMemberPrimitiveTyped: {
      // This record carries its own type byte, for a primitive in a slot declared as plain object.
      // A member declared primitive never comes through value().
      if (slot != Slot::Any) return misplaced();
      PrimitiveType type = PrimitiveType::Int32;
      return primitiveType(type) && primitive(type, out);
    }
    case kBinaryObjectString:
      if (slot != Slot::Any && slot != Slot::String) return misplaced();
      return stringRecord(out);
    case kClassWithId:
    case kSystemClassWithMembers:
    case kClassWithMembers:
    case kSystemClassWithMembersAndTypes:
    case kClassWithMembersAndTypes:
      if (slot != Slot::Any && slot != Slot::Class) return misplaced();
      return classRecord(record, depth, out);
    case kBinaryArray:
    case kArraySinglePrimitive:
    case kArraySingleObject:
    case kArraySingleString:
      if (slot != Slot::Any && slot != Slot::Array) return misplaced();
      return arrayRecord(record, depth, out);
    default: --at_; return fail("record type " + std::to_string(record) + " where a value must stand");
  }
}

bool Reader::library() {
  int32_t id = 0;
  std::string_view name;
  if (!int32(id)) return false;
  if (id <= 0) return fail("library id " + std::to_string(id));
  if (!lengthPrefixed(name)) return false;
  if (!libraries_.insert(id).second) return fail("library id " + std::to_string(id) + " is defined twice");
  return true;
}

bool Reader::stringRecord(Value& out) {
  Object object = newObject(Object::Kind::String);
  uint32_t index = 0;
  if (!objectId(object.id) || !lengthPrefixed(object.text) || !define(std::move(object), index)) return false;
  out = Value{Value::Kind::Object, message_.objects_[index].id};
  return true;
}

bool Reader::classInfo(ClassInfo& info, int32_t& id) {
  int32_t count = 0;
  if (!objectId(id) || !lengthPrefixed(info.name) || !int32(count)) return false;
  // Each member name takes at least one byte.
  if (count < 0 || static_cast<std::size_t>(count) > left()) {
    return fail("member count " + std::to_string(count) + " does not fit in the message");
  }
  info.members.resize(static_cast<std::size_t>(count));
  for (Member& member : info.members) {
    if (!lengthPrefixed(member.name)) return false;
  }
  return true;
}

bool Reader::binaryType(BinaryType& out) {
  uint8_t type = 0;
  if (!byte(type)) return false;
  if (type > static_cast<uint8_t>(BinaryType::PrimitiveArray)) return fail("bad member type " + std::to_string(type));
  out = static_cast<BinaryType>(type);
  return true;
}

// Reads exactly the bytes that follow for this type, or the reader would lose its place. The class
// names are dropped; the primitive code and the library reference are kept.
bool Reader::additionalInfo(Member& member) {
  switch (member.type) {
    case BinaryType::Primitive:
    case BinaryType::PrimitiveArray: return primitiveType(member.primitive);
    case BinaryType::SystemClass: {
      std::string_view name;
      return lengthPrefixed(name);
    }
    case BinaryType::Class: {
      std::string_view name;
      return lengthPrefixed(name) && libraryRef();
    }
    default: return true;
  }
}

bool Reader::memberTypes(ClassInfo& info) {
  // All the types first, then the extra information of those that have some.
  for (Member& member : info.members) {
    if (!binaryType(member.type)) return false;
  }
  for (Member& member : info.members) {
    if (!additionalInfo(member)) return false;
  }
  return true;
}

// A class layout is written with an object and filed under that object's id. If object 5 brings
// the layout, a later kClassWithId record with id 9 and metadata id 5 shares its classIndex and
// goes straight to the member values. Object 9 is not filed, so naming 9 as metadata fails.
bool Reader::classRecord(uint8_t record, int depth, Value& out) {
  Object object = newObject(Object::Kind::Class);
  if (record == kClassWithId) {
    int32_t metadataId = 0;
    if (!objectId(object.id) || !int32(metadataId)) return false;
    auto it = message_.metadataIndex_.find(metadataId);
    if (it == message_.metadataIndex_.end()) {
      return fail("class metadata " + std::to_string(metadataId) + " is not defined before its use");
    }
    object.classIndex = it->second;
  } else {
    ClassInfo info{{}, ArenaVector<Member>(message_.memory_)};
    if (!classInfo(info, object.id)) return false;
    const bool typed = record == kSystemClassWithMembersAndTypes || record == kClassWithMembersAndTypes;
    if (typed && !memberTypes(info)) return false;
    // The library id follows the member types, so it must be read after them; system classes have
    // none.
    if ((record == kClassWithMembers || record == kClassWithMembersAndTypes) && !libraryRef()) return false;
    object.classIndex = static_cast<uint32_t>(message_.classes_.size());
    message_.classes_.push_back(std::move(info));
    // Ids are unique across objects, so this cannot clash where define() does not.
    message_.metadataIndex_.emplace(object.id, object.classIndex);
  }
  const std::size_t count = message_.classes_[object.classIndex].members.size();
  object.values.reserve(count);
  uint32_t index = 0;
  if (!define(std::move(object), index)) return false;

  for (std::size_t i = 0; i < count; ++i) {
    // Copied: the nested reads below may grow classes_ and objects_.
    const Member member = message_.classes_[message_.objects_[index].classIndex].members[i];
    Value v;
    if (member.type == BinaryType::Primitive) {
      if (!primitive(member.primitive, v)) return false;
    } else if (!value(slotFor(member.type), false, depth + 1, v)) {
      return false;
    }
    message_.objects_[index].values.push_back(v);
  }
  out = Value{Value::Kind::Object, message_.objects_[index].id};
  return true;
}

// Reads the array's header, stores the object, then reads its elements. Primitive elements are
// only checked and stepped over, so values stays empty and length alone tells how many there were.
bool Reader::arrayRecord(uint8_t record, int depth, Value& out) {
  Object object = newObject(Object::Kind::Array);
  if (!objectId(object.id)) return false;
  Slot slot = Slot::Any;
  bool primitiveElements = false;
  PrimitiveType elementPrimitive = PrimitiveType::Int32;

  if (record == kBinaryArray) {
    object.array = ArrayRecord::Binary;
    if (!byte(object.binaryArrayType) || !int32(object.rank)) return false;
    if (object.binaryArrayType > 5) return fail("bad array type " + std::to_string(object.binaryArrayType));
    if (object.rank < 1 || object.rank > kMaxRank) return fail("array rank " + std::to_string(object.rank));
    // Checked after each factor, total stays below 2^31 before the next multiplication, and the
    // product of two such numbers fits in 64 bits. Lengths 65536 and 32768 make 2147483648, one
    // more than allowed.
    int64_t total = 1;
    for (int32_t i = 0; i < object.rank; ++i) {
      int32_t length = 0;
      if (!int32(length)) return false;
      if (length < 0) return fail("negative array length");
      total *= length;
      if (total > std::numeric_limits<int32_t>::max()) return fail("array too large");
    }
    object.length = static_cast<int32_t>(total);
    // These types carry a lower bound for each dimension, an int32 each, which is skipped; with
    // the rank held to 32 that is at most 128 bytes.
    const bool offsets = object.binaryArrayType >= 3;
    if (offsets && !skip(4 * static_cast<std::size_t>(object.rank))) return false;
    Member element;
    if (!binaryType(element.type) || !additionalInfo(element)) return false;
    object.elementType = element.type;
    primitiveElements = element.type == BinaryType::Primitive;
    elementPrimitive = element.primitive;
    slot = slotFor(element.type);
  } else {
    if (!int32(object.length)) return false;
    if (object.length < 0) return fail("negative array length");
    if (record == kArraySinglePrimitive) {
      object.array = ArrayRecord::SinglePrimitive;
      object.elementType = BinaryType::Primitive;
      if (!primitiveType(elementPrimitive)) return false;
      primitiveElements = true;
    } else if (record == kArraySingleObject) {
      object.array = ArrayRecord::SingleObject;
      object.elementType = BinaryType::Object;
    } else {
      object.array = ArrayRecord::SingleString;
      object.elementType = BinaryType::String;
      slot = Slot::String;
    }
  }

  const int32_t length = object.length;
  uint32_t index = 0;
  if (!define(std::move(object), index)) return false;
  if (primitiveElements) {
    // Fails at once on a length the bytes cannot hold, before looping over it. The product needs
    // 64 bits: 600000000 Doubles take 4800000000 bytes.
    if (static_cast<uint64_t>(length) * minimumSize(elementPrimitive) > left()) {
      return fail("array of " + std::to_string(length) + " elements runs past the end of the message");
    }
    Value ignored;
    for (int32_t i = 0; i < length; ++i) {
      if (!primitive(elementPrimitive, ignored)) return false;
    }
  } else if (!elements(index, slot, length, depth)) {
    return false;
  }
  out = Value{Value::Kind::Object, message_.objects_[index].id};
  return true;
}

// Fills values until the declared length is covered. A null run stays one Value, so values can be
// shorter than length: for length 10, one reference and a run of 9 leave two entries. Whoever
// walks the elements has to add up the runs.
bool Reader::elements(uint32_t index, Slot slot, int32_t length, int depth) {
  // Only what the bytes can hold is reserved: a null run covers many elements in a few bytes.
  message_.objects_[index].values.reserve(std::min(static_cast<std::size_t>(length), left()));
  int32_t remaining = length;
  while (remaining > 0) {
    Value v;
    if (!value(slot, true, depth + 1, v)) return false;
    const int32_t covers = v.kind == Value::Kind::NullRun ? v.number : 1;
    if (covers > remaining) return fail("null run past the end of its array");
    remaining -= covers;
    message_.objects_[index].values.push_back(v);
  }
  return true;
}

// The Message should come in empty, since ids already in it would count as duplicates. On failure
// it is left partly filled and error is set; on success error is untouched.
bool parse(std::span<const std::byte> bytes, Message& message, std::string& error) {
  Reader reader(bytes, message);
  if (reader.run()) return true;
  error = std::move(reader.error);
  return false;
}

// Decodes each sequence to its code point and judges that. E2 82 AC gives 2, then 0x82, then
// 0x20AC, which is at least 0x800 and passes; C0 80 gives 0, below 0x80, and fails as overlong.
// Empty text is valid.
bool isValidUtf8(std::string_view text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const auto* end = p + text.size();
  while (p < end) {
    const unsigned char lead = *p++;
    if (lead < 0x80) continue;
    std::size_t more = 0;
    uint32_t min = 0;
    uint32_t code = 0;
    if ((lead & 0xE0) == 0xC0) {
      more = 1, min = 0x80, code = lead & 0x1Fu;
    } else if ((lead & 0xF0) == 0xE0) {
      more = 2, min = 0x800, code = lead & 0x0Fu;
    } else if ((lead & 0xF8) == 0xF0) {
      more = 3, min = 0x10000, code = lead & 0x07u;
    } else {
      return false;
    }
    if (static_cast<std::size_t>(end - p) < more) return false;
    for (std::size_t i = 0; i < more; ++i) {
      if ((p[i] & 0xC0) != 0x80) return false;
      code = code << 6 | (p[i] & 0x3Fu);
    }
    p += more;
    // Overlong forms, UTF-16 surrogates and code points past U+10FFFF are not UTF-8.
    if (code < min || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return false;
  }
  return true;
}

}  // namespace vt::nrbf
