/*
 * Saves a picture of the screen as a PNG without making the caller wait for the disk.
 * shareScreenBytes captures on the calling thread and queues a job; a single worker takes the jobs
 * in order, encodes them, clears leftovers and writes the file. Unless the object is being
 * destroyed, the outcome goes back through post_, where the log line, the notice and the last
 * picture are set. mutex_ guards the queue and the stop flag, but Shown has no lock, so
 * shareScreenBytes, the getters and the posted work must share one thread.
 */
#include "platform/desktop/desktop_share.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>

#include "platform/engine/debug_log.h"
#include "platform/sdl/png_file.h"
#include "platform/services/device_facts.h"
#include "platform/services/language_manager.h"
#include "platform/storage/file_descriptor.h"

namespace vt {

namespace {

constexpr auto kNoticeTime = std::chrono::seconds(4);
constexpr std::string_view kTemporaryPrefix = ".Vroomtrail-share-";
constexpr std::string_view kPictureStem = "Vroomtrail-";

// Fifteen characters, such as 20270101-093000; two shares within one second get the same stamp and
// are told apart by their number.
std::string localStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

std::string reason(const std::filesystem::path& path, std::string_view what, int code) {
  return std::string(what) + " " + path.string() + ": " + std::strerror(code);
}

// Taken lets the caller try the next number; Failed ends the attempt, with the errno value in
// `code`.
enum class Claim { Done, Taken, Failed };

// Gives the written temporary the name `path` without ever replacing what is
// there: a hard link where the file system has them, else a rename that
// refuses an existing name.
Claim claimName(const std::filesystem::path& temp, const std::filesystem::path& path, int* code) {
  // link makes the name or fails with EEXIST in one step, so two games cannot both win it; the
  // temporary name is then dropped and the file keeps one name.
  if (::link(temp.c_str(), path.c_str()) == 0) {
    ::unlink(temp.c_str());
    return Claim::Done;
  }
  if (errno == EEXIST) return Claim::Taken;
  // Only these four errors lead on to the rename; others, such as a full disk, are reported.
  if (errno != EPERM && errno != EOPNOTSUPP && errno != EMLINK && errno != ENOSYS) {
    *code = errno;
    return Claim::Failed;
  }
  if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0) return Claim::Done;
  if (errno == EEXIST) return Claim::Taken;
  if (errno != EINVAL && errno != ENOSYS) {
    *code = errno;
    return Claim::Failed;
  }
  // A file system with neither: look, then rename; the window is a moment.
  struct stat info {};
  if (::lstat(path.c_str(), &info) == 0) return Claim::Taken;
  if (::rename(temp.c_str(), path.c_str()) == 0) return Claim::Done;
  *code = errno;
  return Claim::Failed;
}

bool isDigitsOf(std::string_view s, size_t count) {
  return s.size() == count && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "Vroomtrail-20270101-093000.png", "Vroomtrail-20270101-093000-2.png".
bool isPictureName(std::string_view name) {
  if (!name.starts_with(kPictureStem) || !name.ends_with(".png")) return false;
  name.remove_prefix(kPictureStem.size());
  name.remove_suffix(4);
  // Eight digits, a dash and six digits make the 15 characters; what is left is empty or a number
  // of one to three digits, such as "-2" or "-999".
  if (name.size() < 15 || !isDigitsOf(name.substr(0, 8), 8) || name[8] != '-' || !isDigitsOf(name.substr(9, 6), 6))
    return false;
  name.remove_prefix(15);
  if (name.empty()) return true;
  return name[0] == '-' && name.size() >= 2 && name.size() <= 4 && isDigitsOf(name.substr(1), name.size() - 1);
}

bool hasUniqueTail(std::string_view name, std::string_view prefix) {
  return name.size() == prefix.size() + 6 && name.starts_with(prefix);
}

}  // namespace

// Writes a temporary in the target folder and then gives it its final name, so a reader never
// finds a half-written picture there. On failure the result is an empty path and `error` says why.
// With `replace` only names(1) is used; otherwise names(n) must differ for each n, since a taken
// name moves the search on to the next.
std::filesystem::path writePictureFile(const std::filesystem::path& folder,
                                       const std::function<std::string(int n)>& names, bool replace,
                                       std::string_view bytes, std::string* error) {
  std::string pattern = (folder / kTemporaryPrefix).string() + "XXXXXX";
  // Created exclusively, so no planted file or link is ever written through.
  FileDescriptor file(::mkostemp(pattern.data(), O_CLOEXEC));
  const std::filesystem::path temp = pattern;
  if (file.fd < 0) {
    *error = reason(folder, "cannot create a file in", errno);
    return {};
  }
  // Held until the file has its name: a clean-up by another game sees it is alive.
  ::flock(file.fd, LOCK_EX);
  // errno is passed in as an argument, so it is read before unlink can change it.
  const auto abandon = [&](std::string_view what, int code) {
    ::unlink(temp.c_str());
    *error = reason(temp, what, code);
    return std::filesystem::path();
  };
  // mkostemp gives access to the owner alone; 0644 lets others read the picture.
  if (::fchmod(file.fd, 0644) != 0) return abandon("cannot set the mode of", errno);
  if (!writeAll(file.fd, bytes)) return abandon("cannot write", errno);
  // The bytes must reach the disk before the name does, or a power cut could leave the name on an
  // empty file.
  if (::fsync(file.fd) != 0) return abandon("cannot flush", errno);

  std::filesystem::path placed;
  if (replace) {
    placed = folder / names(1);
    struct stat info {};
    // lstat looks at a link itself, not at its target, so a link under this name is refused too.
    if (::lstat(placed.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
      ::unlink(temp.c_str());
      *error = placed.string() + ": not a regular file, left as it is";
      return {};
    }
    if (::rename(temp.c_str(), placed.c_str()) != 0) return abandon("cannot rename", errno);
  } else {
    for (int n = 1;; ++n) {
      if (n == 1000) {
        ::unlink(temp.c_str());
        *error = (folder / names(1)).string() + ": every numbered name is taken";
        return {};
      }
      const std::filesystem::path candidate = folder / names(n);
      int code = 0;
      const Claim claim = claimName(temp, candidate, &code);
      if (claim == Claim::Done) {
        placed = candidate;
        break;
      }
      if (claim == Claim::Failed) return abandon("cannot name", code);
    }
  }
  // The name survives a power cut only once the folder is on the disk too.
  if (FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)); dir.fd >= 0) ::fsync(dir.fd);
  return placed;
}

