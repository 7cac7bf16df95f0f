#pragma once

#include <memory>

namespace vt {

class Engine;
class HeadlessDeviceFacts;
class RecordingAnalytics;
class RecordingLinkOpener;
class RecordingShare;
class ScriptedHttpProbe;
class SimulatedAdNetworks;

// The headless forms of the services, kept here so scripts and tests can
// steer them and read what they recorded; the dump lists it too.
struct HeadlessServices {
  std::shared_ptr<RecordingLinkOpener> links;
  std::shared_ptr<ScriptedHttpProbe> http;
  std::shared_ptr<HeadlessDeviceFacts> device;
  std::shared_ptr<RecordingAnalytics> analytics;
  std::shared_ptr<RecordingShare> share;
  // With the default settings until the content's are set on it.
  std::shared_ptr<SimulatedAdNetworks> ads;
};

// Fills the engine's service hub with them and adds their dump section.
HeadlessServices installHeadlessServices(Engine& engine);

}  // namespace vt
