#include "scenes/service_objects.h"

#include "platform/engine/engine.h"
#include "services/analytics_manager.h"

namespace vt {

GameObject& buildAnalyticsObject(Engine& e) {
  GameObject& o = e.createObject("AnalyticsManager");
  o.addComponent<AnalyticsManager>();
  return o;
}

}  // namespace vt
