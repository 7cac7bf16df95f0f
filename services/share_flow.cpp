/*
 * Shares the screen once a delay and the frame's end have passed; shareTheGame fills in the game's
 * own texts.
 */
#include "services/share_flow.h"

#include "core/constant.h"
#include "platform/engine/engine.h"
#include "platform/services/services.h"
#include "platform/services/share_plugin.h"

namespace vt {

// The texts are taken by value because the routine still needs them after its waits, when the
// caller's strings may be gone.
Routine shareScreenAfter(Engine& engine, float wait, std::string subject, std::string body,
                         std::function<void()> beforeAsk) {
  co_await seconds(wait);
  co_await endOfFrame();
  SharePlugin* share = ServiceHub::of(engine).share.get();
  if (share == nullptr) co_return;
  if (share->checkPermissions()) {
    share->shareScreenBytes(subject, body, true, true);
  } else {
    if (beforeAsk) beforeAsk();
    share->askPermission();
  }
}

Routine shareTheGame(Engine& engine, float wait) {
  return shareScreenAfter(engine, wait, std::string(Constant::nameGame),
                          "Play game with me : " + Constant::linkShare(engine));
}

}  // namespace vt
