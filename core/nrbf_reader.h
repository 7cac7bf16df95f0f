#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/arena.h"

// A reader of MS-NRBF messages (the stream format of the .NET binary
// serializer) into a flat object table. It checks the grammar, ids and
// references and nothing of what the objects mean; the unlock-file decoder
// reads its table out of the result.
//
// Input is untrusted: every length is checked against the bytes left before
// anything is sized by it, so memory stays proportional to the input; inline
// nesting is bounded; each byte is read once. All storage comes from the
// arena given to the Message (the decoder hands it a stack arena).
namespace vt::nrbf {

enum class BinaryType : uint8_t {
  Primitive = 0,
  String = 1,
  Object = 2,
  SystemClass = 3,
  Class = 4,
  ObjectArray = 5,
  StringArray = 6,
  PrimitiveArray = 7,
};

enum class PrimitiveType : uint8_t {
  Boolean = 1,
  Byte = 2,
  Char = 3,
  Decimal = 5,
  Double = 6,
  Int16 = 7,
  Int32 = 8,
  Int64 = 9,
  SByte = 10,
  Single = 11,
  TimeSpan = 12,
  DateTime = 13,
  UInt16 = 14,
  UInt32 = 15,
  UInt64 = 16,
};

// A member value or array element.
struct Value {
  enum class Kind : uint8_t {
    Null,
    NullRun,         // number = how many consecutive null elements (arrays only)
    Int32,           // number = the value
    OtherPrimitive,  // any other primitive; its value is not kept
    Object,          // number = object id, inline or by reference (resolved)
  };
  Kind kind = Kind::Null;
  int32_t number = 0;
};

struct Member {
  std::string_view name;
  BinaryType type = BinaryType::Object;            // members of untyped class records are Object
  PrimitiveType primitive = PrimitiveType::Int32;  // for Primitive and PrimitiveArray
};

// Class metadata: carried by every class record except ClassWithId, which
// points at an earlier one.
struct ClassInfo {
  std::string_view name;
  ArenaVector<Member> members;
};

enum class ArrayRecord : uint8_t { Binary, SinglePrimitive, SingleObject, SingleString };

struct Object {
  enum class Kind : uint8_t { Class, String, Array };
  Object(Kind k, Arena* memory) : kind(k), values(memory) {}

  Kind kind;
  int32_t id = 0;
  uint32_t classIndex = 0;  // Class: index into Message::classes
  std::string_view text;    // String: its UTF-8 bytes, in the input
  // Array: which record, and for BinaryArray its shape and element type.
  ArrayRecord array = ArrayRecord::Binary;
  uint8_t binaryArrayType = 0;  // 0 = single-dimensional without offsets
  int32_t rank = 1;
  BinaryType elementType = BinaryType::Object;
  int32_t length = 0;  // total element count
  // Class: one per member, in member order. Array of non-primitive elements:
  // the elements, runs of nulls as one NullRun. Primitive arrays keep nothing.
  ArenaVector<Value> values;
};

class Message {
 public:
  explicit Message(Arena* memory);

  int32_t rootId() const { return rootId_; }
  // Null when no object has this id; every reference in a parsed message resolves.
  const Object* object(int32_t id) const;
  const ClassInfo& classOf(const Object& object) const { return classes_[object.classIndex]; }

 private:
  friend class Reader;

  Arena* memory_;
  int32_t rootId_ = 0;
  ArenaVector<Object> objects_;
  ArenaVector<ClassInfo> classes_;
  // Ordered maps, not hashed ones: the ids are the input's choice, and a
  // tree's lookups stay logarithmic whatever ids it picks.
  ArenaMap<int32_t, uint32_t> objectIndex_;
  ArenaMap<int32_t, uint32_t> metadataIndex_;  // class record id -> classes_ index
};

// Parses one whole message (header to MessageEnd, nothing after it). On
// failure returns false and sets error to one line saying what and where.
bool parse(std::span<const std::byte> bytes, Message& message, std::string& error);

// Strings in the format are UTF-8; the runtime would silently replace bad
// sequences, so data read from them is checked with this.
bool isValidUtf8(std::string_view text);

}  // namespace vt::nrbf
