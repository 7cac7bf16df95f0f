#include "platform/services/services.h"

#include "platform/engine/engine.h"

namespace vt {

ServiceHub& ServiceHub::of(Engine& engine) {
  Registry& registry = engine.registry();
  if (ServiceHub* made = registry.find<ServiceHub>()) return *made;
  ServiceHub& hub = registry.emplace<ServiceHub>();
  // The hub goes with the registry, after the last frame.
  engine.addFrameTask([&hub] {
    for (auto& task : hub.frameTasks) task();
  });
  return hub;
}

}  // namespace vt
