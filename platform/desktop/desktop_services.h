#pragma once

#include <string>

#include "platform/services/ad_settings.h"

namespace vt {

class Engine;

struct DesktopServiceSettings {
  std::string storeWebAddress;  // where store links open on a desktop
  std::string language;         // the command line's, empty: the environment's
  std::string connectivityUrl;  // the online check's address; empty: none, counted as online
  AdSimulationSettings ads;
};

// Fills the engine's service hub with the desktop forms: links through
// xdg-open, the HTTP probe on libcurl (or, without a check address, an
// answer of online), this machine's facts, and analytics appended to
// analytics.jsonl in the data folder, the simulated ad networks.
void installDesktopServices(Engine& engine, const DesktopServiceSettings& settings);

}  // namespace vt