// Deletes temporaries and empty pictures last modified at least `quiet` ago; a picture with
// content stays. A folder that cannot be opened gives an empty loop.
void removeShareLeftovers(const std::filesystem::path& folder, std::chrono::seconds quiet) {
  const std::time_t before = std::time(nullptr) - static_cast<std::time_t>(quiet.count());
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    const bool ours = hasUniqueTail(name, kTemporaryPrefix);
    const size_t tmp = name.rfind(".tmp-");
    // Matches "Vroomtrail-20270101-093000.png.tmp-Ab12Cd": a picture name, then the mark and six
    // characters.
    const bool oldTemporary = tmp != std::string::npos && isPictureName(std::string_view(name).substr(0, tmp)) &&
                              hasUniqueTail(std::string_view(name).substr(tmp), ".tmp-");
    const bool picture = isPictureName(name);
    if (!ours && !oldTemporary && !picture) continue;
    // Never a link, a pipe or a device: opened without following or waiting.
    FileDescriptor file(::open(entry.path().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat info {};
    if (file.fd < 0 || ::fstat(file.fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_mtime > before) continue;
    if (picture && info.st_size != 0) continue;  // a picture, whole
    // A live writer holds its temporary locked.
    if (ours && ::flock(file.fd, LOCK_EX | LOCK_NB) != 0) continue;
    ::unlink(entry.path().c_str());
  }
}

DesktopShare::DesktopShare(FolderLookup folder, std::function<RgbaImage()> capture,
                           std::shared_ptr<const DeviceFacts> device, DebugLog& log, Post post,
                           std::function<std::string(std::string_view key)> text)
    : findFolder_(std::move(folder)),
      capture_(std::move(capture)),
      device_(std::move(device)),
      post_(std::move(post)),
      shown_(std::make_shared<Shown>(log, std::move(text))) {}

// Jobs still queued are written before the worker ends, but their outcomes are not posted.
DesktopShare::~DesktopShare() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

int32_t DesktopShare::sdkLevel() const { return device_ ? device_->sdkLevel() : 0; }

void DesktopShare::shareScreenBytes(const std::string& subject, const std::string& body, bool unique,
                                    bool /*allowDefault*/) {
  // Captured now, since the screen may have moved on by the time the worker gets to the job.
  Job job{subject, body, unique, capture_ ? capture_() : RgbaImage{}};
  ++shown_->pending;
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
    // The worker starts with the first job and waits in work() until this lock is released.
    if (!worker_.joinable()) worker_ = std::thread([this] { work(); });
  }
  wake_.notify_one();
}

void DesktopShare::work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    if (jobs_.empty()) return;  // stopping, and nothing left to write
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    // Writing runs unlocked, so shareScreenBytes can queue further jobs meanwhile.
    lock.unlock();
    Outcome outcome = write(job);
    lock.lock();
    if (!stopping_) publish(std::move(outcome));
  }
}

