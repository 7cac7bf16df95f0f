#include "platform/desktop/desktop_share.h"

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <ctime>

#include "platform/engine/debug_log.h"
#include "platform/sdl/png_file.h"
#include "platform/services/device_facts.h"
#include "platform/services/language_manager.h"
#include "platform/storage/atomic_file.h"

namespace vt {

namespace {

constexpr auto kNoticeTime = std::chrono::seconds(4);

std::string localStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

}  // namespace

DesktopShare::DesktopShare(std::filesystem::path folder, std::function<RgbaImage()> capture,
                           std::shared_ptr<const DeviceFacts> device, DebugLog& log,
                           std::function<std::string(std::string_view key)> text)
    : folder_(std::move(folder)),
      capture_(std::move(capture)),
      device_(std::move(device)),
      log_(log),
      text_(std::move(text)) {}

int32_t DesktopShare::sdkLevel() const { return device_ ? device_->sdkLevel() : 0; }

// Creating the file exclusively claims its name, so two shares (or two
// games) never write the same file; the picture then replaces it in one step.
std::filesystem::path DesktopShare::reserveName(bool unique, std::string* error) const {
  if (!unique) return folder_ / "Vroomtrail.png";
  const std::string stem = "Vroomtrail-" + localStamp();
  for (int n = 1; n < 1000; ++n) {
    const std::filesystem::path path = folder_ / (stem + (n == 1 ? "" : "-" + std::to_string(n)) + ".png");
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0) {
      ::close(fd);
      return path;
    }
    if (errno != EEXIST) {
      *error = path.string() + ": " + std::strerror(errno);
      return {};
    }
  }
  *error = (folder_ / (stem + ".png")).string() + ": every numbered name is taken";
  return {};
}

void DesktopShare::shareScreenBytes(const std::string& subject, const std::string& body, bool unique,
                                    bool /*allowDefault*/) {
  std::string error;
  const std::vector<std::uint8_t> png =
      encodePng(capture_ ? capture_() : RgbaImage{}, {{"Title", subject}, {"Description", body}});
  std::error_code ec;
  std::filesystem::path path;
  if (png.empty()) {
    error = "no picture of the screen";
  } else if (folder_.empty()) {
    error = "no pictures folder (no home folder)";
  } else if (std::filesystem::create_directories(folder_, ec); ec) {
    error = folder_.string() + ": " + ec.message();
  } else {
    path = reserveName(unique, &error);
    if (!path.empty() && !writeFileAtomically(path, std::as_bytes(std::span(png)), &error)) {
      std::filesystem::remove(path, ec);
      path.clear();
    }
  }
  if (path.empty()) {
    log_.write("share: the picture was not saved: " + error);
    notice_ = text_ ? text_("share_not_saved") : "share_not_saved";
  } else {
    lastPicture_ = path;
    log_.write("share: picture saved to " + path.string());
    notice_ = formatText(text_ ? text_("share_saved") : "{0}", {path.string()});
  }
  noticeUntil_ = std::chrono::steady_clock::now() + kNoticeTime;
}

std::string DesktopShare::notice() const {
  return std::chrono::steady_clock::now() < noticeUntil_ ? notice_ : std::string();
}

}  // namespace vt
