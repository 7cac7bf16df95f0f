/*
 * Stands in for a network probe: a request is answered at once from the online flag, or paired in
 * order of arrival with answers from the script.
 */
#include "platform/headless/scripted_http_probe.h"

namespace vt {

void ScriptedHttpProbe::probe(const std::string& url, float timeoutSeconds, std::function<void(bool ok)> done) {
  if (answersFromScript) {
    // Both entries must exist before answer() runs below, as it takes the front of the queue and
    // uses this index into requests.
    waiting_.push_back({requests.size(), std::move(done)});
    requests.push_back({url, false, timeoutSeconds});
    if (!early_.empty()) {
      const bool ok = early_.front();
      early_.erase(early_.begin());
      answer(ok);
    }
    return;
  }
  const bool ok = online;
  requests.push_back({url, ok, timeoutSeconds});
  post_([done = std::move(done), ok] { done(ok); });
}

void ScriptedHttpProbe::answer(bool ok) {
  if (waiting_.empty()) {
    early_.push_back(ok);
    return;
  }
  Waiting w = std::move(waiting_.front());
  waiting_.erase(waiting_.begin());
  requests[w.request].ok = ok;
  post_([done = std::move(w.done), ok] { done(ok); });
}

}  // namespace vt
