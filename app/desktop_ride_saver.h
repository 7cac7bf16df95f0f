#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/desktop/pictures_folder.h"
#include "platform/desktop/worker_threads.h"
#include "platform/services/device_facts.h"

namespace vt {

struct Replay;

// The game-over panel's SAVE RIDE on a desktop: the ride's recording goes
// to the folder the share puts its pictures in, as
// "vroomtrail-ride-YYYY-MM-DD-HHMMSS.vtreplay" (a number added where that
// name is taken), and a short notice says where. Finding the folder may run
// a desktop tool, so it and the writing run on a worker; the outcome comes
// back through `post`.
class DesktopRideSaver {
 public:
  using Post = std::function<void(std::function<void()>)>;
  using FolderLookup = std::function<PicturesFolder()>;
  DesktopRideSaver(FolderLookup folder, Post post, std::function<std::string(std::string_view key)> text);
  ~DesktopRideSaver();
  DesktopRideSaver(const DesktopRideSaver&) = delete;
  DesktopRideSaver& operator=(const DesktopRideSaver&) = delete;

  void save(const Replay& ride, const LocalDateTime& now);
  // What the player is told about the last save, for a few seconds after it.
  std::string notice() const;
  // The last file written; empty before the first.
  const std::filesystem::path& lastSaved() const { return shown_->saved; }

 private:
  struct Shown {
    std::string notice;
    std::chrono::steady_clock::time_point until;
    std::filesystem::path saved;
  };
  struct Lookup;
  FolderLookup folder_;
  Post post_;
  std::function<std::string(std::string_view)> text_;
  // Shared with the workers' posted outcomes, which may run after this is gone.
  std::shared_ptr<Shown> shown_ = std::make_shared<Shown>();
  std::shared_ptr<Lookup> lookup_;
  WorkerThreads workers_;
};

}  // namespace vt
