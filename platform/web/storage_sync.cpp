/*
 * Tracks whether changed files still need a sync, and holds one back while another runs.
 */
#include "platform/web/storage_sync.h"

namespace vt {

void StorageSync::noteChanges(std::uint64_t changes) {
  if (changes != seen_) dirty_ = true;
  seen_ = changes;
}

bool StorageSync::shouldStart(double now) const { return available_ && dirty_ && !inFlight_ && now >= retryAt_; }

void StorageSync::started() {
  inFlight_ = true;
  // Cleared at the start, so a change noted while the sync runs marks it dirty again.
  dirty_ = false;
}

bool StorageSync::finished(bool ok, double now) {
  inFlight_ = false;
  if (ok) {
    failing_ = false;
    return false;
  }
  // What this sync carried is still to be written.
  dirty_ = true;
  retryAt_ = now + kRetrySeconds;
  const bool first = !failing_;
  failing_ = true;
  return first;
}

}  // namespace vt
