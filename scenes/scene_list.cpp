#include "scenes/scene_list.h"

#include "scenes/demo_scene.h"

namespace vt {

void registerAllScenes(Engine& engine) { registerDemoScene(engine); }

}  // namespace vt
