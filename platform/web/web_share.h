#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/render/render_list.h"
#include "platform/services/share_plugin.h"

namespace vt {

class DebugLog;

// Hands a file to the Web Share API where the browser can share files, and
// otherwise (or when the browser refuses the share) downloads it. True: the
// share sheet was asked for.
bool offerWebFile(std::string_view bytes, const std::string& name, const std::string& mime, const std::string& subject,
                  const std::string& body);

// Sharing in a browser: the frame as drawn becomes a PNG (the subject and the
// body in its Title and Description chunks) handed to the Web Share API as a
// file, with the subject and the body, where the browser can share files;
// elsewhere the PNG is downloaded. A page needs no storage permission.
class WebShare final : public SharePlugin {
 public:
  // `capture` reads the frame as drawn; callers run shareScreenBytes after
  // the end of the frame, while the canvas still holds it.
  WebShare(std::function<RgbaImage()> capture, DebugLog& log);

  void shareScreenBytes(const std::string& subject, const std::string& body, bool unique, bool allowDefault) override;
  void askPermission() override {}
  int32_t sdkLevel() const override { return 0; }

 protected:
  bool permissionGranted() const override { return true; }

 private:
  std::function<RgbaImage()> capture_;
  DebugLog& log_;
  int shares_ = 0;
};

}  // namespace vt
