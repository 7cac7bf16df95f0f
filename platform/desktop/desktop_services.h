#pragma once

#include <string>

namespace vt {

class Engine;

struct DesktopServiceSettings {
  std::string storeWebAddress;  // where store links open on a desktop
  std::string language;         // the command line's, empty: the environment's
};

// Fills the engine's service hub with the desktop forms: links through
// xdg-open, the HTTP probe on libcurl, this machine's facts, and analytics
// appended to analytics.jsonl in the data folder.
void installDesktopServices(Engine& engine, const DesktopServiceSettings& settings);

}  // namespace vt
