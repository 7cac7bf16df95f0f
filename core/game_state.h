#pragma once

#include <cstdint>

namespace vt {

// Where the game is: a ride running, frozen, ended, or none (menus, garage).
enum class GameState : int32_t { PLAYING = 0, PAUSE = 1, GAMEOVER = 2, DEFAULT = 3 };

// Which garage the menus open: cars ("ChooseCar") or motorbikes ("ChooseMoto").
enum class TypeGame : int32_t { CAR = 0, MOTO = 1 };

const char* gameStateName(GameState state);
const char* typeGameName(TypeGame type);

}  // namespace vt
