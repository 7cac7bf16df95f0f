#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/storage/data_folder.h"
#include "scenes/content.h"
#include "scenes/scene_list.h"

namespace vt {

struct CommandLine;
class Engine;

// A fresh folder of its own that goes with this object: a headless run
// without --data-dir, and every replay, keep the player's saves untouched.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& prefix = "vroomtrail-headless-");
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Reads the content (the folder on the command line, else the build's),
// printing `file:line: what is wrong` on standard error when it cannot.
std::shared_ptr<const Content> loadGameContent(const CommandLine& options);

// Makes the data folder if needed and locks it for this game. Prints one
// line and returns nothing when it cannot be made, is not a folder, or
// another game holds it.
std::optional<DataFolderLock> prepareDataFolder(const std::filesystem::path& dir);

// The engine's preference store, read now, with the game's own keys the ones
// whose wrong value sets the file aside.
void openGamePreferences(Engine& engine);

// The first scene when the command line names none.
inline constexpr const char* kHeadlessFirstScene = "Demo";
inline constexpr const char* kWindowFirstScene = "Begin";

// Loads the first scene the command line asks for ("GamePlayOto" starts a
// ride as the garage would). Prints one line and returns false on a bad name
// or index.
bool loadFirstScene(Engine& engine, const std::shared_ptr<const Content>& content, const CommandLine& options,
                    const std::string& defaultScene);

}  // namespace vt
