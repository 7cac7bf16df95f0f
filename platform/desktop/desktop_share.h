#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "platform/desktop/pictures_folder.h"
#include "platform/render/render_list.h"
#include "platform/services/share_plugin.h"

namespace vt {

class DebugLog;
class DeviceFacts;

// Sharing on a desktop: the frame as drawn becomes a PNG in the share's
// folder (made when missing), with the subject and the body as its Title and
// Description text chunks, and a short notice tells the player where it
// went. A desktop needs no permission to write it.
//
// Only the capture runs on the frame loop. Finding the folder (which may run
// a desktop tool), encoding and writing run on a worker thread of the
// share's own, and the outcome reaches the log, the notice and lastPicture()
// through `post` (the engine's queue, drained at step 5).
//
// A picture appears whole or not at all: it is written under a hidden
// temporary name of the game's own (".Vroomtrail-share-XXXXXX", locked while
// it is written), flushed, and only then given its name, never taking one
// that exists. What a killed game left in the folder (its temporaries, and
// the empty pictures and ".png.tmp-XXXXXX" files of earlier versions) is
// removed at the next share, never a live game's file nor anything else.
class DesktopShare final : public SharePlugin {
 public:
  using Post = std::function<void(std::function<void()>)>;
  // Where pictures go; asked on the worker at the first share, then kept.
  using FolderLookup = std::function<PicturesFolder()>;

  // `capture` reads the frame as drawn; it is called only from
  // shareScreenBytes, which callers run after the end of the frame.
  // `text` gives the notice's words by their localisation key (the key
  // itself without it); it runs on the frame loop.
  DesktopShare(FolderLookup folder, std::function<RgbaImage()> capture, std::shared_ptr<const DeviceFacts> device,
               DebugLog& log, Post post, std::function<std::string(std::string_view key)> text = {});
  // Writes the pictures still asked for (the player pressed share), then
  // stops; their outcome is no longer posted.
  ~DesktopShare() override;
  DesktopShare(const DesktopShare&) = delete;
  DesktopShare& operator=(const DesktopShare&) = delete;

  // A unique share gets a new file, named by the local time and a number
  // where that name is taken; otherwise the one fixed file is replaced.
  // `allowDefault` has no meaning without a share sheet.
  void shareScreenBytes(const std::string& subject, const std::string& body, bool unique, bool allowDefault) override;
  void askPermission() override {}
  int32_t sdkLevel() const override;

  // What the player is told about the last share, for a few seconds after it.
  std::string notice() const;
  // The last picture written; empty before the first.
  const std::filesystem::path& lastPicture() const;
  // Shares asked for whose outcome has not reached the frame loop yet.
  int pending() const;

 protected:
  bool permissionGranted() const override { return true; }

 private:
  struct Job {
    std::string subject;
    std::string body;
    bool unique = true;
    RgbaImage image;
  };
  // What the frame loop knows; shared with the outcomes posted to it, which
  // may run after the share is gone.
  struct Shown {
    Shown(DebugLog& l, std::function<std::string(std::string_view key)> t) : log(l), text(std::move(t)) {}
    DebugLog& log;
    std::function<std::string(std::string_view key)> text;
    std::filesystem::path lastPicture;
    std::string notice;
    std::chrono::steady_clock::time_point noticeUntil{};
    int pending = 0;
  };
  struct Outcome {
    std::filesystem::path picture;  // empty when none was saved
    std::string error;
    std::string note;  // about the folder, said once
  };

  void work();
  Outcome write(const Job& job);
  void publish(Outcome outcome);

  FolderLookup findFolder_;
  std::function<RgbaImage()> capture_;
  std::shared_ptr<const DeviceFacts> device_;
  Post post_;
  std::shared_ptr<Shown> shown_;

  // Worker side.
  bool folderKnown_ = false;
  std::filesystem::path folder_;

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  bool stopping_ = false;  // set by the destructor: finish the jobs, post nothing
  std::thread worker_;     // started at the first share
};

// Writes `bytes` into `folder` as a file that appears whole or not at all,
// under the first of `names(1)`, `names(2)`... that is free (at most 999
// tries), or over `names(1)` itself when `replace` is set (a regular file
// only). Returns the file's path, or empty with `error` set.
std::filesystem::path writePictureFile(const std::filesystem::path& folder,
                                       const std::function<std::string(int n)>& names, bool replace,
                                       std::string_view bytes, std::string* error);

// Removes what a killed share left in `folder`: the game's own temporaries
// that no live game holds locked, and the empty pictures and temporaries of
// earlier versions, all only when untouched for `quiet` and regular files.
void removeShareLeftovers(const std::filesystem::path& folder, std::chrono::seconds quiet = std::chrono::seconds(10));

}  // namespace vt
