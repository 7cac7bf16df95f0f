#include "core/game_state.h"

namespace vt {

const char* gameStateName(GameState state) {
  switch (state) {
    case GameState::PLAYING: return "PLAYING";
    case GameState::PAUSE: return "PAUSE";
    case GameState::GAMEOVER: return "GAMEOVER";
    case GameState::DEFAULT: return "DEFAULT";
  }
  return "UNKNOWN";  // a value cast in from outside the enumeration
}

const char* typeGameName(TypeGame type) {
  switch (type) {
    case TypeGame::CAR: return "CAR";
    case TypeGame::MOTO: return "MOTO";
  }
  return "UNKNOWN";
}

}  // namespace vt
