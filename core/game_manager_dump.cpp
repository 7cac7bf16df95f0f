/*
 * Registers a callback that looks the manager up at dump time, not at registration, and writes its
 * state as JSON, passing both unlock tables through one helper.
 */
#include "core/game_manager_dump.h"

#include <nlohmann/json.hpp>

#include "core/game_manager.h"

namespace vt {

namespace {

// A table holding car0 with value 1 becomes [["car0", 1]], and an empty table becomes [], not
// null.
nlohmann::json pairs(const UnlockTable& table) {
  nlohmann::json out = nlohmann::json::array();
  for (const auto& [key, value] : table) out.push_back(nlohmann::json::array({key, value}));
  return out;
}

}  // namespace

void registerGameManagerDump(Engine& engine) {
  engine.addDumpSection([](const Engine& e, nlohmann::json& doc) {
    const GameManager* gm = GameManager::instance(e);
    if (gm == nullptr) return;
    doc["gameState"] = gameStateName(gm->gameState);
    doc["typeGame"] = typeGameName(gm->typeGame);
    doc["coin"] = gm->coin;
    doc["carIndexNow"] = gm->carIndexNow;
    doc["bgIndexNow"] = gm->bgIndexNow;
    doc["dicStateCar"] = pairs(gm->dicStateCar);
    doc["dicStateBg"] = pairs(gm->dicStateBg);
  });
}

}  // namespace vt
