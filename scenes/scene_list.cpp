#include "scenes/scene_list.h"

#include "core/constant.h"
#include "core/game_manager_dump.h"
#include "scenes/content.h"
#include "scenes/demo_scene.h"
#include "scenes/game_scenes.h"

namespace vt {

void registerAllScenes(Engine& engine, std::shared_ptr<const Content> content) {
  registerDemoScene(engine);
  registerRideScene(engine, std::move(content));
}

void setUpGame(Engine& engine, std::shared_ptr<const Content> content) {
  Constant::configure(content->settings);
  registerGameManagerDump(engine);
  registerAllScenes(engine, std::move(content));
}

}  // namespace vt
