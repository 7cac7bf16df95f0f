#pragma once
// Where a line of text may end, by Unicode's line-breaking rules as ICU's
// line break iterator applies them: after a space, between Thai words (found
// by ICU's dictionary, as Thai writes no spaces between them), between
// Japanese and Chinese characters except before closing punctuation, small
// kana and the like, and after opening punctuation. The one place the game
// uses ICU, and only this iterator of it.

#include <memory>
#include <span>
#include <vector>

#include "platform/sdl/text_script.h"

namespace vt {

class LineBreaks {
 public:
  LineBreaks();
  ~LineBreaks();
  LineBreaks(const LineBreaks&) = delete;
  LineBreaks& operator=(const LineBreaks&) = delete;

  // For the decoded text `cps` of `utf8`, the indices i (0 < i < cps.size())
  // such that a line may end before cps[i], in ascending order. Without ICU's
  // data, after every space.
  std::vector<std::size_t> opportunities(std::string_view utf8, std::span<const CodePoint> cps);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace vt
