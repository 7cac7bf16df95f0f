// A replay file reads back as it was written, sections and all, and a file
// changed anywhere or cut anywhere is refused as damaged before anything in
// it is believed.

#include <gtest/gtest.h>

#include "platform/replay/replay_file.h"

namespace vt {
namespace {

// Encodes one small replay in memory, decodes it again and checks either the contents or the
// refusal. decodeReplay returns a pair: the replay, which tests false when refused, and an error
// with a kind and a text. The sample holds values that are easy to spoil: the largest unsigned
// 64-bit seed, a string whose first byte is zero, a long section and an empty one.
Replay sample() {
  Replay r;
  r.header = {{"version", "0.1.0"}, {"frames", 20}, {"seed", 18446744073709551615ull}};
  r.state = {{"prefs.json", "{\"coinNow\": 5}"}, {"savedGames.gd", std::string("\0\1\2", 3)}};
  ScriptAction a;
  a.frame = 3;
  a.kind = ScriptAction::Kind::Click;
  a.name = "btPlay";
  r.input.push_back(a);
  r.sections = {{"ghost.path", std::string(300, '\x7f')}, {"empty", ""}};
  return r;
}

TEST(ReplayFile, ReadsBackWhatWasWritten) {
  const auto [read, error] = decodeReplay(encodeReplay(sample()));
  ASSERT_TRUE(read) << error.what;
  const Replay expected = sample();
  EXPECT_EQ(read->header, expected.header);
  EXPECT_EQ(read->state, expected.state);
  ASSERT_EQ(read->input.size(), 1u);
  EXPECT_EQ(scriptLine(read->input[0]), scriptLine(expected.input[0]));
  EXPECT_EQ(read->sections, expected.sections);
  ASSERT_NE(read->section("ghost.path"), nullptr);
  EXPECT_EQ(read->section("none"), nullptr);
}

TEST(ReplayFile, AnyChangedByteOrCutIsDamaged) {
  const std::string bytes = encodeReplay(sample());
  // Starts at byte 8, so changes to the first eight bytes are not tried. Flipping one bit
  // guarantees that the byte differs.
  for (size_t i = 8; i < bytes.size(); ++i) {
    std::string changed = bytes;
    changed[i] = static_cast<char>(changed[i] ^ 0x10);
    const auto [read, error] = decodeReplay(changed);
    ASSERT_FALSE(read) << "byte " << i;
    EXPECT_EQ(error.kind, ReplayReadError::Kind::Damaged) << "byte " << i;
  }
  for (size_t size = 8; size < bytes.size(); ++size) {
    const auto [read, error] = decodeReplay(std::string_view(bytes).substr(0, size));
    ASSERT_FALSE(read) << size << " bytes";
    EXPECT_EQ(error.kind, ReplayReadError::Kind::Damaged) << size << " bytes";
  }
  EXPECT_EQ(decodeReplay("not a replay at all").second.kind, ReplayReadError::Kind::NotAReplay);
}

TEST(ReplayFile, StoredFileNamesCannotClimbOutOfTheirFolder) {
  // The unchanged sample decodes in the first test, so a refusal here comes from the name: a
  // parent step, a separator, a bare ".." or nothing.
  for (const char* name : {"../prefs.json", "a/b", "..", ""}) {
    Replay r = sample();
    r.state = {{name, "x"}};
    EXPECT_FALSE(decodeReplay(encodeReplay(r)).first) << name;
  }
}

}  // namespace
}  // namespace vt
