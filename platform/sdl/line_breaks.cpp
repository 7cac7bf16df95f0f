#include "platform/sdl/line_breaks.h"

#include <unicode/brkiter.h>
#include <unicode/utext.h>

#include <algorithm>

namespace vt {

struct LineBreaks::Impl {
  // Made once: building the iterator loads its rules and dictionaries.
  std::unique_ptr<icu::BreakIterator> iterator;
};

LineBreaks::LineBreaks() : impl_(std::make_unique<Impl>()) {
  UErrorCode status = U_ZERO_ERROR;
  impl_->iterator.reset(icu::BreakIterator::createLineInstance(icu::Locale::getRoot(), status));
  if (U_FAILURE(status)) impl_->iterator.reset();
}

LineBreaks::~LineBreaks() = default;

std::vector<std::size_t> LineBreaks::opportunities(std::string_view utf8, std::span<const CodePoint> cps) {
  std::vector<std::size_t> out;
  const auto spacesOnly = [&] {
    out.clear();
    for (std::size_t i = 1; i < cps.size(); ++i) {
      if (cps[i - 1].value == U' ' && cps[i].value != U' ') out.push_back(i);
    }
    return out;
  };
  if (!impl_->iterator || cps.size() < 2) return spacesOnly();
  UErrorCode status = U_ZERO_ERROR;
  UText* text = utext_openUTF8(nullptr, utf8.data(), static_cast<int64_t>(utf8.size()), &status);
  if (U_FAILURE(status)) return spacesOnly();
  impl_->iterator->setText(text, status);
  if (U_SUCCESS(status)) {
    // The iterator counts in UTF-8 bytes; each boundary starts a code point.
    std::size_t at = 0;
    for (int32_t b = impl_->iterator->next(); b != icu::BreakIterator::DONE; b = impl_->iterator->next()) {
      const auto byte = static_cast<std::uint32_t>(b);
      while (at < cps.size() && cps[at].byte < byte) ++at;
      if (at == cps.size()) break;
      if (at > 0 && cps[at].byte == byte) out.push_back(at);
    }
  }
  // The iterator keeps a pointer to the bytes: it is left on an empty text.
  UErrorCode cleanup = U_ZERO_ERROR;
  if (UText* none = utext_openUTF8(nullptr, "", 0, &cleanup); U_SUCCESS(cleanup)) {
    impl_->iterator->setText(none, cleanup);
    utext_close(none);
  }
  utext_close(text);
  if (U_FAILURE(status)) return spacesOnly();
  return out;
}

}  // namespace vt
