#pragma once

namespace vt {

class Engine;

// What a "video for coins" button does, on every screen that has one:
// network A's video when it is loaded (its reward comes when it closes);
// else network B's, and then at once 1000 coins and the coin-video popup at
// `popupScale`; else nothing. True when the coins were paid here.
bool offerRewardedVideo(Engine& engine, float popupScale);

}  // namespace vt
