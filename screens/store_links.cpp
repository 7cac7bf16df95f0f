/*
 * Opens a store page and then reports the click, as two independent steps: without a link service
 * the click is still reported, and without an analytics manager the page still opens.
 */
#include "screens/store_links.h"

#include "core/constant.h"
#include "platform/engine/engine.h"
#include "platform/services/link_opener.h"
#include "platform/services/services.h"
#include "services/analytics_manager.h"

namespace vt {

void openRatePage(Engine& engine) {
  if (LinkOpener* links = ServiceHub::of(engine).links.get()) links->open(Constant::linkRate(engine));
  if (AnalyticsManager* analytics = AnalyticsManager::instance(engine)) analytics->ClickRate();
}

void openMorePage(Engine& engine) {
  if (LinkOpener* links = ServiceHub::of(engine).links.get()) links->open(Constant::linkMore(engine));
  if (AnalyticsManager* analytics = AnalyticsManager::instance(engine)) analytics->ClickMore();
}

}  // namespace vt
