/*
 * Throws copies of a prefab from one endless coroutine, begun in Start, that waits a freshly drawn
 * time before each throw.
 */
#include "world/spawner.h"

#include "platform/physics/rigidbody.h"

namespace vt {

void Spawner::Start() { startRoutine(SpawnTarget()); }

Routine Spawner::SpawnTarget() {
  Random& random = engine().random();
  for (;;) {
    co_await seconds(random.range(minSpawnTime, maxSpawnTime));
    // Tested after the wait, so an unset Target still suspends each round instead of spinning
    // forever.
    if (!Target) continue;
    const float x = static_cast<float>(random.range(-150, 150));
    GameObject& copy = engine().instantiate(Target, {x, -100.0f, 0.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // Always in toward x = 0; a copy made right on it goes to +x.
    const float side = copy.transform().position().x > 0.0f ? -1.0f : 1.0f;
    const glm::vec3 impulse(side * random.range(minXForceFraction, 2.0f), random.range(minYForceFraction, 3.0f), 0.0f);
    const float spin = static_cast<float>(random.range(-150, 150));
    if (Rigidbody* body = copy.getComponent<Rigidbody>()) {
      // Scaled per axis: factors (-1.5, 2, 0) with scale (10, 20, 1) give (-15, 40, 0).
      body->AddForce(impulse * forceScale, ForceMode::Impulse);
      body->setAngularVelocity({0.0f, 0.0f, spin});
    }
  }
}

}  // namespace vt
