#pragma once

#include <memory>
#include <vector>

#include "platform/engine/engine.h"
#include "scenes/content.h"

namespace vt {

// The templates of the ride, made from content: every vehicle (by roster),
// one road segment per background, the traffic, the coin groups, the four
// items and the crash effect. Each keeps the content alive it reads.
struct RidePrefabs {
  std::vector<Prefab> motorbikes;
  std::vector<Prefab> cars;
  std::vector<Prefab> segments;
  std::vector<Prefab> traffic;
  std::vector<Prefab> coinGroups;
  Prefab heartItem, bonusItem, magnetItem, bossBlueItem;
  Prefab contactEffect;
};

RidePrefabs makeRidePrefabs(std::shared_ptr<const Content> content);

}  // namespace vt
