#include "services/test_share.h"

#include "platform/services/services.h"
#include "platform/services/share_plugin.h"
#include "services/share_flow.h"

namespace vt {

void TestShare::Start() { startRoutine(WaitToShare()); }

Routine TestShare::WaitToShare() {
  return shareScreenAfter(engine(), 1.0f, kSubject, kBody, [this] { ask = true; });
}

Routine TestShare::Screenshot() {
  co_await endOfFrame();
  if (SharePlugin* share = ServiceHub::of(engine()).share.get()) share->shareScreenBytes(kSubject, kBody, true, true);
}

// Only the resume after a request counts, and only where a request was
// needed; the answer is acted on once, whatever it was, so a refusal does
// not ask again.
void TestShare::OnApplicationPause(bool paused) {
  SharePlugin* share = ServiceHub::of(engine()).share.get();
  if (share == nullptr || share->sdkLevel() < SharePlugin::kPermissionSdkLevel || paused || !ask) return;
  ask = false;
  if (share->checkPermissions()) startRoutine(Screenshot());
}

}  // namespace vt
