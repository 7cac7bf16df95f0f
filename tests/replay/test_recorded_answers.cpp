// A recorded window's online check: the replay's probe holds each request
// until the recording's "answer" line, then answers it through the frame
// loop, oldest first; an answer that comes in the frame before its request
// (asked and answered within one frame in the window) waits for it.

#include <functional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/headless/scripted_http_probe.h"

namespace vt {
namespace {

TEST(RecordedAnswers, EachRequestWaitsForItsAnswerInOrder) {
  std::vector<std::function<void()>> posted;
  ScriptedHttpProbe probe([&](std::function<void()> work) { posted.push_back(std::move(work)); });
  probe.answersFromScript = true;
  probe.online = true;  // what a scripted run would answer at once: not here
  std::vector<int> answered;
  const auto ask = [&](int id) {
    probe.probe("http://127.0.0.1/", 5.0f, [&answered, id](bool ok) { answered.push_back(ok ? id : -id); });
  };
  const auto drain = [&] {
    for (auto& work : std::exchange(posted, {})) work();
  };

  ask(1);
  ask(2);
  drain();
  EXPECT_TRUE(answered.empty()) << "a request was answered before its recorded answer";
  probe.answer(false);
  drain();
  EXPECT_EQ(answered, (std::vector<int>{-1}));
  probe.answer(true);
  drain();
  EXPECT_EQ(answered, (std::vector<int>{-1, 2}));

  // The answer first, its request later in the same frame.
  probe.answer(true);
  drain();
  EXPECT_EQ(answered.size(), 2u);
  ask(3);
  drain();
  EXPECT_EQ(answered, (std::vector<int>{-1, 2, 3}));

  ASSERT_EQ(probe.requests.size(), 3u);
  EXPECT_FALSE(probe.requests[0].ok);
  EXPECT_TRUE(probe.requests[1].ok);
  EXPECT_TRUE(probe.requests[2].ok);
}

}  // namespace
}  // namespace vt
