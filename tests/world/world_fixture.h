#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <glm/vec3.hpp>

#include "core/game_manager.h"
#include "platform/engine/engine.h"
#include "platform/physics/rigidbody.h"
#include "ride/motobicle_script.h"
#include "world/coin.h"
#include "world/coin_group.h"

namespace vt::test {

inline constexpr float kFrame = 1.0f / 60.0f;

// A plain template: an object with a name and tag at its own position.
inline Prefab markerPrefab(std::string name, std::string tag, glm::vec3 at = glm::vec3(0.0f)) {
  return Prefab{name, [=](Engine& e) -> GameObject& {
                  GameObject& o = e.createObject(name);
                  o.setTag(tag);
                  o.transform().setPosition(at);
                  return o;
                }};
}

// A ride scene reduced to what the road, the traffic and the coins read: the
// game manager and, when asked for, the rider "Moto". The rider's own step is
// switched off so that it stays where a test puts it.
struct World {
  explicit World(uint64_t seed = 1) : e(EngineConfig{{}, seed}) {
    manager = &e.createObject("GameManager").addComponent<GameManager>();
  }

  MotobicleScript& addRider(glm::vec3 at) {
    GameObject& o = e.createObject("Moto");
    o.setTag("Player");
    o.transform().setPosition(at);
    rider = &o.addComponent<MotobicleScript>();
    rider->enabled = false;
    return *rider;
  }
  GameObject& moto() const { return rider->gameObject(); }

  // A coin in a group of its own, as the road lays them; with a trigger
  // collider when the test needs the physics to see it.
  GameObject& addCoin(glm::vec3 at, bool withCollider = false) {
    GameObject& group = e.createObject("Group");
    group.addComponent<CoinGroup>();
    GameObject& o = e.createObject("Coin", &group);
    o.setTag("Coin");
    o.transform().setPosition(at);
    if (withCollider) o.addComponent<BoxCollider>(glm::vec3(0.0f), glm::vec3(1.0f), true);
    o.addComponent<Coin>();
    return o;
  }

  void frames(int n, float dt = kFrame) {
    for (int i = 0; i < n; ++i) e.runFrame(dt);
  }

  std::vector<GameObject*> named(const std::string& name) const {
    std::vector<GameObject*> out;
    for (GameObject* o : e.allObjects()) {
      if (o->name() == name) out.push_back(o);
    }
    return out;
  }

  Engine e;
  GameManager* manager = nullptr;
  MotobicleScript* rider = nullptr;
};

}  // namespace vt::test
