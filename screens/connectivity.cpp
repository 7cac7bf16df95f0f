#include "screens/connectivity.h"

#include "core/build_settings.h"
#include "core/constant.h"
#include "platform/engine/engine.h"
#include "platform/services/http_probe.h"
#include "platform/services/services.h"

namespace vt {

namespace {
constexpr float kTimeoutSeconds = 5.0f;  // no answer by then counts as offline
}

void probeConnection(Engine& engine, std::function<void(bool ok)> done) {
  if (HttpProbe* http = ServiceHub::of(engine).http.get()) {
    http->probe(Constant::settings(engine).connectivityUrl, kTimeoutSeconds, std::move(done));
  }
}

}  // namespace vt
