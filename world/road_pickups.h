#pragma once

#include <cstddef>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/field_list.h"

namespace vt {

// The scene's list of what the road lays for the rider to pick up (coins,
// hearts, magnets, the bonus and the orb), in the order laid, on one object
// made by the first pickup laid. Those the rider has passed stay in the
// scene, thousands on a long ride, so the list tells the live ones from the
// retired: the magnet pulls and the bot looks at the live ones only.
//
// A pickup more than kForget behind the rider can never be touched or seen
// again: the rider only moves on along +z (a crash throws it forward; the
// margin covers a bounce), a pickup moves only when the magnet pulls a coin,
// from within 30, and the camera rides behind the rider looking ahead. Such a
// pickup is retired: its body leaves the physics world and its own light is
// switched off at once, its look (everything below it) is destroyed and the
// pickup itself frozen where it is at the frame's end (Engine::freeze): it
// stays in the scene as the dump shows it, in a few dozen bytes. So neither
// the physics step, the draw, the pull nor the memory grows by more than that
// with what a long ride leaves behind. The road lays nearly by z, so retiring
// walks from the oldest and stops at the first one still near.
class Coin;

class RoadPickups final : public Component {
  VT_COMPONENT(RoadPickups)
 public:
  static constexpr float kForget = 60.0f;

  // The scene's list; made on first use.
  static RoadPickups& of(Engine& engine);

  // Listed at once, so a pickup is live from the frame it is laid. A coin
  // comes with its component, which the magnet reads on every frame it pulls.
  void add(GameObject& pickup, Coin* coin = nullptr);
  void Update() override;

  // The rider the pickups are for: the object tagged "Player", once there is one.
  GameObject* rider() const { return rider_.get(); }
  // The pickups neither retired nor collected.
  int32_t liveCount() const;
  static constexpr Field kFields[] = {VT_FIELD_NAMED("live", liveCount)};
  // Calls f(GameObject&) for every pickup neither retired nor collected, oldest first.
  template <class F>
  void forEachLive(F&& f) const {
    for (size_t i = retired_; i < pickups_.size(); ++i) {
      if (GameObject* o = pickups_[i].object.get()) f(*o);
    }
  }
  // The same for the coins among them: f(Coin&).
  template <class F>
  void forEachLiveCoin(F&& f) const {
    for (size_t i = retired_; i < pickups_.size(); ++i) {
      const Entry& e = pickups_[i];
      if (e.coin != nullptr && e.object.get() != nullptr) f(*e.coin);
    }
  }

 private:
  struct Entry {
    ObjectRef object;
    Coin* coin;  // null for an item; lives as long as the object
  };
  void retire(GameObject& pickup);

  std::vector<Entry> pickups_;  // in the order laid; the first `retired_` are gone for good
  size_t retired_ = 0;
  ObjectRef rider_;
};

}  // namespace vt
