#include "core/game_manager.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <string>
#include <system_error>

#include "core/constant.h"
#include "core/player_settings.h"
#include "core/unlock_file.h"
#include "platform/engine/saturating.h"
#include "platform/engine/single_instance.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/preference_store.h"
#include "screens/popup_opener.h"
#include "services/analytics_manager.h"

namespace vt {

namespace {

constexpr int32_t kStartCoins = 1000;  // the balance of a new player
constexpr int32_t kCarCount = 25;
constexpr int32_t kBgCount = 10;
constexpr const char* kCarFile = "/savedGames.gd";
constexpr const char* kBgFile = "/savedGamesBg.gd";

// prefix0..prefix<count-1>, all locked but the first.
void fillDefaults(UnlockTable& table, const std::string& prefix, int32_t count) {
  for (int32_t i = 0; i < count; ++i) table.addOrUpdate(prefix + std::to_string(i), 0);
  table.addOrUpdate(prefix + "0", 1);
}

// The literal begins with the separator and is appended to the folder's path
// as written. Empty when the engine keeps nothing on disk.
std::filesystem::path unlockFilePath(const Engine& engine, const char* literal) {
  if (engine.dataFolder().empty()) return {};
  return engine.dataFolder().string() + literal;
}

// A missing file leaves the table as it is. One that cannot be read does too,
// and is moved aside as "<name>.corrupt": the next unlock writes the file
// whole, and that must not destroy what the player may still get back. When
// it cannot be moved, `held` keeps every later save off it.
void loadTable(Engine& engine, UnlockTable& table, const char* literal, bool& held) {
  const std::filesystem::path path = unlockFilePath(engine, literal);
  if (path.empty()) return;
  removeStaleTemporaries(path);
  std::error_code ec;
  if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return;
  UnlockFileResult result = loadUnlockFile(path);
  if (result) {
    table = std::move(*result.table);  // replaces the defaults, never merges
    return;
  }
  std::string line = "GameManager: " + result.error + "; the table stays as it was";
  std::string moveError;
  if (const auto kept = keepCorruptCopy(path, &moveError)) {
    line += ", the file is kept as " + kept->filename().string();
  } else {
    held = true;
    line += "; " + moveError + ", so it is left as it is and unlocks are not saved over it";
  }
  engine.log().write(line);
}

// A failed write keeps the table as it is in memory; the next unlock tries
// again with the whole table.
void saveTable(Engine& engine, const UnlockTable& table, const char* literal, bool held) {
  const std::filesystem::path path = unlockFilePath(engine, literal);
  if (path.empty()) return;
  if (held) {
    engine.log().write("GameManager: unlock not saved: " + path.string() + " is held as it was found");
    return;
  }
  std::string error;
  if (!saveUnlockFile(path, table, &error)) engine.log().write("GameManager: unlock not saved: " + error);
}

}  // namespace

// --- Creation ---------------------------------------------------------------

// Only the first manager builds the default tables. A copy that meets it
// still runs InitGame on its own fields before it goes at the end of the
// frame; the registered one is never touched again.
void GameManager::Awake() {
  const bool first = registerSingleInstance(*this);
  if (first) {
    LoadCarToDic();
    LoadBgToDic();
  }
  InitGame();
  if (first) takeLastRide();
}

// The process starts with the vehicle and road of the last ride, kept beside
// the game's own keys, where they are still there to ride: a valid vehicle
// template and an entry unlocked in its table (a table put back to its
// defaults leaves the first ones).
void GameManager::takeLastRide() {
  const PreferenceStore& prefs = PreferenceStore::of(engine());
  auto unlocked = [](const UnlockTable& table, const std::string& key) { return table.value(key) == 1; };
  if (prefs.hasKey(player_settings::kLastVehicle.key)) {
    const int32_t vehicle = prefs.getInt(player_settings::kLastVehicle.key);
    if (vehicle >= 0 && static_cast<size_t>(vehicle) < players.size() &&
        unlocked(dicStateCar, "car" + std::to_string(vehicle)))
      carIndexNow = vehicle;
  }
  if (prefs.hasKey(player_settings::kLastBackground.key)) {
    const int32_t background = prefs.getInt(player_settings::kLastBackground.key);
    if (background >= 0 && background < kBgCount && unlocked(dicStateBg, "bg" + std::to_string(background)))
      bgIndexNow = background;
  }
}

void GameManager::RememberRide() {
  PreferenceStore& prefs = PreferenceStore::of(engine());
  prefs.setInt(player_settings::kLastVehicle.key, carIndexNow);
  prefs.setInt(player_settings::kLastBackground.key, bgIndexNow);
}

void GameManager::OnDestroy() { unregisterSingleInstance(*this); }

void GameManager::InitGame() {
  PreferenceStore& prefs = PreferenceStore::of(engine());
  if (!prefs.hasKey(Constant::keyCoinNow)) prefs.setInt(Constant::keyCoinNow, kStartCoins);
  coin = prefs.getInt(Constant::keyCoinNow);
  Load();
  LoadBg();
}

void GameManager::UpdateCoin(int32_t number) { addCoin(number); }

// The balance only grows by play and rewards, and signed overflow is
// undefined: a sum past the 32-bit range stays at its bound.
void GameManager::addCoin(int64_t change) {
  coin = saturateToInt32(int64_t{coin} + change);
  PreferenceStore::of(engine()).setInt(Constant::keyCoinNow, coin);
}

// --- Unlocks and their files -------------------------------------------------

// The garage checks the balance before it calls these.
void GameManager::UnlockCar(int32_t index, int32_t price) {
  addCoin(-int64_t{price});
  addOrUpdate(dicStateCar, "car" + std::to_string(index), 1);
  Save();
  if (AnalyticsManager* analytics = AnalyticsManager::instance(engine())) analytics->UnlockMoto(index);
}

void GameManager::UnlockBg(int32_t index, int32_t price) {
  addCoin(-int64_t{price});
  addOrUpdate(dicStateBg, "bg" + std::to_string(index), 1);
  SaveBg();
  if (AnalyticsManager* analytics = AnalyticsManager::instance(engine())) analytics->UnlockBg(index);
}

void GameManager::LoadCarToDic() { fillDefaults(dicStateCar, "car", kCarCount); }
void GameManager::LoadBgToDic() { fillDefaults(dicStateBg, "bg", kBgCount); }

void GameManager::Load() { loadTable(engine(), dicStateCar, kCarFile, carFileHeld_); }
void GameManager::LoadBg() { loadTable(engine(), dicStateBg, kBgFile, bgFileHeld_); }
void GameManager::Save() { saveTable(engine(), dicStateCar, kCarFile, carFileHeld_); }
void GameManager::SaveBg() { saveTable(engine(), dicStateBg, kBgFile, bgFileHeld_); }

void GameManager::addOrUpdate(UnlockTable& table, std::string_view key, int32_t value) {
  table.addOrUpdate(key, value);
}

// --- The ride -----------------------------------------------------------------

// The copy is placed and named inside its build, so its own Awake already
// sees it where it rides and under the name the others look for.
GameObject* GameManager::AddPlayer() {
  const auto index = static_cast<size_t>(carIndexNow);
  if (carIndexNow < 0 || index >= players.size() || !players[index]) {
    engine().log().write("GameManager: no vehicle template at index " + std::to_string(carIndexNow));
    return nullptr;
  }
  const Prefab& source = players[index];
  const Prefab placed{source.name, [&](Engine& e) -> GameObject& {
                        GameObject& copy = source.build(e);
                        copy.transform().setPosition(positionAddPlayer);  // the template's rotation stays
                        copy.setName("Moto");
                        return copy;
                      }};
  return &engine().instantiate(placed);
}

GameObject* GameManager::GetMoto() const {
  // Asked by every road segment each frame: the tag is looked up once.
  if (!playerTag_) playerTag_ = engine().tagKey(Constant::tagPlayer);
  return engine().findWithTag(playerTag_);
}

void GameManager::SetGameState(GameState state) { gameState = state; }

// --- Coin-reward popups -------------------------------------------------------

void GameManager::OpenPopupCoinVideo(float scale) {
  if (popupCoinVideo) popupCoinVideo->OpenPopup(scale);
}

void GameManager::OpenPopupCoinShare() {
  if (popupCoinShare) popupCoinShare->OpenPopup();
}

void GameManager::OpenPopupCoinRate() {
  if (popupCoinRate) popupCoinRate->OpenPopup();
}

// --- Inspection ---------------------------------------------------------------

std::string GameManager::describe(const UnlockTable& table) {
  std::string out;
  for (const auto& [key, value] : table) {
    if (!out.empty()) out += ' ';
    out += key + "=" + std::to_string(value);
  }
  return out;
}

}  // namespace vt
