#include "scenes/scene_list.h"

#include "scenes/demo_scene.h"
#include "scenes/game_scenes.h"

namespace vt {

void registerAllScenes(Engine& engine, std::shared_ptr<const Content> content) {
  registerDemoScene(engine);
  registerRideScene(engine, std::move(content));
}

}  // namespace vt
