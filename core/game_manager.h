#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "core/game_state.h"
#include "core/unlock_table.h"
#include "platform/engine/engine.h"
#include "platform/engine/field_list.h"

namespace vt {

class PopupOpener;

// The one component that lives for the whole process: the game state, the
// coin balance, the unlock tables, the chosen vehicle and background.
// Everything else reaches it through `instance(engine)`.
class GameManager final : public Component {
  VT_COMPONENT(GameManager)
 public:
  // The engine's registered one; empty before the first registers.
  static GameManager* instance(const Engine& engine) { return engine.registry().instance<GameManager>(); }

  UnlockTable dicStateCar;  // "car0".."car24"
  UnlockTable dicStateBg;   // "bg0".."bg9"
  int32_t carIndexNow = 0;  // always a valid index of players
  int32_t bgIndexNow = 0;
  int32_t coin = 0;             // every change is stored at once as "coinNow"
  std::vector<Prefab> players;  // one vehicle template per garage index
  glm::vec3 positionAddPlayer{0.0f};
  GameState gameState = GameState::DEFAULT;
  TypeGame typeGame = TypeGame::MOTO;
  // Openers of the coin-reward popups; an empty one opens nothing.
  Ref<PopupOpener> popupCoinVideo;
  Ref<PopupOpener> popupCoinShare;
  Ref<PopupOpener> popupCoinRate;

  void Awake() override;
  void OnDestroy() override;

  void InitGame();
  void UpdateCoin(int32_t number);
  void UnlockCar(int32_t index, int32_t price);
  void UnlockBg(int32_t index, int32_t price);
  void LoadCarToDic();
  void LoadBgToDic();
  void Load();
  void LoadBg();
  void Save();
  void SaveBg();
  static void addOrUpdate(UnlockTable& table, std::string_view key, int32_t value);
  // Places a copy of players[carIndexNow] at positionAddPlayer, named "Moto".
  GameObject* AddPlayer();
  // The object tagged "Player", or null.
  GameObject* GetMoto() const;
  void SetGameState(GameState state);
  // Keeps carIndexNow and bgIndexNow for the next launch, in keys of our own.
  void RememberRide();
  void OpenPopupCoinVideo(float scale);
  void OpenPopupCoinShare();
  void OpenPopupCoinRate();

 private:
  // Adds to the balance, saturating at the 32-bit bounds, and stores it.
  void addCoin(int64_t change);
  void takeLastRide();
  // An unlock file that could be neither read nor set aside is never written
  // over: the unlocks of this run live in memory only.
  bool carFileHeld_ = false;
  bool bgFileHeld_ = false;
  mutable Engine::TagKey playerTag_;

  // A table as the dump shows it: "key=value" pairs, space-separated.
  static std::string describe(const UnlockTable& table);

 public:
  static constexpr Field kFields[] = {VT_FIELD_AS(dicStateCar, describe),
                                      VT_FIELD_AS(dicStateBg, describe),
                                      VT_FIELD(carIndexNow),
                                      VT_FIELD(bgIndexNow),
                                      VT_FIELD(coin),
                                      VT_FIELD(players),
                                      VT_FIELD(positionAddPlayer),
                                      VT_FIELD_AS(gameState, gameStateName),
                                      VT_FIELD_AS(typeGame, typeGameName),
                                      VT_FIELD(popupCoinVideo),
                                      VT_FIELD(popupCoinShare),
                                      VT_FIELD(popupCoinRate)};
};

}  // namespace vt
