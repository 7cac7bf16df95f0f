/*
 * Keeps the in-memory data folder and IndexedDB in step. Opening mounts and loads the folder, and
 * the page's answer then runs ready. From then on afterFrame starts a sync when one is due, and
 * its answer comes back through synced. After a success synced checks for new changes at once,
 * while a failure waits for a later frame.
 */
#include "platform/web/web_storage.h"

#include <emscripten.h>

#include <utility>

#include "platform/engine/debug_log.h"
#include "platform/storage/atomic_file.h"
#include "platform/web/web_page.h"

namespace vt {

namespace {

WebStorage storage;
std::function<void(bool)> whenReady;

}  // namespace

// clang-format off
EM_JS(void, vt_storage_mount, (const char* folder), {
  var path = UTF8ToString(folder);
  try { FS.mkdir(path); } catch (e) {}
  var failed = function(why) {
    console.warn("vroomtrail: the saves cannot be kept: " + why);
    _vt_web_storage_loaded(0);
  };
  try {
    if (typeof indexedDB === "undefined" || !indexedDB) return failed("this browser has no IndexedDB");
    FS.mount(IDBFS, {}, path);
    FS.syncfs(true, function(err) { if (err) failed(String(err)); else _vt_web_storage_loaded(1); });
  } catch (e) {
    failed(String(e));
  }
});

EM_JS(void, vt_storage_sync, (), {
  try {
    FS.syncfs(false, function(err) {
      var s = err ? String(err && err.message || err) : "";
      var n = lengthBytesUTF8(s) + 1, p = _malloc(n);
      stringToUTF8(s, p, n);
      _vt_web_storage_synced(err ? 0 : 1, p);
      // The C++ side has made its own string from p by now.
      _free(p);
    });
  } catch (e) {
    // A throw must be reported too, or the sync would count as running and no other would start.
    var s = String(e), n = lengthBytesUTF8(s) + 1, p = _malloc(n);
    stringToUTF8(s, p, n);
    _vt_web_storage_synced(0, p);
    _free(p);
  }
});
// clang-format on

extern "C" {

EMSCRIPTEN_KEEPALIVE void vt_web_storage_loaded(int ok) {
  if (!whenReady) return;
  // Emptied before the call, so a second answer from the page is dropped.
  std::exchange(whenReady, {})(ok != 0);
}

EMSCRIPTEN_KEEPALIVE void vt_web_storage_synced(int ok, const char* error) {
  storage.synced(ok != 0, error ? error : "", pageSeconds());
}

}  // extern "C"

void WebStorage::open(const std::string& folder, std::function<void(bool kept)> ready) {
  whenReady = [ready = std::move(ready)](bool kept) {
    // Set before ready runs, so that kept() is already right inside it.
    storage.sync_.opened(kept);
    storage.sync_.noteChanges(fileChanges());
    ready(kept);
  };
  vt_storage_mount(folder.c_str());
}

WebStorage& WebStorage::instance() { return storage; }

void WebStorage::afterFrame(double now) {
  sync_.noteChanges(fileChanges());
  if (!sync_.shouldStart(now)) return;
  sync_.started();
  vt_storage_sync();
}

void WebStorage::synced(bool ok, const std::string& error, double now) {
  if (!sync_.inFlight()) return;
  // The call to finished() comes first in the test so that the state moves on even with no log
  // set.
  if (sync_.finished(ok, now) && log_) log_->write("storage: the saves did not reach the browser's database: " + error);
  // A change made while it ran goes at once, not a frame later.
  if (ok) afterFrame(now);
}

}  // namespace vt
