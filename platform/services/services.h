#pragma once
// The outside services the game calls, one interface each, with a desktop and
// a headless implementation. The backend fills the hub before the first scene
// loads; a service left empty does nothing when called.

#include <functional>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/render/render_list.h"

namespace vt {

class AdNetworkA;
class AdNetworkB;
class Analytics;
class DeviceFacts;
class Engine;
class HttpProbe;
class LanguageManager;
class LinkOpener;
class SharePlugin;
class SimulatedAdNetworks;

struct ServiceHub {
  // The engine's hub, made empty at the first use and kept in its registry.
  static ServiceHub& of(Engine& engine);

  std::shared_ptr<LinkOpener> links;
  std::shared_ptr<HttpProbe> http;
  std::shared_ptr<DeviceFacts> device;
  std::shared_ptr<Analytics> analytics;
  // The translations; empty: labels keep the texts the scene gave them.
  std::shared_ptr<LanguageManager> localisation;
  std::shared_ptr<SharePlugin> share;
  std::shared_ptr<AdNetworkA> adNetworkA;
  std::shared_ptr<AdNetworkB> adNetworkB;
  // Both networks are simulated by this one; the backends show its ads and
  // scripts steer it.
  std::shared_ptr<SimulatedAdNetworks> simulatedAds;
  // Run at step 5 of every frame, after the results from other threads.
  std::vector<std::function<void()>> frameTasks;
  // Saves the recording of the ride that just ended where the player's shared
  // pictures go (a download on the web); empty where rides are not recorded
  // (headless, a replay), and the game-over panel's button then does nothing.
  std::function<void()> saveRideReplay;
  // Draws a list into a picture of the given size; empty where nothing draws
  // (headless), and callers make a placeholder instead.
  std::function<RgbaImage(const RenderList&, glm::ivec2 size)> renderPicture;
};

}  // namespace vt
