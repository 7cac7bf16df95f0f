/*
 * Puts the build settings into the engine's registry and forms the store links from them on
 * request. The overloads that take an engine fetch those settings and hand them to the pure
 * overloads, so both kinds give the same text for the same settings.
 */
#include "core/constant.h"

#include "core/build_settings.h"
#include "platform/engine/engine.h"

namespace vt {

void Constant::configure(Engine& engine, const BuildSettings& settings) {
  engine.registry().emplace<BuildSettings>(settings);
}
const BuildSettings& Constant::settings(Engine& engine) { return engine.registry().get<BuildSettings>(); }

std::string Constant::linkRate(Engine& engine) { return linkRate(settings(engine)); }
std::string Constant::androidAppUrl(Engine& engine) { return androidAppUrl(settings(engine)); }
std::string Constant::linkMore(Engine& engine) { return linkMore(settings(engine)); }
std::string Constant::linkShare(Engine& engine) { return linkShare(settings(engine)); }
std::string Constant::testIdDeviceAsus(Engine& engine) { return testIdDeviceAsus(settings(engine)); }

std::string Constant::linkRate(const BuildSettings& s) { return "market://details?id=" + s.packageId; }
std::string Constant::androidAppUrl(const BuildSettings& s) { return linkRate(s); }
std::string Constant::linkMore(const BuildSettings& s) { return "market://search?q=pub:" + s.publisherName; }

// An address that ends in several slashes loses them all, so the path's own leading slash is the
// one that joins them. An empty address leaves the path alone.
std::string Constant::linkShare(const BuildSettings& s) {
  // The address may be written with or without a closing slash.
  std::string_view site = s.storeWebAddress;
  while (site.ends_with('/')) site.remove_suffix(1);
  return std::string(site) + "/store/apps/details?id=" + s.packageId;
}

std::string Constant::testIdDeviceAsus(const BuildSettings& s) { return s.testDeviceHash; }

}  // namespace vt
