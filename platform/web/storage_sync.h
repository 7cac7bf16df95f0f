#pragma once

#include <cstdint>

namespace vt {

// When the browser's copy of the data folder is written back to its
// database. Files change in memory at once; a sync copies what changed to
// IndexedDB and ends later, off the frame. The policy: a frame that changed a
// file starts a sync at its end, so a closed tab loses at most that frame's
// change; a change made while a sync runs starts another one once it ends;
// a failed sync is tried again a second later, and said once until one
// succeeds. Storage that could not be opened is never synced: play goes on
// in memory.
class StorageSync {
 public:
  static constexpr double kRetrySeconds = 1.0;

  // The folder was loaded from the database (true), or the database could not
  // be opened (false: memory only).
  void opened(bool available) { available_ = available; }
  bool available() const { return available_; }

  // At the end of a frame: the process's file change count (fileChanges()).
  void noteChanges(std::uint64_t changes);
  // Whether a sync should start now; if so the caller starts it and calls started().
  bool shouldStart(double now) const;
  void started();
  // A started sync ended. Returns true when the failure is the first since
  // the last success (the one worth a line in the log).
  bool finished(bool ok, double now);

  bool inFlight() const { return inFlight_; }
  bool pending() const { return dirty_ || inFlight_; }

 private:
  bool available_ = false;
  bool dirty_ = false;
  bool inFlight_ = false;
  bool failing_ = false;
  std::uint64_t seen_ = 0;
  double retryAt_ = 0.0;
};

}  // namespace vt
