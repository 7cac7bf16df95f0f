#include "world/add_path_script.h"

#include <string>

#include "core/game_manager.h"
#include "world/path_script.h"
#include "world/road_pickups.h"

namespace vt {

namespace {

constexpr int kCopies = 3;

// A copy of `prefab` moved along z only: its x and y stay the template's.
GameObject* placeAtZ(Engine& engine, const Prefab& prefab, float z) {
  if (!prefab) return nullptr;
  GameObject& copy = engine.instantiate(prefab);
  Transform& t = copy.transform();
  const glm::vec3 p = t.position();
  t.setPosition({p.x, p.y, z});
  return &copy;
}

// Items have no script of their own: the road lists them where it lays
// them, as coins list themselves.
void placeItemAtZ(Engine& engine, const Prefab& prefab, float z) {
  if (GameObject* item = placeAtZ(engine, prefab, z)) RoadPickups::of(engine).add(*item);
}

}  // namespace

// The background is fixed here for the whole ride: later changes of
// bgIndexNow do not reach copies already made. The copies stay where the
// template puts them until they are laid.
void AddPathScript::Awake() {
  pathsUse.clear();
  GameManager* manager = GameManager::instance(engine());
  if (manager == nullptr) return;
  const auto index = static_cast<size_t>(manager->bgIndexNow);
  if (manager->bgIndexNow < 0 || index >= paths.size() || !paths[index]) {
    engine().log().write("AddPathScript: no segment template for background " + std::to_string(manager->bgIndexNow));
    return;
  }
  for (int i = 0; i < kCopies; ++i) pathsUse.emplace_back(&engine().instantiate(paths[index]));
}

void AddPathScript::Start() {
  indexPath = 0;
  AddPathBegin();
}

void AddPathScript::AddPathBegin() { LayPath(); }

void AddPathScript::Update() {
  if (!addAble) return;
  addAble = false;
  positionNow.z += lenghtPath;
  LayPath();
}

// A copy still laid does not protect itself: from 0 the choice moves to 1 and
// from 1 back to 0, so the third copy is never laid.
void AddPathScript::ChoosePath() {
  PathScript* path = pathsUse[static_cast<size_t>(indexPath)]->getComponent<PathScript>();
  if (path == nullptr || !path->isUse) return;
  indexPath = indexPath == 0 ? 1 : indexPath - 1;
}

void AddPathScript::LayPath() {
  const auto count = static_cast<int32_t>(pathsUse.size());
  if (indexPath < 0 || indexPath >= count || !pathsUse[static_cast<size_t>(indexPath)]) return;
  ChoosePath();
  GameObject* copy = pathsUse[static_cast<size_t>(indexPath)].get();
  if (copy == nullptr) return;
  copy->setActive(true);
  if (PathScript* path = copy->getComponent<PathScript>()) path->isUse = true;
  copy->transform().setPosition(positionNow);
  AddCoins(engine().random().range(0, maxCoinGroupInAPath));
}

// One segment in five gets an item instead of coins, whatever `count` is.
void AddPathScript::AddCoins(int32_t count) {
  Random& random = engine().random();
  if (random.range(0, 5) != 3) {
    positionZAddCoinNow = positionNow.z - 190.0f;
    if (coins.empty()) return;
    for (int32_t i = 0; i < count; ++i) {
      const Prefab& group = coins[static_cast<size_t>(random.range(0, static_cast<int>(coins.size())))];
      random.range(0, 170);  // drawn and unused; the draw stays so the ride's sequence does
      placeAtZ(engine(), group, positionNow.z + lenghtPath);
    }
    return;
  }
  const int r = random.range(0, 100);
  if (r < 10) {
    placeItemAtZ(engine(), heartItem, positionNow.z + lenghtPath * 0.5f);
  } else if (r < 30) {
    placeItemAtZ(engine(), praticleBonus, positionNow.z + lenghtPath);
  } else if (r < 75) {
    placeItemAtZ(engine(), magnetItem, positionNow.z + lenghtPath / 3.0f);
  } else {
    placeItemAtZ(engine(), bossBlueItem, positionNow.z + lenghtPath * 0.25f);
  }
}

}  // namespace vt
