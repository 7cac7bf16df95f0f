/*
 * Prepares an engine for its first scene: settings, dump sections and localisation go in first,
 * then the scenes are registered around one shared content.
 */
#include "scenes/scene_list.h"

#include "core/constant.h"
#include "core/game_manager_dump.h"
#include "platform/services/language_manager.h"
#include "scenes/begin_scene.h"
#include "scenes/content.h"
#include "scenes/demo_scene.h"
#include "scenes/game_scenes.h"
#include "scenes/garage_scene.h"

namespace vt {

void registerAllScenes(Engine& engine, std::shared_ptr<const Content> content) {
  registerDemoScene(engine);
  registerBeginScene(engine, content);
  registerRideScene(engine, content);
  registerGarageScenes(engine, std::move(content));
}

void setUpGame(Engine& engine, std::shared_ptr<const Content> content) {
  Constant::configure(engine, content->settings);
  registerGameManagerDump(engine);
  installLocalisation(engine, content->languageFolder);
  // The pointer is given away last, after the settings and the language folder have been read
  // through it.
  registerAllScenes(engine, std::move(content));
}

}  // namespace vt
