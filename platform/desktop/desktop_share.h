#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/render/render_list.h"
#include "platform/services/share_plugin.h"

namespace vt {

class DebugLog;
class DeviceFacts;

// Sharing on a desktop: the frame as drawn becomes a PNG in `folder` (made
// when missing), with the subject and the body as its Title and Description
// text chunks, and a short notice tells the player where it went. A desktop
// needs no permission to write it.
class DesktopShare final : public SharePlugin {
 public:
  // `capture` reads the frame as drawn; it is called only from
  // shareScreenBytes, which callers run after the end of the frame.
  // `text` gives the notice's words by their localisation key (the key
  // itself without it).
  DesktopShare(std::filesystem::path folder, std::function<RgbaImage()> capture,
               std::shared_ptr<const DeviceFacts> device, DebugLog& log,
               std::function<std::string(std::string_view key)> text = {});

  // A unique share gets a new file, named by the local time and a number
  // where that name is taken; otherwise the one fixed file is replaced.
  // `allowDefault` has no meaning without a share sheet.
  void shareScreenBytes(const std::string& subject, const std::string& body, bool unique, bool allowDefault) override;
  void askPermission() override {}
  int32_t sdkLevel() const override;

  // What the player is told about the last share, for a few seconds after it.
  std::string notice() const;
  // The last picture written; empty before the first.
  const std::filesystem::path& lastPicture() const { return lastPicture_; }

 protected:
  bool permissionGranted() const override { return true; }

 private:
  std::filesystem::path reserveName(bool unique, std::string* error) const;

  std::filesystem::path folder_;
  std::function<RgbaImage()> capture_;
  std::shared_ptr<const DeviceFacts> device_;
  DebugLog& log_;
  std::function<std::string(std::string_view key)> text_;
  std::filesystem::path lastPicture_;
  std::string notice_;
  std::chrono::steady_clock::time_point noticeUntil_{};
};

}  // namespace vt
