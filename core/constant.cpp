/*
 * Forms the store links and the test-device hash from one process-wide settings value. The calls
 * without arguments pass that value to the overloads that take settings, and nothing is cached, so
 * a new configure() shows in the next call.
 */
#include "core/constant.h"

#include "core/build_settings.h"

namespace vt {

namespace {

// The local static is built on first use, so a call made during another file's static
// initialization still finds a constructed value.
BuildSettings& configured() {
  static BuildSettings settings;
  return settings;
}

}  // namespace

void Constant::configure(const BuildSettings& settings) { configured() = settings; }
const BuildSettings& Constant::settings() { return configured(); }

std::string Constant::linkRate() { return linkRate(configured()); }
std::string Constant::androidAppUrl() { return androidAppUrl(configured()); }
std::string Constant::linkMore() { return linkMore(configured()); }
std::string Constant::linkShare() { return linkShare(configured()); }
std::string Constant::testIdDeviceAsus() { return testIdDeviceAsus(configured()); }

std::string Constant::linkRate(const BuildSettings& s) { return "market://details?id=" + s.packageId; }
std::string Constant::androidAppUrl(const BuildSettings& s) { return linkRate(s); }
std::string Constant::linkMore(const BuildSettings& s) { return "market://search?q=pub:" + s.publisherName; }

std::string Constant::linkShare(const BuildSettings& s) {
  // The address may be written with or without a closing slash.
  std::string_view site = s.storeWebAddress;
  while (site.ends_with('/')) site.remove_suffix(1);
  // The slash is put back here, so "site", "site/" and "site//" all give
  // "site/store/apps/details?id=...".
  return std::string(site) + "/store/apps/details?id=" + s.packageId;
}

std::string Constant::testIdDeviceAsus(const BuildSettings& s) { return s.testDeviceHash; }

}  // namespace vt
