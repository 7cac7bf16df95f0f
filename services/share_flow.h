#pragma once

#include <functional>
#include <string>

#include "platform/engine/routine.h"

namespace vt {

class Engine;

// The share routine behind a share button: waits `wait` seconds, then for the
// end of the frame, so that the picture is the frame as drawn, then shares
// the screen with these texts if the share plugin may write the picture, or
// else asks for the permission (`beforeAsk` runs just before the request) and
// shares nothing this time. Without a share plugin it does nothing.
Routine shareScreenAfter(Engine& engine, float wait, std::string subject, std::string body,
                         std::function<void()> beforeAsk = {});

// The menus' share: the game's title, and an invitation with its store web link.
Routine shareTheGame(Engine& engine, float wait);

}  // namespace vt
