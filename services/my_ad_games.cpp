/*
 * Show draws an entry and keeps its index in i; ClickDownload later uses that index to open the
 * link and report the name, so Show has to come first. Start connects the buttons, and hiding the
 * panel leaves the index as it was.
 */
#include "services/my_ad_games.h"

#include "platform/services/link_opener.h"
#include "platform/services/services.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_button.h"
#include "services/analytics_manager.h"

namespace vt {

void MyAdGames::Start() {
  Ref<MyAdGames> self(this);
  if (btClose)
    btClose->addListener([self] {
      if (self) self->Close();
    });
  if (btDownload)
    btDownload->addListener([self] {
      if (self) self->ClickDownload();
    });
}

// Each Show draws afresh, so the same game may come twice in a row.
void MyAdGames::Show() {
  if (myAd) myAd->setActive(true);
  if (linksGame.empty()) return;
  i = engine().random().range(0, static_cast<int>(linksGame.size()));
  const size_t at = static_cast<size_t>(i);
  // The range comes from linksGame alone, so a shorter picture or name list leaves the previous
  // picture or name standing.
  if (imageGame && at < spriteScrenHots.size()) imageGame->sprite = spriteScrenHots[at];
  if (textNameGame && at < nameGames.size()) textNameGame->text = nameGames[at];
}

void MyAdGames::Close() {
  if (myAd) myAd->setActive(false);
}

void MyAdGames::ClickDownload() {
  const size_t at = static_cast<size_t>(i);
  if (at < linksGame.size()) {
    if (LinkOpener* links = ServiceHub::of(engine()).links.get()) links->open(linksGame[at]);
  }
  Close();
  AnalyticsManager* analytics = AnalyticsManager::instance(engine());
  if (analytics && at < nameGames.size()) analytics->ClickDownloadMyGame(nameGames[at]);
}

}  // namespace vt
