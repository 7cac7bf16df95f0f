/*
 * Prepares what a game needs before its first frame: a data folder, the content, the preferences
 * and the first scene. Content is loaded once, adjusted by the command line and then shared as
 * const. Expected failures come back as null, nothing or false, and the caller decides how to end
 * the run.
 */
#include "app/game_setup.h"

#include <iostream>
#include <random>
#include <system_error>

#include "app/command_line.h"
#include "app/content_folder.h"
#include "core/constant.h"
#include "core/game_state.h"
#include "platform/engine/debug_log.h"
#include "platform/engine/engine.h"
#include "platform/storage/preference_store.h"
#include "scenes/game_scenes.h"

namespace vt {

ScratchFolder::ScratchFolder(const std::string& prefix) {
  std::error_code ec;
  auto base = std::filesystem::temp_directory_path(ec);
  // With no temporary folder to be had, the scratch folder goes under the current one.
  if (ec) base = ".";
  std::random_device rd;
  path_ = base / (prefix + std::to_string(rd()));
  std::filesystem::create_directories(path_, ec);
}

ScratchFolder::~ScratchFolder() {
  std::error_code ec;
  // The error_code form keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(path_, ec);
}

std::shared_ptr<const Content> loadGameContent(const CommandLine& options) {
  const std::filesystem::path dir = options.contentDir.empty() ? defaultContentFolder() : options.contentDir;
  try {
    Content content = loadContent(dir);
    // Any non-empty type other than "moto" selects the car game.
    if (!options.gameType.empty())
      content.settings.typeGame = static_cast<int32_t>(options.gameType == "moto" ? TypeGame::MOTO : TypeGame::CAR);
    if (!options.connectivityUrl.empty()) content.settings.connectivityUrl = options.connectivityUrl;
    return std::make_shared<const Content>(std::move(content));
  } catch (const ContentError& e) {
    std::cerr << escapeControls(e.what()) << "\n";
    return nullptr;
  }
}

std::optional<DataFolderLock> prepareDataFolder(const std::filesystem::path& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  // A path that exists but is no folder is turned into an error here, so it takes the same exit as
  // a failed creation.
  if (!ec && !std::filesystem::is_directory(dir, ec)) ec = std::make_error_code(std::errc::not_a_directory);
  if (ec) {
    std::cerr << "vroomtrail: cannot make the data folder \"" << escapeControls(dir.string()) << "\": " << ec.message()
              << "\n";
    return std::nullopt;
  }
  std::string error;
  std::optional<DataFolderLock> lock = DataFolderLock::acquire(dir, &error);
  if (!lock) std::cerr << "vroomtrail: " << escapeControls(error) << "\n";
  return lock;
}

void openGamePreferences(Engine& engine) {
  PreferenceStore::open(engine, {Constant::storedKeys.begin(), Constant::storedKeys.end()});
}

bool loadFirstScene(Engine& engine, const std::shared_ptr<const Content>& content, const CommandLine& options,
                    const std::string& defaultScene) {
  const std::string scene = options.scene.empty() ? defaultScene : options.scene;
  if (!engine.hasScene(scene)) {
    std::cerr << "vroomtrail: no scene named \"" << escapeControls(scene) << "\"\n";
    return false;
  }
  // A ride needs a vehicle and a background, so it starts through startRide rather than by scene
  // name alone. The ranges printed on failure end at the last index: five vehicles read 0..4.
  if (scene == kSceneRide) {
    if (!startRide(engine, content, options.vehicle, options.background)) {
      std::cerr << "vroomtrail: no vehicle " << options.vehicle << " or no background " << options.background
                << " (vehicles 0.." << vehicleRoster(*content).size() - 1 << ", backgrounds 0.."
                << content->backgrounds.size() - 1 << ")\n";
      return false;
    }
    return true;
  }
  return engine.loadSceneNow(scene);
}

}  // namespace vt
