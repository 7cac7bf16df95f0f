#include "platform/web/web_share.h"

#include <emscripten.h>

#include <cstdint>
#include <ctime>
#include <vector>

#include "platform/engine/debug_log.h"
#include "platform/sdl/png_file.h"

namespace vt {

namespace {

// clang-format off
// 1: the share sheet was asked for; 2: the file was downloaded.
EM_JS(int, vt_share_file, (const std::uint8_t* bytes, int size, const char* name, const char* mime, const char* subject,
                           const char* body), {
  var file = new File([HEAPU8.slice(bytes, bytes + size)], UTF8ToString(name), {type: UTF8ToString(mime)});
  var title = UTF8ToString(subject), text = UTF8ToString(body);
  var download = function() {
    var url = URL.createObjectURL(file);
    var a = document.createElement("a");
    a.href = url;
    a.download = file.name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(function() { URL.revokeObjectURL(url); }, 10000);
  };
  var sharing = {files: [file], title: title, text: text};
  if (navigator.canShare && navigator.share && navigator.canShare(sharing)) {
    // A share the player cancels is an answer too; one the browser refuses
    // (no gesture left) falls back to the download.
    navigator.share(sharing).catch(function(e) { if (!e || e.name !== "AbortError") download(); });
    return 1;
  }
  download();
  return 2;
});
// clang-format on

}  // namespace

bool offerWebFile(std::string_view bytes, const std::string& name, const std::string& mime, const std::string& subject,
                  const std::string& body) {
  return vt_share_file(reinterpret_cast<const std::uint8_t*>(bytes.data()), static_cast<int>(bytes.size()),
                       name.c_str(), mime.c_str(), subject.c_str(), body.c_str()) == 1;
}

WebShare::WebShare(std::function<RgbaImage()> capture, DebugLog& log) : capture_(std::move(capture)), log_(log) {}

void WebShare::shareScreenBytes(const std::string& subject, const std::string& body, bool unique,
                                bool /*allowDefault*/) {
  const std::vector<std::uint8_t> png =
      encodePng(capture_ ? capture_() : RgbaImage{}, {{"Title", subject}, {"Description", body}});
  if (png.empty()) {
    log_.write("share: no picture of the screen");
    return;
  }
  ++shares_;
  // The local time and a count make a unique name that sorts by when it was taken.
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const std::string name =
      unique ? "Vroomtrail-" + std::string(stamp) + "-" + std::to_string(shares_) + ".png" : "Vroomtrail.png";
  const bool shared = offerWebFile(std::string_view(reinterpret_cast<const char*>(png.data()), png.size()), name,
                                   "image/png", subject, body);
  log_.write(shared ? "share: the browser's share sheet, with " + name : "share: " + name + " downloaded");
}

}  // namespace vt
