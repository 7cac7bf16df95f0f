#include "world/path_script.h"

#include "core/game_manager.h"
#include "platform/engine/single_instance.h"

namespace vt {

void PathScript::Awake() { manager_ = &singleInstancePlace<GameManager>(engine()); }

// Runs in every game state; a hidden segment runs no step, so only laid or
// never-laid copies test themselves.
void PathScript::Update() {
  GameManager* manager = *manager_;
  if (manager == nullptr) return;
  GameObject* moto = manager->GetMoto();
  if (moto == nullptr) return;
  if (transform().position().z < moto->transform().position().z - 2.0f * lenght) {
    gameObject().setActive(false);
    isUse = false;
  }
}

}  // namespace vt
