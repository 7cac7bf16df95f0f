#pragma once

#include <cstdint>
#include <string>

#include "platform/services/ad_settings.h"

namespace vt {

// The application's identifiers with the store and the ad networks, and the
// game type: settings of the build, read from content/settings.toml.
struct BuildSettings {
  std::string packageId;
  std::string publisherName;
  std::string storeWebAddress;  // https, the store's web site
  std::string testDeviceHash;   // 32 upper-case hexadecimal digits
  int32_t typeGame = 1;         // TypeGame value: 0 CAR, 1 MOTO
  std::string connectivityUrl;
  float connectivityTimeout = 5.0f;  // seconds the online check waits for its answer
  std::string adAppId;               // network A
  std::string adInterstitialUnit;
  std::string adBannerUnit;
  std::string adRewardedVideoUnit;
  std::string adVideoGameId;  // network B, decimal digits
  AdSimulationSettings ads;   // how the simulated networks behave on this machine
};

}  // namespace vt
