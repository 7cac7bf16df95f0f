/*
 * Builds the game-over panel, the results, the waiting overlay and the tutorial under the canvas,
 * and stores pointers to them in the MenuEndGameScript. The helpers give most objects a second
 * placement for upright windows and leave what they build switched off until it is wanted. Control
 * comes back through the buttons, whose handlers hold a Ref to the script and call its methods.
 * Build order counts, because what is built later lies above what came before.
 */
#include "scenes/end_game_panel.h"

#include "platform/ui/ui.h"
#include "platform/ui/ui_button.h"
#include "scenes/coin_fountain.h"
#include "scenes/ui_builder.h"
#include "scenes/ui_sprites.h"
#include "screens/menu_end_game_script.h"
#include "screens/popup_opener.h"
#include "world/coin_party.h"

namespace vt {

namespace {

// Where `o` sits in a window held upright.
void narrow(GameObject& o, glm::vec2 anchor, glm::vec2 position, glm::vec2 size, float textScale = 1.0f) {
  // Adds to the placement the object was built with and does not replace it. The anchor, position
  // and size come in the same order as in the ui calls, but are meant for kNarrowCanvas.
  o.addComponent<NarrowPin>(kNarrowCanvas, anchor, position, size, textScale);
}

void buildTutorial(Engine& e, GameObject& canvas, MenuEndGameScript& screen) {
  // The click handlers live on after this function returns, so they hold a Ref that can be tested
  // for a script that is gone.
  Ref<MenuEndGameScript> self(&screen);
  GameObject& layer = uiLayer(e, "tutorial", canvas, ui_colour::kDim);
  Image& card = uiPanel(e, "TutorialCard", layer, {0.5f, 0.5f}, {0.0f, 0.0f}, {760.0f, 320.0f}, ui_colour::kCard);
  // Narrower but taller than the 760 by 320 card, and the text below changes likewise, from 720 by
  // 140 to 640 by 200. The title needs no second placement, as its width of 680 just fits.
  narrow(card.gameObject(), {0.5f, 0.5f}, {0.0f, 0.0f}, {680.0f, 380.0f});
  uiLabel(e, "TutorialTitle", card.gameObject(), {0.5f, 0.0f}, {0.0f, 20.0f}, {680.0f, 56.0f}, "ride_how_to", 40.0f)
      .colour = ui_colour::kGold;
  screen.textTutorial =
      &uiText(e, "textTutorial", card.gameObject(), {0.5f, 0.0f}, {0.0f, 80.0f}, {720.0f, 140.0f}, "", 28.0f);
  narrow(screen.textTutorial->gameObject(), {0.5f, 0.0f}, {0.0f, 80.0f}, {640.0f, 200.0f});
  screen.tutorialClose =
      &uiButton(e, "ClickCloseTutorial", card.gameObject(), {0.5f, 1.0f}, {0.0f, -20.0f}, {240.0f, 72.0f},
                ui_colour::kGo, "ride_close_tutorial", 36.0f, bindClick(self, &MenuEndGameScript::ClickCloseTutorial));
  // Switching off the layer hides the card and all on it, so one call brings the whole tutorial
  // up.
  layer.setActive(false);
  screen.tutorial = &layer;
}

// The game-over panel: dims the ride and offers what comes next. The
// results lie above it, so they stay readable.
void buildMenuEnd(Engine& e, GameObject& canvas, MenuEndGameScript& screen) {
  Ref<MenuEndGameScript> self(&screen);
  GameObject& panel = uiLayer(e, "menuEnd", canvas, glm::vec4(0.0f));
  // The dimming is a child of its own beside the title and buttons, and the panel itself is clear.
  // The script can therefore treat bg apart from the rest.
  GameObject& dim = uiLayer(e, "bg", panel, ui_colour::kDim);
  screen.bg = &dim;
  Text& title =
      uiLabel(e, "textGameOver", panel, {0.5f, 0.0f}, {0.0f, 40.0f}, {700.0f, 100.0f}, "end_game_over", 84.0f);
  title.colour = {1.0f, 0.45f, 0.3f, 1.0f};
  screen.textGameOver = &title.gameObject();
  // Upright: the title below the ride's top buttons, the small buttons two by two.
  narrow(title.gameObject(), {0.5f, 0.0f}, {0.0f, 116.0f}, {700.0f, 100.0f}, 0.85f);
  // Offsets from the bottom edge are negative, upwards. The two large buttons are 300 wide and 320
  // apart, which leaves a gap of 20.
  screen.btPlay = &uiButton(e, "btPlay", panel, {0.5f, 1.0f}, {-160.0f, -130.0f}, {300.0f, 90.0f}, ui_colour::kGo,
                            "action_ride_again", 38.0f, bindClick(self, &MenuEndGameScript::RePlay));
  screen.btChooseCar =
      &uiButton(e, "btChooseCar", panel, {0.5f, 1.0f}, {160.0f, -130.0f}, {300.0f, 90.0f}, ui_colour::kPlain,
                "action_garage", 38.0f, bindClick(self, &MenuEndGameScript::ChooseCar));
  narrow(screen.btPlay->gameObject(), {0.5f, 1.0f}, {-160.0f, -236.0f}, {300.0f, 90.0f});
  narrow(screen.btChooseCar->gameObject(), {0.5f, 1.0f}, {160.0f, -236.0f}, {300.0f, 90.0f});
  // The four small buttons share this height. They stand 220 apart and are 200 wide, so the row
  // takes 860, too much for an upright window. There they form two rows 92 apart, leaving 16
  // between buttons 76 high, and the large buttons move up from -130 to -236 to make room.
  const float row = -30.0f;
  Button& video = uiButton(e, "ClickVideo", panel, {0.5f, 1.0f}, {-330.0f, row}, {200.0f, 76.0f}, ui_colour::kBuy,
                           "action_video", 26.0f, bindClick(self, &MenuEndGameScript::ClickVideo));
  narrow(video.gameObject(), {0.5f, 1.0f}, {-150.0f, -122.0f}, {280.0f, 76.0f});
  screen.btRate = &uiButton(e, "btRate", panel, {0.5f, 1.0f}, {-110.0f, row}, {200.0f, 76.0f}, ui_colour::kPlain,
                            "action_rate", 28.0f, bindClick(self, &MenuEndGameScript::RateGame));
  screen.btMore = &uiButton(e, "btMore", panel, {0.5f, 1.0f}, {110.0f, row}, {200.0f, 76.0f}, ui_colour::kPlain,
                            "action_more_games", 26.0f, bindClick(self, &MenuEndGameScript::MoreGame));
  screen.btShare = &uiButton(e, "btShare", panel, {0.5f, 1.0f}, {330.0f, row}, {200.0f, 76.0f}, ui_colour::kPlain,
                             "action_share", 28.0f, [self] {
                               // WaitToShare gives a routine that has to be handed to
                               // startRoutine, so bindClick does not serve here. The Ref is tested
                               // first because the script may be gone by the time of the click.
                               if (self) self->startRoutine(self->WaitToShare());
                             });
  narrow(screen.btRate->gameObject(), {0.5f, 1.0f}, {150.0f, -122.0f}, {280.0f, 76.0f});
  narrow(screen.btMore->gameObject(), {0.5f, 1.0f}, {-150.0f, row}, {280.0f, 76.0f});
  narrow(screen.btShare->gameObject(), {0.5f, 1.0f}, {150.0f, row}, {280.0f, 76.0f});
  // The ride's recording, saved where the shared pictures go (a browser
  // downloads it).
  screen.btSaveReplay =
      &uiButton(e, "btSaveReplay", panel, {0.0f, 0.0f}, {24.0f, 24.0f}, {240.0f, 64.0f}, ui_colour::kPlain,
                "action_save_replay", 26.0f, bindClick(self, &MenuEndGameScript::ClickSaveReplay));
  narrow(screen.btSaveReplay->gameObject(), {0.0f, 0.0f}, {24.0f, 24.0f}, {240.0f, 64.0f});
  // Leaderboards this game does not have; the panel hides them each time.
  screen.btGameCenter = &uiButton(e, "btGameCenter", panel, {1.0f, 0.0f}, {-24.0f, 24.0f}, {160.0f, 64.0f},
                                  ui_colour::kPlain, "action_ranks", 26.0f, nullptr);
  // Stacked below btGameCenter, which ends at 24 + 64 = 88, so 96 leaves a gap of 8.
  screen.btGoogleLeaderboard = &uiButton(e, "btGoogleLeaderboard", panel, {1.0f, 0.0f}, {-24.0f, 96.0f},
                                         {160.0f, 64.0f}, ui_colour::kPlain, "end_board", 26.0f, nullptr);
  panel.setActive(false);
  screen.menuEnd = &panel;
}

// What ShowButtonsEndGame brings up over the tumbling rider.
void buildResults(Engine& e, GameObject& canvas, MenuEndGameScript& screen, const UiSprites& icons) {
  // The results are children of the canvas, not of menuEnd, so they can show while that panel is
  // still off. Having no common parent, each is switched off by itself. Upright, the score, the
  // best distance and the coins move down by 76, the same shift as the game-over title.
  Text& score = uiText(e, "textScoreEnd", canvas, {0.5f, 0.0f}, {0.0f, 160.0f}, {600.0f, 70.0f}, "", 56.0f);
  score.gameObject().setActive(false);
  screen.textScoreEnd = &score;
  narrow(score.gameObject(), {0.5f, 0.0f}, {0.0f, 236.0f}, {600.0f, 70.0f});
  Text& best = uiText(e, "textBest", canvas, {0.5f, 0.0f}, {0.0f, 232.0f}, {600.0f, 56.0f}, "", 40.0f);
  best.gameObject().setActive(false);
  screen.textBest = &best;
  narrow(best.gameObject(), {0.5f, 0.0f}, {0.0f, 308.0f}, {600.0f, 56.0f});
  Image& badge =
      uiPanel(e, "imageBestScore", canvas, {0.5f, 0.0f}, {370.0f, 168.0f}, {190.0f, 56.0f}, {0.9f, 0.2f, 0.2f, 0.95f});
  uiLabel(e, "imageBestScoreLabel", badge.gameObject(), {0.5f, 0.5f}, {0.0f, 0.0f}, {180.0f, 50.0f}, "end_new_best",
          28.0f)
      .colour = ui_colour::kGold;
  badge.gameObject().setActive(false);
  screen.imageBestScore = &badge;
  // Beside the score there is no room in an upright window, so the badge goes below the coins:
  // they end at 376 + 72 = 448, and 460 leaves 12.
  narrow(badge.gameObject(), {0.5f, 0.0f}, {0.0f, 460.0f}, {190.0f, 56.0f});
  Image& coins = uiPanel(e, "coinUI", canvas, {0.5f, 0.0f}, {0.0f, 300.0f}, {260.0f, 72.0f}, ui_colour::kPlain);
  uiPanel(e, "CoinIcon", coins.gameObject(), {0.0f, 0.5f}, {10.0f, 0.0f}, {54.0f, 54.0f}, glm::vec4(1.0f)).sprite =
      icons.coin;
  // Right-aligned so that the number grows towards the icon. The panel is 260 wide, so the text
  // starts at 260 - 16 - 180 = 64, just where the icon ends (10 + 54).
  screen.textCoin = &uiText(e, "textCoin", coins.gameObject(), {1.0f, 0.5f}, {-16.0f, 0.0f}, {180.0f, 64.0f}, "0",
                            44.0f, TextAlign::MiddleRight);
  coins.gameObject().setActive(false);
  screen.coinUI = &coins.gameObject();
  narrow(coins.gameObject(), {0.5f, 0.0f}, {0.0f, 376.0f}, {260.0f, 72.0f});
}

void buildWaitingOverlay(Engine& e, GameObject& canvas, MenuEndGameScript& screen) {
  GameObject& overlay = uiLayer(e, "gameoverLoadAds", canvas, {0.0f, 0.0f, 0.0f, 0.35f});
  uiLabel(e, "gameoverLoadAdsText", overlay, {0.5f, 1.0f}, {0.0f, -60.0f}, {600.0f, 60.0f}, "end_wait", 36.0f);
  overlay.setActive(false);
  screen.gameoverLoadAds = &overlay;
}

}  // namespace

void buildEndGameScreen(Engine& e, GameObject& canvas, MenuEndGameScript& screen, const UiSprites& icons,
                        const Prefab& ratePopup) {
  buildMenuEnd(e, canvas, screen);
  // The fountain gets a point in the world and no canvas, so switching off the panels does not
  // touch it; it needs its own setActive.
  GameObject& party = buildCoinFountain(e, glm::vec3(0.0f)).gameObject();
  party.setActive(false);
  screen.coinParty = &party;
  buildResults(e, canvas, screen, icons);
  buildWaitingOverlay(e, canvas, screen);
  buildTutorial(e, canvas, screen);
  screen.spriteSoundOn = icons.soundOn;
  screen.spriteSoundOff = icons.soundOff;
  GameObject& rate = e.createObject("popupRate", &canvas);
  PopupOpener& opener = rate.addComponent<PopupOpener>();
  // Only the template is stored. No popup is built here.
  opener.popupTemplate = ratePopup;
  screen.popupRate = &opener;
}

}  // namespace vt
