/*
 * Runs strings through escapeControls and compares the exact result, then checks that DebugLog
 * keeps its lines in that escaped form and passes the same form to its sink.
 */
#include "platform/engine/debug_log.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace vt {
namespace {

TEST(DebugLog, ControlCharactersAndBytesThatAreNotUtf8AreEscaped) {
  struct Case {
    std::string in, out;
  };
  // The row with the embedded nul gives its length, 8, because a string built from a plain literal
  // would end after "nul". The literal before "2J" is split since the 2 would otherwise count as a
  // further hex digit of \x9b.
  const Case cases[] = {
      {"plain, ünïcødé, 漢字, ไทย", "plain, ünïcødé, 漢字, ไทย"},
      {"two\nlines\r\tand a tab", "two\\nlines\\r\\tand a tab"},
      {"\x1b[31mred\x1b[0m", "\\x1b[31mred\\x1b[0m"},
      {std::string("nul\0here", 8), "nul\\x00here"},
      {"del\x7f", "del\\x7f"},
      {"\xc2\x9b"
       "2J",
       "\\u009b2J"},  // the one-character CSI
      {"\xc2\xa0"
       "ok",
       "\xc2\xa0"
       "ok"},                                        // U+00A0 is no control
      {"\xff\xfe", "\\xff\\xfe"},                    // never in UTF-8
      {"cut \xe2\x82", "cut \\xe2\\x82"},            // a sequence cut short
      {"\xc0\xaf", "\\xc0\\xaf"},                    // overlong '/'
      {"\xed\xa0\x80", "\\xed\\xa0\\x80"},           // a surrogate
      {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},  // past U+10FFFF
  };
  for (const Case& c : cases) EXPECT_EQ(escapeControls(c.in), c.out) << c.out;
}

TEST(DebugLog, KeepsAndHandsOnEachLineEscaped) {
  DebugLog log;
  log.write("before\x1b]0;title\x07");
  std::vector<std::string> sunk;
  // The sink is set after the first write, yet both lines are expected in it, so setSink must hand
  // over the lines already kept, oldest first.
  log.setSink([&](std::string_view line) { sunk.emplace_back(line); });
  log.write("after\nthe sink");
  const std::vector<std::string> expected = {"before\\x1b]0;title\\x07", "after\\nthe sink"};
  EXPECT_EQ(log.lines(), expected);
  EXPECT_EQ(sunk, expected);
}

}  // namespace
}  // namespace vt
