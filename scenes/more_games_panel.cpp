/*
 * Builds the hidden panel that advertises other games and the MyAdGames component that drives it.
 * Pictures are painted in code and put in the sprite atlas, then links, names and sprites are
 * copied into the component, and lastly the widgets are made and handed to it. The panel is left
 * inactive for others to show.
 */
#include "scenes/more_games_panel.h"

#include <cmath>

#include "platform/engine/engine.h"
#include "platform/render/sprite_atlas.h"
#include "platform/ui/focus_holder.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_button.h"
#include "scenes/ui_builder.h"
#include "scenes/ui_sprites.h"
#include "services/my_ad_games.h"

namespace vt {

namespace {

constexpr glm::ivec2 kPictureSize{256, 144};

// A sky that lightens toward a low horizon, rolling ground, and the game's
// emblem standing on it.
RgbaImage paintGame(const PromotedGame& g) {
  return paintPicture(kPictureSize, [&g](glm::vec2 p) {
    // Widening x by 16/9 keeps the circle round: x runs from -0.89 to 0.89 while y runs from -0.5
    // to 0.5, growing downwards.
    const glm::vec2 q((p.x - 0.5f) * 16.0f / 9.0f, p.y - 0.5f);  // square units about the centre
    bool emblem = false;
    switch (g.shape) {
      case PromotedGame::Shape::Circle: emblem = glm::length(q + glm::vec2(0.0f, 0.08f)) < 0.22f; break;
      case PromotedGame::Shape::Diamond: emblem = std::abs(q.x) + std::abs(q.y + 0.05f) < 0.26f; break;
      case PromotedGame::Shape::Sail:
        // The sail widens from nothing at -0.3 to 0.28 at 0.12, where the fraction reaches 1; the
        // second band is the hull.
        emblem = (q.y > -0.3f && q.y < 0.12f && q.x > -0.02f && q.x < 0.28f * (q.y + 0.3f) / 0.42f) ||
                 (q.y > 0.14f && q.y < 0.2f && std::abs(q.x) < 0.26f);
        break;
      case PromotedGame::Shape::Peak:
        emblem = q.y > -0.28f && q.y < 0.2f && std::abs(q.x) < (q.y + 0.28f) * 0.75f;
        break;
    }
    if (emblem) return glm::vec4(g.emblem, 1.0f);
    const float horizon = 0.68f + 0.04f * std::sin(p.x * 9.0f);
    // The ground darkens from full colour at the horizon to 75% at the bottom edge.
    if (p.y > horizon) return glm::vec4(g.ground * (1.0f - 0.25f * (p.y - horizon) / (1.0f - horizon)), 1.0f);
    // White is mixed in from none at the top to 35% at the horizon.
    return glm::vec4(glm::mix(g.sky, glm::vec3(1.0f), 0.35f * p.y / horizon), 1.0f);
  });
}

Button& labelledButton(Engine& e, const char* name, GameObject& parent, glm::vec2 position, glm::vec2 size,
                       glm::vec4 colour, const char* key) {
  // No handler is set here; the caller stores the buttons in MyAdGames.
  return uiButton(e, name, parent, {0.5f, 1.0f}, position, size, colour, key, 32.0f, nullptr);
}

}  // namespace

MyAdGames& buildMoreGamesPanel(Engine& e, GameObject& canvas, const std::vector<PromotedGame>& games,
                               std::vector<SpriteId>& pictures) {
  SpriteAtlas& atlas = SpriteAtlas::of(e);
  // The caller keeps the pictures between builds. They are repainted only when their number
  // differs from the games', and the old ones leave the atlas first.
  if (pictures.size() != games.size()) {
    for (SpriteId id : pictures) atlas.remove(id);
    pictures.clear();
    for (const PromotedGame& g : games) pictures.push_back(atlas.add(paintGame(g)));
  }

  MyAdGames& ads = e.createObject("MyAdGames").addComponent<MyAdGames>();
  // Three parallel lists: index i is the same game in each.
  for (size_t i = 0; i < games.size(); ++i) {
    ads.linksGame.push_back(games[i].link);
    ads.nameGames.push_back(games[i].name);
    ads.spriteScrenHots.push_back(pictures[i]);
  }

  GameObject& panel = uiLayer(e, "myAd", canvas, ui_colour::kDim);
  Image& card = uiPanel(e, "MyAdCard", panel, {0.5f, 0.5f}, {0.0f, 0.0f}, {620.0f, 540.0f}, ui_colour::kCard);
  uiLabel(e, "MyAdTitle", card.gameObject(), {0.5f, 0.0f}, {0.0f, 16.0f}, {580.0f, 50.0f}, "more_games", 36.0f).colour =
      ui_colour::kGold;
  // Shown at twice its painted size, 512 by 288, so it ends at 76 + 288 = 364, just above the name
  // at 372.
  ads.imageGame = &uiPanel(e, "imageGame", card.gameObject(), {0.5f, 0.0f}, {0.0f, 76.0f},
                           glm::vec2(kPictureSize) * 2.0f, glm::vec4(1.0f));
  ads.textNameGame =
      &uiText(e, "textNameGame", card.gameObject(), {0.5f, 0.0f}, {0.0f, 372.0f}, {580.0f, 56.0f}, "", 40.0f);
  ads.btDownload = &labelledButton(e, "btDownload", card.gameObject(), {-130.0f, -22.0f}, {260.0f, 76.0f},
                                   ui_colour::kGo, "more_games_download");
  ads.btClose = &labelledButton(e, "btClose", card.gameObject(), {150.0f, -22.0f}, {200.0f, 76.0f}, ui_colour::kPlain,
                                "more_games_close");
  ads.myAd = &panel;
  // The keys stay on the panel while it shows; Enter closes it unless the
  // player moves to DOWNLOAD first.
  panel.addComponent<FocusHolder>().first = ads.btClose;
  panel.setActive(false);
  return ads;
}

}  // namespace vt
