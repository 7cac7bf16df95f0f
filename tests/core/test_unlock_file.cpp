/*
 * Builds serialized tables byte by byte and checks which ones the decoder takes and what it says
 * about those it refuses, then checks saving and loading on disk. Small builders return one record
 * or a run of values, and + joins them into a message. valid() is the plain message for two
 * entries, and the accepting and rejecting cases are mostly variants of it. Records find each
 * other by number, so object, metadata and library ids must be kept in step by hand: apart from
 * the cases about broken ids, a ref needs exactly one record with that id.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/unlock_file.h"

namespace vt {
namespace {

using Entries = std::vector<UnlockTable::Entry>;

// Builds messages record by record, so each case below shows the one thing
// it changes. Type names are short on purpose: the reader needs none of them.
struct Bytes {
  std::vector<std::byte> data;

  Bytes() = default;
  // Each number in the braces is one byte, usually the record type, and wider fields are chained
  // on: Bytes{9}.i32(2) is five bytes.
  Bytes(std::initializer_list<int> raw) {
    for (int b : raw) u8(b);
  }
  Bytes& u8(int b) {
    data.push_back(static_cast<std::byte>(b));
    return *this;
  }
  // Writes the low byte first, so 300 becomes 2C 01 00 00 and -1 becomes four FF bytes. The cast
  // to unsigned makes the shift bring in zeros for negative values.
  Bytes& i32(int32_t v) {
    for (int shift = 0; shift < 32; shift += 8) u8(static_cast<int>((static_cast<uint32_t>(v) >> shift) & 0xFF));
    return *this;
  }
  // The length goes first, seven bits to a byte with the low group leading, and the high bit says
  // that another byte follows. A length of 300 gives AC 02: 300 & 0x7F is 2C, marked with 0x80,
  // and 300 >> 7 is 2. An empty string still writes one zero byte.
  Bytes& str(std::string_view s) {
    for (std::size_t n = s.size();; n >>= 7) {
      if (n < 0x80) {
        u8(static_cast<int>(n));
        break;
      }
      u8(static_cast<int>((n & 0x7F) | 0x80));
    }
    for (char c : s) u8(static_cast<unsigned char>(c));
    return *this;
  }
  // Copies the left side, so shared pieces such as map and rest below can go into many messages
  // unchanged.
  Bytes operator+(const Bytes& more) const {
    Bytes joined = *this;
    joined.data.insert(joined.data.end(), more.data.begin(), more.data.end());
    return joined;
  }
};

Bytes i32(int32_t v) { return Bytes().i32(v); }
// Type 0, the root object's id, a header id of -1, then format version 1.0 as two numbers. The
// root defaults to 1, the id mapRecord also defaults to.
Bytes header(int32_t root = 1) { return Bytes{0}.i32(root).i32(-1).i32(1).i32(0); }
Bytes end() { return Bytes{11}; }
Bytes ref(int32_t id) { return Bytes{9}.i32(id); }
Bytes null() { return Bytes{10}; }
// The id shares one number space with classes and arrays, so it must not be used twice in a
// message.
Bytes text(int32_t id, std::string_view s) { return Bytes{6}.i32(id).str(s); }
// The first 8 is the record type, the second the code for Int32, which is also the default in
// primitive().
Bytes typedInt32(int32_t v) { return Bytes{8, 8}.i32(v); }  // MemberPrimitiveTyped

// What extra must hold depends on type: the primitive's code for 0, a type name for 3, a type name
// and library id for 4, and nothing for 1 and 2.
struct MemberType {
  std::string name;
  int type;     // 0 primitive, 1 string, 2 object, 3 system class, 4 class
  Bytes extra;  // the additional type information
};
MemberType primitive(std::string name, int code = 8) { return {std::move(name), 0, Bytes{code}}; }
MemberType string(std::string name) { return {std::move(name), 1, {}}; }
MemberType systemClass(std::string name, std::string_view type) { return {std::move(name), 3, Bytes().str(type)}; }

// SystemClassWithMembersAndTypes, or ClassWithMembersAndTypes with a library.
Bytes typedClass(int32_t id, std::string_view name, const std::vector<MemberType>& members, const Bytes& values,
                 std::optional<int32_t> library = std::nullopt) {
  Bytes b{library ? 5 : 4};
  b.i32(id).str(name).i32(static_cast<int32_t>(members.size()));
  // Names, types and extra information are three separate runs, not one group per member, and the
  // library id comes after them. The values must follow in member order: a primitive is written
  // bare, because its type is already declared, and anything else is a record.
  for (const auto& m : members) b.str(m.name);
  for (const auto& m : members) b.u8(m.type);
  for (const auto& m : members) b = b + m.extra;
  if (library) b.i32(*library);
  return b + values;
}
// SystemClassWithMembers: no types, every value a record.
Bytes untypedClass(int32_t id, std::string_view name, const std::vector<std::string>& members, const Bytes& values) {
  // With no types declared, a bare number could not be told from a record, so callers wrap
  // primitives in typedInt32.
  Bytes b{2};
  b.i32(id).str(name).i32(static_cast<int32_t>(members.size()));
  for (const auto& m : members) b.str(m);
  return b + values;
}
// Borrows member names and types from the class record whose id is metadata, so values must match
// that record's order and types.
Bytes classWithId(int32_t id, int32_t metadata, const Bytes& values) { return Bytes{1}.i32(id).i32(metadata) + values; }
Bytes pairArray(int32_t id, int32_t length, const Bytes& elements) {
  // One dimension, element type 3 with its class name, then the elements. The length is passed
  // apart from the elements so that a case can make the two disagree.
  return Bytes{7}.i32(id).u8(0).i32(1).i32(length).u8(3).str("P") + elements;
}

const std::vector<MemberType> kMapMembers = {primitive("Version"), systemClass("Comparer", "C"), primitive("HashSize"),
                                             systemClass("KeyValuePairs", "P[]")};
const std::vector<MemberType> kPairMembers = {string("key"), primitive("value")};

Bytes mapRecord(const Bytes& values, int32_t id = 1) { return typedClass(id, "D", kMapMembers, values); }
// The order follows kMapMembers: version, comparer, bucket count, pairs. Refs 2 and 3 match the
// default comparer and the array id the cases use. The defaults 2 and 3 are the counters of a
// table made by two adds.
Bytes mapValues(int32_t version = 2, int32_t hashSize = 3) { return i32(version) + ref(2) + i32(hashSize) + ref(3); }
Bytes comparer(int32_t id = 2) { return typedClass(id, "C", {}, {}); }
Bytes firstPair(int32_t id, const Bytes& key, const Bytes& value) {
  return typedClass(id, "P", kPairMembers, key + value);
}
// The first pair carries the class description, and the second points back to it through -4. The
// ids -4, 5, -6 and 7 keep clear of 1, 2 and 3, which the map, comparer and array take.
Bytes twoPairs() { return firstPair(-4, text(5, "a"), i32(1)) + classWithId(-6, -4, text(7, "b") + i32(2)); }

// The message of {a: 1, b: 2}, made by two adds.
Bytes valid() { return header() + mapRecord(mapValues()) + comparer() + pairArray(3, 2, twoPairs()) + end(); }

UnlockFileResult decode(const Bytes& b) { return decodeUnlockTable(b.data); }
UnlockFileResult decode(const std::vector<std::byte>& b) { return decodeUnlockTable(b); }

// 27 changes but only 25 entries, so a version counter taken from the entry count would show up as
// wrong.
UnlockTable gameCarTable() {
  UnlockTable table;
  for (int i = 0; i < 25; ++i) table.addOrUpdate("car" + std::to_string(i), 0);
  table.addOrUpdate("car0", 1);
  table.addOrUpdate("car3", 1);
  return table;
}

TEST(UnlockFile, RoundTripKeepsEntriesOrderAndCounters) {
  UnlockTable wide;
  wide.addOrUpdate("", 0);
  wide.addOrUpdate(std::string(300, 'k'), -1);  // a two-byte length prefix
  wide.addOrUpdate("bg\xC3\xA9", INT32_MIN);
  wide.addOrUpdate("max", INT32_MAX);
  for (const UnlockTable& table : {UnlockTable(), gameCarTable(), wide}) {
    const auto result = decode(encodeUnlockTable(table));
    ASSERT_TRUE(result) << result.error;
    EXPECT_EQ(result.table->entries(), table.entries());
    // The counters are compared on their own, since equal entries would not reveal a lost version
    // or bucket count.
    EXPECT_EQ(result.table->version(), table.version());
    EXPECT_EQ(result.table->bucketCount(), table.bucketCount());
  }
}

TEST(UnlockFile, ReadsTheBuilderFixtureAsTheEncoderWritesIt) {
  // The fixture follows the real layout, so the variants below are near misses
  // of a real file rather than of something only the test knows.
  const auto result = decode(valid());
  ASSERT_TRUE(result) << result.error;
  EXPECT_EQ(result.table->entries(), (Entries{{"a", 1}, {"b", 2}}));
  EXPECT_EQ(result.table->version(), 2);
  EXPECT_EQ(result.table->bucketCount(), 3);
}

TEST(UnlockFile, AcceptsAnyWellFormedWayOfWritingTheMap) {
  // The id 40 must recur wherever the library is used: in the Comparer member's type information
  // and in the MyComparer class record.
  const Bytes library = Bytes{12}.i32(40).str("lib");
  // Each message must decode to a=1, b=2. Refs may come before the record they name, so they can
  // be resolved only once later records are read. In the comparer with many members, the lengths
  // have to add up: array 31 holds one string and a run of two nulls, 1 + 2 = 3, and array 32
  // holds two primitives, one null and a ref, 4 in all. Primitive code 9 takes eight bytes, hence
  // the paired i32(0). The overlong prefix 81 00 means 1, which a single 01 would also say.
  const struct {
    const char* name;
    Bytes message;
  } cases[] = {
      {"other ids and counters",
       header(100) + mapRecord(i32(-5) + ref(7) + i32(431) + ref(50), 100) + comparer(7) +
           pairArray(50, 2, firstPair(-9, text(11, "a"), i32(1)) + classWithId(-12, -9, text(13, "b") + i32(2))) +
           end()},
      {"value before key",
       header() + mapRecord(mapValues()) + comparer() +
           pairArray(3, 2,
                     typedClass(-4, "P", {primitive("value"), string("key")}, i32(1) + text(5, "a")) +
                         classWithId(-6, -4, i32(2) + text(7, "b"))) +
           end()},
      {"keys and pairs by reference, defined later",
       header() + mapRecord(mapValues()) + comparer() + pairArray(3, 2, ref(10) + ref(11)) +
           firstPair(10, ref(20), i32(1)) + classWithId(11, 10, ref(21) + i32(2)) + text(20, "a") + text(21, "b") +
           end()},
      {"library records and user classes", header() + library +
                                               typedClass(1, "D",
                                                          {primitive("Version"),
                                                           {"Comparer", 4, Bytes().str("MyComparer").i32(40)},
                                                           primitive("HashSize"),
                                                           systemClass("KeyValuePairs", "P[]")},
                                                          mapValues()) +
                                               typedClass(2, "MyComparer", {primitive("salt")}, i32(7), 40) +
                                               pairArray(3, 2, twoPairs()) + end()},
      {"untyped records with typed primitives",
       header() +
           untypedClass(1, "D", {"Version", "Comparer", "HashSize", "KeyValuePairs"},
                        typedInt32(2) + ref(2) + typedInt32(3) + ref(3)) +
           comparer() +
           pairArray(3, 2,
                     untypedClass(-4, "P", {"key", "value"}, text(5, "a") + typedInt32(1)) +
                         classWithId(-6, -4, text(7, "b") + typedInt32(2))) +
           end()},
      {"comparer with members of every kind",
       header() + mapRecord(mapValues()) +
           typedClass(
               2, "C",
               {primitive("c", 3), primitive("d", 5), {"ints", 7, Bytes{8}}, {"names", 6, {}}, {"things", 5, {}}},
               Bytes{0xC3, 0xA9} + Bytes().str("1.5") + ref(30) + ref(31) + ref(32)) +
           pairArray(3, 2, twoPairs()) + Bytes{15}.i32(30).i32(2).u8(8).i32(1).i32(2) +
           (Bytes{17}.i32(31).i32(3) + text(33, "x") + Bytes{13, 2}) +
           (Bytes{16}.i32(32).i32(4) + typedInt32(5) + Bytes{8, 6}.i32(0).i32(0) + Bytes{14}.i32(1) + ref(33)) + end()},
      {"null comparer", header() + mapRecord(i32(2) + null() + i32(3) + ref(3)) + pairArray(3, 2, twoPairs()) + end()},
      {"extra members are ignored",
       header() +
           typedClass(1, "D",
                      {primitive("Version"), string("extra"), systemClass("Comparer", "C"), primitive("HashSize"),
                       systemClass("KeyValuePairs", "P[]")},
                      i32(2) + null() + ref(2) + i32(3) + ref(3)) +
           comparer() +
           pairArray(3, 2,
                     typedClass(-4, "P", {string("key"), primitive("note", 9), primitive("value")},
                                text(5, "a") + i32(0) + i32(0) + i32(1)) +
                         classWithId(-6, -4, text(7, "b") + i32(0) + i32(0) + i32(2))) +
           end()},
      {"overlong length prefix", header() + mapRecord(mapValues()) + comparer() +
                                     pairArray(3, 2,
                                               firstPair(-4, Bytes{6}.i32(5).u8(0x81).u8(0x00).u8('a'), i32(1)) +
                                                   classWithId(-6, -4, text(7, "b") + i32(2))) +
                                     end()},
  };
  for (const auto& c : cases) {
    const auto result = decode(c.message);
    ASSERT_TRUE(result) << c.name << ": " << result.error;
    // Only entries are compared, because the first case stores other counters, -5 and 431, on
    // purpose.
    EXPECT_EQ(result.table->entries(), (Entries{{"a", 1}, {"b", 2}})) << c.name;
  }
}

TEST(UnlockFile, RejectsMalformedMessagesSayingWhy) {
  // header() + map + rest is the same message as valid(), cut where the cases put their change.
  const Bytes map = mapRecord(mapValues());
  const Bytes rest = comparer() + pairArray(3, 2, twoPairs()) + end();
  const auto withPairs = [&](const Bytes& pairs, int32_t length = 2) {
    return header() + map + comparer() + pairArray(3, length, pairs) + end();
  };
  // Swaps the key or value of pair 0 and keeps pair 1 sound, so the error must come from pair 0.
  const auto withFirst = [&](const Bytes& key, const Bytes& value) {
    return withPairs(firstPair(-4, key, value) + classWithId(-6, -4, text(7, "b") + i32(2)));
  };
  // A chain of inline objects, each the only member of the one before.
  Bytes nested = null();
  // Grows from the inside out: object 1000 holds the null and 1039 ends up outermost. The chain
  // has to stay deeper than the decoder's limit, or the last case would fail for another reason.
  for (int i = 0; i < 40; ++i) nested = typedClass(1000 + i, "N", {{"inner", 2, {}}}, nested);

  // The prefix FF FF FF FF 07 gives 28 + 3 set bits, 2147483647, the largest length allowed, while
  // 08 in the last byte sets bit 31 and is refused as a prefix. An array length above the two
  // pairs makes the reader meet the end record, type 11, where a pair should be. With length 1 the
  // array stops after -4, and -6 becomes a stray object that nothing points to. The INT32_MAX
  // lengths and counts must be refused on what the message really holds, without room being set
  // aside for them.
  const struct {
    const char* name;
    Bytes message;
    // A part of the expected message, so that a case refused for the wrong reason still fails.
    const char* error;
  } cases[] = {
      {"empty", {}, "ends inside a record"},
      {"no header", Bytes{1} + valid(), "no header"},
      {"format 2.0", Bytes{0}.i32(1).i32(-1).i32(2).i32(0) + map + rest, "format version 2.0"},
      {"garbage after the end", valid() + Bytes{0}, "1 bytes after the end"},
      {"root never defined", header(9) + map + rest, "root object 9"},
      {"dangling reference", header() + mapRecord(i32(2) + ref(99) + i32(3) + ref(3)) + rest, "object 99"},
      {"duplicate id", header() + map + comparer(1) + pairArray(3, 2, twoPairs()) + end(), "id 1 is defined twice"},
      {"id 0", header() + map + comparer(0) + pairArray(3, 2, twoPairs()) + end(), "object id 0"},
      {"unknown library", header() + map + typedClass(2, "C", {}, {}, 7) + pairArray(3, 2, twoPairs()) + end(),
       "library 7"},
      {"library twice", header() + Bytes{12}.i32(5).str("x") + Bytes{12}.i32(5).str("y") + map + rest,
       "library id 5 is defined twice"},
      {"metadata never defined",
       withPairs(firstPair(-4, text(5, "a"), i32(1)) + classWithId(-6, -99, text(7, "b") + i32(2))), "metadata -99"},
      {"huge string length", header() + Bytes{4}.i32(1).u8(0xFF).u8(0xFF).u8(0xFF).u8(0xFF).u8(0x07) + rest,
       "string of 2147483647 bytes"},
      {"length prefix past 31 bits", header() + Bytes{4}.i32(1).u8(0xFF).u8(0xFF).u8(0xFF).u8(0xFF).u8(0x08),
       "31 bits"},
      {"huge member count", header() + Bytes{4}.i32(1).str("D").i32(INT32_MAX) + rest, "member count 2147483647"},
      {"array longer than its pairs", withPairs(twoPairs(), 3), "record type 11 where a value must stand"},
      {"array far longer than its pairs", withPairs(twoPairs(), INT32_MAX), "where a value must stand"},
      {"array shorter than its pairs", withPairs(twoPairs(), 1), "object -6 is not reachable"},
      {"two-dimensional pairs",
       header() + map + comparer() + (Bytes{7}.i32(3).u8(2).i32(2).i32(1).i32(2).u8(3).str("P") + twoPairs()) + end(),
       "not a one-dimensional array"},
      {"null pair", withPairs(firstPair(-4, text(5, "a"), i32(1)) + null()), "pair 1 is null"},
      {"null run past the array", withPairs(firstPair(-4, text(5, "a"), i32(1)) + Bytes{13, 5}),
       "null run past the end"},
      {"null run in a member", withFirst(Bytes{13, 1}, i32(1)), "does not fit"},
      {"key that is an Int32",
       withPairs(typedClass(-4, "P", {primitive("key"), primitive("value")}, i32(5) + i32(1)) +
                 classWithId(-6, -4, i32(6) + i32(2))),
       "key of pair 0 is an Int32"},
      {"null key", withFirst(null(), i32(1)), "key of pair 0 is null"},
      {"key that is an object", withFirst(ref(2), i32(1)), "key of pair 0 is not a string"},
      {"value that is a string",
       withPairs(typedClass(-4, "P", {string("key"), string("value")}, text(5, "a") + text(6, "1")) +
                 classWithId(-6, -4, text(7, "b") + text(8, "2"))),
       "value of pair 0 is an object, not an Int32"},
      {"value that is an Int64",
       withPairs(typedClass(-4, "P", {string("key"), primitive("value", 9)}, text(5, "a") + i32(1) + i32(0)) +
                 classWithId(-6, -4, text(7, "b") + i32(2) + i32(0))),
       "a primitive other than Int32"},
      {"pair without value",
       withPairs(typedClass(-4, "P", {string("key")}, text(5, "a")) + classWithId(-6, -4, text(7, "b"))),
       "pair 0 has no \"value\""},
      {"pair with two keys",
       withPairs(typedClass(-4, "P", {string("key"), string("key"), primitive("value")},
                            text(5, "a") + text(8, "c") + i32(1)) +
                 classWithId(-6, -4, text(7, "b") + text(9, "d") + i32(2))),
       "pair 0 has two members \"key\""},
      {"duplicate key", withPairs(firstPair(-4, text(5, "a"), i32(1)) + classWithId(-6, -4, text(7, "a") + i32(2))),
       "key \"a\" appears twice"},
      {"key not UTF-8", withFirst(text(5, "\xFF"), i32(1)), "not valid UTF-8"},
      {"no Version",
       header() +
           typedClass(1, "D",
                      {systemClass("Comparer", "C"), primitive("HashSize"), systemClass("KeyValuePairs", "P[]")},
                      ref(2) + i32(3) + ref(3)) +
           rest,
       "no \"Version\""},
      {"negative HashSize", header() + mapRecord(mapValues(2, -1)) + rest, "HashSize is negative"},
      {"pairs without buckets", header() + mapRecord(mapValues(2, 0)) + rest, "HashSize is 0"},
      {"buckets without pairs", header() + mapRecord(i32(2) + ref(2) + i32(3) + null()) + comparer() + end(),
       "no KeyValuePairs"},
      {"pairs that are a string",
       header() + mapRecord(i32(2) + ref(2) + i32(3) + ref(3)) + comparer() + text(3, "x") + end(),
       "not a one-dimensional array"},
      {"root that is a string", header() + text(1, "x") + end(), "root object is not a class"},
      {"comparer that is the map",
       header() + mapRecord(i32(2) + ref(1) + i32(3) + ref(3)) + pairArray(3, 2, twoPairs()) + end(),
       "not an object of its own"},
      {"typed primitive where a string must stand", withFirst(typedInt32(5), i32(1)), "does not fit"},
      {"remoting record", header() + Bytes{21} + end(), "record type 21"},
      {"bad primitive type",
       withPairs(typedClass(-4, "P", {string("key"), primitive("value", 4)}, text(5, "a") + i32(1))),
       "bad primitive type 4"},
      {"nesting without end", header() + typedClass(1, "D", {{"inner", 2, {}}}, nested) + end(), "nested too deeply"},
  };
  for (const auto& c : cases) {
    const auto result = decode(c.message);
    EXPECT_FALSE(result) << c.name;
    EXPECT_NE(result.error.find(c.error), std::string::npos) << c.name << ": got \"" << result.error << "\"";
  }
}

TEST(UnlockFile, RejectsEveryTruncation) {
  for (const std::vector<std::byte>& whole : {valid().data, encodeUnlockTable(gameCarTable())}) {
    // Covers every shorter length from 0 up to one byte less than the whole. In valid() that last
    // step drops only the end record, which must still be missed.
    for (std::size_t n = 0; n < whole.size(); ++n) {
      const auto result = decodeUnlockTable(std::span(whole.data(), n));
      ASSERT_FALSE(result) << "accepted the first " << n << " of " << whole.size() << " bytes";
      ASSERT_FALSE(result.error.empty());
    }
  }
}

class UnlockFileOnDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "vt-unlock-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::filesystem::path folder_;
};

TEST_F(UnlockFileOnDisk, SavesAndLoadsTheSameTable) {
  const auto path = folder_ / "savedGames.gd";
  std::string error;
  ASSERT_TRUE(saveUnlockFile(path, gameCarTable(), &error)) << error;
  const auto loaded = loadUnlockFile(path);
  ASSERT_TRUE(loaded) << loaded.error;
  EXPECT_EQ(*loaded.table, gameCarTable());
  EXPECT_EQ(loaded.table->value("car3"), 1);
  // A finished save must not leave its temporary file beside the real one.
  EXPECT_FALSE(std::filesystem::exists(folder_ / "savedGames.gd.tmp"));
}

TEST_F(UnlockFileOnDisk, LoadErrorsNameTheFile) {
  const auto missing = loadUnlockFile(folder_ / "savedGamesBg.gd");
  EXPECT_FALSE(missing);
  EXPECT_NE(missing.error.find("savedGamesBg.gd"), std::string::npos) << missing.error;

  const auto corrupt = folder_ / "savedGames.gd";
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // load.
  std::ofstream(corrupt) << "not a table";
  const auto bad = loadUnlockFile(corrupt);
  EXPECT_FALSE(bad);
  // rfind with position 0 can match only at the start, so this asks for the path as a prefix.
  EXPECT_EQ(bad.error.rfind(corrupt.string() + ": ", 0), 0u) << bad.error;

  // One byte past the limit. The content is still no table, so getting the size error shows that
  // the size is checked before decoding.
  std::filesystem::resize_file(corrupt, kMaxUnlockFileBytes + 1);
  const auto huge = loadUnlockFile(corrupt);
  EXPECT_FALSE(huge);
  EXPECT_NE(huge.error.find("larger than"), std::string::npos) << huge.error;
}

}  // namespace
}  // namespace vt
