/*
 * Passes one probe to the HTTP service with the build's address and timeout; without that service
 * `done` is never called, so no caller may depend on an answer.
 */
#include "screens/connectivity.h"

#include "core/build_settings.h"
#include "core/constant.h"
#include "platform/engine/engine.h"
#include "platform/services/http_probe.h"
#include "platform/services/services.h"

namespace vt {

void probeConnection(Engine& engine, std::function<void(bool ok)> done) {
  if (HttpProbe* http = ServiceHub::of(engine).http.get()) {
    const BuildSettings& settings = Constant::settings(engine);
    http->probe(settings.connectivityUrl, settings.connectivityTimeout, std::move(done));
  }
}

}  // namespace vt
