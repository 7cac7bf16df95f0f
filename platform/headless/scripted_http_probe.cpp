#include "platform/headless/scripted_http_probe.h"

namespace vt {

void ScriptedHttpProbe::probe(const std::string& url, float timeoutSeconds, std::function<void(bool ok)> done) {
  const bool ok = online;
  requests.push_back({url, ok, timeoutSeconds});
  post_([done = std::move(done), ok] { done(ok); });
}

}  // namespace vt
