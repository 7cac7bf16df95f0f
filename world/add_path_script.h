#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/engine/engine.h"
#include "platform/engine/field_list.h"

namespace vt {

// The road streamer on "AddPaths". It lays the road along +z from three
// copies of one segment template, made once at creation and only moved
// afterwards, and puts either a few coin groups or one item on every segment
// it lays. The rider asks for the next segment through `addAble`.
class AddPathScript final : public Component {
  VT_COMPONENT(AddPathScript)
 public:
  std::vector<Prefab> paths;  // one segment template per background index
  std::vector<Prefab> coins;  // coin group templates; at least one
  Prefab praticleBonus;       // the bonus item
  Prefab heartItem;
  Prefab magnetItem;
  Prefab bossBlueItem;
  bool addAble = false;              // set by the rider, cleared here when the segment is laid
  float lenghtPath = 0.0f;           // segment length along z; the rider reads it too
  glm::vec3 positionNow{0.0f};       // where the latest segment lies; only z ever changes
  int32_t indexPath = 0;             // the copy laid next, an index of pathsUse
  int32_t maxCoinGroupInAPath = 5;   // exclusive bound of the groups on one segment
  std::vector<ObjectRef> pathsUse;   // the three segment copies
  float positionZAddCoinNow = 0.0f;  // stored at every placement, read nowhere
  static constexpr Field kFields[] = {VT_FIELD(paths),
                                      VT_FIELD(coins),
                                      VT_FIELD(praticleBonus),
                                      VT_FIELD(heartItem),
                                      VT_FIELD(magnetItem),
                                      VT_FIELD(bossBlueItem),
                                      VT_FIELD(addAble),
                                      VT_FIELD(lenghtPath),
                                      VT_FIELD(positionNow),
                                      VT_FIELD(indexPath),
                                      VT_FIELD(maxCoinGroupInAPath),
                                      VT_FIELD(pathsUse),
                                      VT_FIELD(positionZAddCoinNow)};

  void Awake() override;
  void Start() override;
  void Update() override;

  // Lays the first segment at positionNow as it is, with its coins or item.
  void AddPathBegin();
  // Places `count` coin groups, or one item instead, on the segment just laid.
  void AddCoins(int32_t count);

 private:
  void ChoosePath();
  void LayPath();
};

}  // namespace vt
