#pragma once

#include <string>
#include <vector>

#include "platform/services/link_opener.h"

namespace vt {

// Opens nothing; keeps every link asked for, in order, for the dump and tests.
class RecordingLinkOpener final : public LinkOpener {
 public:
  void open(const std::string& url) override { opened.push_back(url); }
  std::vector<std::string> opened;
};

}  // namespace vt
