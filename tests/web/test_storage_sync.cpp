/*
 * Checks when changed files are due to be written to the browser's database. The caller reports a
 * change count each frame, asks shouldStart, calls started, and later finished with the outcome;
 * StorageSync only keeps the state, with times passed in.
 */
#include <gtest/gtest.h>

#include "platform/web/storage_sync.h"

namespace vt {
namespace {

TEST(StorageSync, AFrameThatChangedAFileSyncsAtItsEnd) {
  StorageSync sync;
  sync.opened(true);
  // The count is a running total: repeating 2 later means nothing new, not two more changes.
  sync.noteChanges(0);
  EXPECT_FALSE(sync.shouldStart(0.0)) << "nothing changed";
  sync.noteChanges(2);
  ASSERT_TRUE(sync.shouldStart(0.0));
  sync.started();
  sync.noteChanges(2);
  EXPECT_FALSE(sync.shouldStart(0.1)) << "one sync at a time, and nothing new";
  // The result says whether to report a failure, so a success gives false.
  EXPECT_FALSE(sync.finished(true, 0.2));
  EXPECT_FALSE(sync.pending());
  EXPECT_FALSE(sync.shouldStart(0.2));
}

TEST(StorageSync, AChangeDuringASyncIsSyncedAfterIt) {
  StorageSync sync;
  sync.opened(true);
  sync.noteChanges(1);
  sync.started();
  sync.noteChanges(2);
  EXPECT_FALSE(sync.shouldStart(0.0)) << "the first is still running";
  EXPECT_TRUE(sync.pending());
  sync.finished(true, 0.1);
  EXPECT_TRUE(sync.shouldStart(0.1)) << "the later change still has to reach the database";
}

TEST(StorageSync, AFailedSyncIsTriedAgainAndSaidOnce) {
  StorageSync sync;
  sync.opened(true);
  sync.noteChanges(1);
  sync.started();
  EXPECT_TRUE(sync.finished(false, 5.0)) << "the first failure is worth a line";
  EXPECT_TRUE(sync.pending()) << "what it carried is not written yet";
  EXPECT_FALSE(sync.shouldStart(5.5)) << "not every frame";
  // The wait runs from the failure at 5.0, not from the start of the sync.
  ASSERT_TRUE(sync.shouldStart(5.0 + StorageSync::kRetrySeconds));
  sync.started();
  EXPECT_FALSE(sync.finished(false, 6.0)) << "said already";
  sync.started();
  // A success ends the run of failures, so the next one is reported again.
  EXPECT_FALSE(sync.finished(true, 7.0));
  sync.noteChanges(2);
  sync.started();
  EXPECT_TRUE(sync.finished(false, 8.0)) << "a new run of failures is said again";
}

TEST(StorageSync, StorageThatCouldNotOpenIsNeverSynced) {
  StorageSync sync;
  sync.opened(false);
  sync.noteChanges(7);
  EXPECT_FALSE(sync.shouldStart(100.0));
  EXPECT_FALSE(sync.available());
}

}  // namespace
}  // namespace vt
