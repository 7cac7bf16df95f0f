#pragma once

namespace vt {

// How one simulated network behaves: each load takes a time drawn from
// loadSecondsMin..loadSecondsMax and fails with the chance failureRate.
struct AdNetworkTiming {
  float loadSecondsMin = 1.0f;
  float loadSecondsMax = 4.0f;
  float failureRate = 0.1f;  // 0..1
};

struct AdSimulationSettings {
  bool enabled = true;  // off: nothing ever loads and every readiness check answers no
  AdNetworkTiming networkA;
  AdNetworkTiming networkB;
  float interstitialCloseAfter = 3.0f;  // seconds before an interstitial can be closed
  float videoSeconds = 15.0f;           // a video's length; it may be closed sooner
};

}  // namespace vt
