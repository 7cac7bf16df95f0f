#pragma once

#include <vector>

#include "platform/render/sprite_atlas.h"
#include "scenes/more_games_content.h"

namespace vt {

class Engine;
class GameObject;
class MyAdGames;

// The "more games" panel over `canvas`, hidden until its Show: a dimmed
// screen with a card holding the picked game's picture and name, a download
// and a close button. The games' pictures are painted into the atlas on the
// first call and kept in `pictures` for later ones, as every scene load
// builds the panel anew.
MyAdGames& buildMoreGamesPanel(Engine& engine, GameObject& canvas, const std::vector<PromotedGame>& games,
                               std::vector<SpriteId>& pictures);

}  // namespace vt
