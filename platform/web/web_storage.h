#pragma once

#include <functional>
#include <string>

#include "platform/web/storage_sync.h"

namespace vt {

class DebugLog;

// The data folder of a page: files in memory, kept in the browser's
// IndexedDB (IDBFS) and written back after every frame that changed one.
// The files are written as on a desktop (a temporary file renamed over the
// old one), so the database only ever holds whole files. Where the database
// cannot be opened (a private window, storage switched off) the folder stays
// in memory and play goes on.
class WebStorage {
 public:
  // Mounts the folder and loads it from the database; `ready(kept)` runs
  // once that is done (kept: false when it could not be opened). One a page.
  static void open(const std::string& folder, std::function<void(bool kept)> ready);

  // The page's storage, once open() has been called.
  static WebStorage& instance();

  bool kept() const { return sync_.available(); }

  // At the end of a frame, and when the page is hidden: starts a sync when
  // files changed.
  void afterFrame(double now);
  // A failed sync is said here once until one succeeds.
  void setLog(DebugLog* log) { log_ = log; }

  // The database answered a sync (called from the page).
  void synced(bool ok, const std::string& error, double now);

 private:
  StorageSync sync_;
  DebugLog* log_ = nullptr;
};

}  // namespace vt