DesktopShare::Outcome DesktopShare::write(const Job& job) {
  Outcome out;
  // Looked up once, even if nothing is found, so the note comes with the first outcome only.
  if (!folderKnown_) {
    PicturesFolder found = findFolder_ ? findFolder_() : PicturesFolder{};
    folder_ = std::move(found.path);
    out.note = std::move(found.note);
    folderKnown_ = true;
  }
  const std::vector<std::uint8_t> png = encodePng(job.image, {{"Title", job.subject}, {"Description", job.body}});
  std::error_code ec;
  if (png.empty()) {
    out.error = "no picture of the screen";
  } else if (folder_.empty()) {
    out.error = "no pictures folder (no home folder)";
  } else if (std::filesystem::create_directories(folder_, ec); ec) {
    out.error = folder_.string() + ": " + ec.message();
  } else {
    removeShareLeftovers(folder_);
    // One stamp serves all the tries: names(1) ends in 093000.png, names(2) in 093000-2.png.
    const std::string stem = std::string(kPictureStem) + localStamp();
    const auto names = [&](int n) {
      // This fixed name has no dash after "Vroomtrail", so removeShareLeftovers never takes it for
      // one of its numbered pictures.
      if (!job.unique) return std::string("Vroomtrail.png");
      return stem + (n == 1 ? "" : "-" + std::to_string(n)) + ".png";
    };
    out.picture = writePictureFile(folder_, names, !job.unique,
                                   std::string_view(reinterpret_cast<const char*>(png.data()), png.size()), &out.error);
  }
  return out;
}

// Runs on the worker with the lock held, so the destructor never races it.
void DesktopShare::publish(Outcome outcome) {
  // Holds Shown rather than `this`, so the work may run after the DesktopShare is gone; the log
  // must still be there.
  post_([shown = shown_, outcome = std::move(outcome)] {
    --shown->pending;
    if (!outcome.note.empty()) shown->log.write("share: " + outcome.note);
    if (outcome.picture.empty()) {
      shown->log.write("share: the picture was not saved: " + outcome.error);
      shown->notice = shown->text ? shown->text("share_not_saved") : "share_not_saved";
    } else {
      shown->lastPicture = outcome.picture;
      shown->log.write("share: picture saved to " + outcome.picture.string());
      shown->notice = formatText(shown->text ? shown->text("share_saved") : "{0}", {outcome.picture.string()});
    }
    shown->noticeUntil = std::chrono::steady_clock::now() + kNoticeTime;
  });
}

std::string DesktopShare::notice() const {
  return std::chrono::steady_clock::now() < shown_->noticeUntil ? shown_->notice : std::string();
}

const std::filesystem::path& DesktopShare::lastPicture() const { return shown_->lastPicture; }

int DesktopShare::pending() const { return shown_->pending; }

}  // namespace vt
