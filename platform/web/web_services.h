#pragma once

#include <functional>
#include <string>

#include "platform/services/ad_settings.h"

namespace vt {

class Engine;

struct WebServiceSettings {
  std::string storeWebAddress;  // where store links open
  std::string language;         // a chosen language; empty: the page's (navigator.languages)
  AdSimulationSettings ads;
};

// Fills the engine's service hub with the browser's forms: links in a new
// tab (store links as the store's web page), the online check through
// fetch, the page's language and clock with an id kept in the data folder,
// analytics appended to analytics.jsonl there, the simulated ad networks.
void installWebServices(Engine& engine, const WebServiceSettings& settings);

}  // namespace vt
