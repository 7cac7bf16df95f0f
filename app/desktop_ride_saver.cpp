/*
 * Writes a ride's recording on a worker thread and hands the outcome back for the player to read.
 * save() encodes the ride; the worker finds the folder, picks a free name, writes the file and
 * posts a callback that fills the shared notice, its end time and the saved path. Those fields
 * have no lock, so post must run its work on the thread that calls notice() and lastSaved().
 */
#include "app/desktop_ride_saver.h"

#include <cstdio>
#include <mutex>
#include <optional>
#include <system_error>

#include "platform/replay/replay_file.h"
#include "platform/services/language_manager.h"
#include "platform/storage/atomic_file.h"

namespace vt {

namespace {
constexpr auto kNoticeTime = std::chrono::seconds(4);
}  // namespace

// The folder, looked up once, at the first save.
struct DesktopRideSaver::Lookup {
  // Held through the lookup itself, so a second save waits for the first one's answer. A result
  // without a path is kept too, and later saves don't look again.
  std::mutex mutex;
  std::optional<PicturesFolder> found;
};

DesktopRideSaver::DesktopRideSaver(FolderLookup folder, Post post,
                                   std::function<std::string(std::string_view key)> text)
    : folder_(std::move(folder)), post_(std::move(post)), text_(std::move(text)), lookup_(std::make_shared<Lookup>()) {}

DesktopRideSaver::~DesktopRideSaver() { workers_.joinAll(); }

void DesktopRideSaver::save(const Replay& ride, const LocalDateTime& now) {
  char stamp[64];
  std::snprintf(stamp, sizeof stamp, "vroomtrail-ride-%04d-%02d-%02d-%02d%02d%02d", now.year, now.month, now.day,
                now.hour, now.minute, now.second);
  // The captures are evaluated here, on the caller's thread, so the ride need not outlive this
  // call.
  workers_.start([bytes = encodeReplay(ride), stem = std::string(stamp), folder = folder_, lookup = lookup_,
                  post = post_, shown = shown_, text = text_] {
    PicturesFolder where;
    {
      std::lock_guard lock(lookup->mutex);
      if (!lookup->found) lookup->found = folder();
      where = *lookup->found;
    }
    std::filesystem::path written;
    std::string error = where.path.empty() ? where.note : std::string();
    std::error_code ec;
    if (!where.path.empty()) std::filesystem::create_directories(where.path, ec);
    if (ec) error = where.path.string() + ": " + ec.message();
    // Tries the plain name, then -2 up to -99. With every name taken, written stays empty and the
    // notice says the ride was not saved.
    for (int n = 1; error.empty() && written.empty() && n < 100; ++n) {
      const std::filesystem::path file =
          where.path / (stem + (n > 1 ? "-" + std::to_string(n) : std::string()) + Replay::kExtension);
      if (std::filesystem::exists(file, ec)) continue;
      if (writeFileAtomically(file, bytes, &error)) written = file;
    }
    post([shown, text, written, error] {
      shown->notice = written.empty() ? (text ? text("replay_not_saved") : "replay_not_saved")
                                      : formatText(text ? text("replay_saved") : "{0}", {written.string()});
      if (!written.empty()) shown->saved = written;
      shown->until = std::chrono::steady_clock::now() + kNoticeTime;
    });
  });
}

std::string DesktopRideSaver::notice() const {
  return std::chrono::steady_clock::now() < shown_->until ? shown_->notice : std::string();
}

}  // namespace vt
