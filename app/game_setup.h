#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "scenes/content.h"
#include "scenes/scene_list.h"

namespace vt {

struct CommandLine;
class Engine;

// Reads the content (the folder on the command line, else the build's),
// printing `file:line: what is wrong` on standard error when it cannot.
std::shared_ptr<const Content> loadGameContent(const CommandLine& options);

// Makes the data folder if needed. Prints one line and returns false when it
// cannot be made or is not a folder.
bool prepareDataFolder(const std::filesystem::path& dir);

// Loads the first scene the command line asks for ("GamePlayOto" starts a
// ride as the garage would). Prints one line and returns false on a bad name
// or index.
bool loadFirstScene(Engine& engine, const std::shared_ptr<const Content>& content, const CommandLine& options,
                    const std::string& defaultScene);

}  // namespace vt
