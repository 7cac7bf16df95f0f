/*
 * Each test runs an Engine on its own temporary folder, lets a scene create the manager, calls its
 * public methods and then compares what has to agree: the fields in memory, the coinNow preference
 * and the two unlock files. Launching again within a test stands for a restart, since the old
 * engine is destroyed and the new one starts from what was stored. Damaged, blocked and unwritable
 * files are put in place before a launch, because the manager reads them while its scene loads.
 * The last test needs no folder and checks the links built from per-engine settings.
 */
#include "core/game_manager.h"

#include <sys/stat.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "core/constant.h"
#include "core/game_manager_dump.h"
#include "core/unlock_file.h"
#include "platform/engine/dump.h"
#include "platform/headless/recording_analytics.h"
#include "platform/services/services.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/preference_store.h"
#include "platform/ui/ui.h"
#include "scenes/content.h"
#include "screens/popup_opener.h"
#include "services/analytics_manager.h"

namespace vt {
namespace {

namespace fs = std::filesystem;
using Entries = std::vector<UnlockTable::Entry>;

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

// prefix0..prefix<count-1> in order, at 1 where listed.
Entries table(const std::string& prefix, int count, std::vector<int> unlocked) {
  // For example, table("car", 5, {0, 4}) gives car0=1, car1=0, car2=0, car3=0, car4=1. An index
  // listed twice still gives 1, because the count is used just as a yes or no.
  Entries out;
  for (int i = 0; i < count; ++i) {
    out.emplace_back(prefix + std::to_string(i), std::count(unlocked.begin(), unlocked.end(), i) ? 1 : 0);
  }
  return out;
}

// A failed load is reported with the loader's message and returns an empty list, so the test goes
// on to its own comparison instead of dereferencing a missing table.
Entries readFile(const fs::path& path) {
  UnlockFileResult r = loadUnlockFile(path);
  EXPECT_TRUE(r) << r.error;
  return r ? r.table->entries() : Entries{};
}

// A failed read returns its error in angle brackets, so a comparison with the expected bytes fails
// and prints the reason.
std::string bytesOf(const fs::path& path) {
  std::string error;
  return readWholeFile(path, &error, kMaxUnlockFileBytes).value_or("<" + error + ">");
}

// The temporary stream closes at the end of the statement, so the bytes are in the file before a
// following launch reads it. An existing file is truncated first.
void writeBytes(const fs::path& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

class GameManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp rewrites the six X characters in place, so it needs a writable string and not a
    // path.
    std::string pattern = (fs::temp_directory_path() / "vt-manager-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override {
    // The engine goes first, so it is not left running on a folder that has been deleted.
    engine_.reset();
    fs::remove_all(folder_);
  }

  // A new process on the data folder: a fresh engine whose first scene
  // carries the manager.
  GameManager& launch() { return launchIn(folder_); }
  // The old engine is destroyed before the new one is built. With the assignment alone,
  // make_unique would construct the second engine while the first was still alive on the same
  // folder. References and pointers obtained from the earlier engine dangle after this call.
  GameManager& launchIn(const fs::path& dataFolder) {
    engine_.reset();
    engine_ = std::make_unique<Engine>(EngineConfig{dataFolder});
    engine_->registerScene("Begin", [](Engine& e) { e.createObject("GameManager").addComponent<GameManager>(); });
    engine_->loadSceneNow("Begin");
    // No frame has run yet, so this relies on the manager registering itself while the scene
    // loads.
    return *GameManager::instance(*engine_);
  }

  Engine& engine() { return *engine_; }
  fs::path carFile() const { return folder_ / "savedGames.gd"; }
  fs::path bgFile() const { return folder_ / "savedGamesBg.gd"; }

  fs::path folder_;
  std::unique_ptr<Engine> engine_;
};

TEST_F(GameManagerTest, FreshStartStoresTheStartBalanceAndDefaultTablesWithoutWritingFiles) {
  GameManager& gm = launch();
  EXPECT_EQ(gm.coin, 1000);
  EXPECT_EQ(PreferenceStore::of(engine()).getInt("coinNow"), 1000);
  EXPECT_EQ(gm.dicStateCar.entries(), table("car", 25, {0}));
  EXPECT_EQ(gm.dicStateBg.entries(), table("bg", 10, {0}));
  EXPECT_EQ(gm.gameState, GameState::DEFAULT);
  // A frame passes before the files are looked for, so a write put off until the first update
  // would be noticed too.
  engine().runFrame(1 / 60.f);
  EXPECT_FALSE(fs::exists(carFile()));
  EXPECT_FALSE(fs::exists(bgFile()));
  engine().destroy(gm.gameObject());
  engine().runFrame(1 / 60.f);
  EXPECT_EQ(GameManager::instance(engine()), nullptr);  // emptied with its object
}

TEST_F(GameManagerTest, ASecondManagerInALaterSceneInitsItselfAndGoesLeavingTheFirstUntouched) {
  GameManager& first = launch();
  first.UnlockCar(3, 300);
  // These are copies, taken after the unlock. Comparing the version as well as the entries catches
  // a rewrite that leaves the same values behind.
  const UnlockTable carsBefore = first.dicStateCar;
  const UnlockTable bgsBefore = first.dicStateBg;
  // A stored balance that differs from the first's shows whose InitGame ran.
  PreferenceStore::of(engine()).setInt("coinNow", 42);

  engine().registerScene("ChooseMoto", [](Engine& e) { e.createObject("GameManager").addComponent<GameManager>(); });
  engine().loadSceneNow("ChooseMoto");
  // The order of the results is not relied on: the second manager is whichever pointer is not the
  // first.
  std::vector<GameManager*> managers = engine().findObjectsOfType<GameManager>();
  ASSERT_EQ(managers.size(), 2u);
  GameManager* second = managers[0] == &first ? managers[1] : managers[0];

  EXPECT_EQ(GameManager::instance(engine()), &first);
  // 1000 - 300 = 700. Reading 42 here would mean that the later manager's start had reached the
  // first one.
  EXPECT_EQ(first.coin, 700);
  EXPECT_EQ(first.dicStateCar.entries(), carsBefore.entries());
  EXPECT_EQ(first.dicStateCar.version(), carsBefore.version());
  EXPECT_EQ(first.dicStateBg.entries(), bgsBefore.entries());
  // The copy never built defaults: it holds what the files hold, and nothing
  // where there is no file.
  EXPECT_EQ(second->coin, 42);
  // UnlockCar(3, 300) on the first manager wrote the whole table of 25, so the second one reads
  // car0 and car3 as unlocked. No background was unlocked, so there is no file for the other
  // table.
  EXPECT_EQ(second->dicStateCar.entries(), table("car", 25, {0, 3}));
  EXPECT_TRUE(second->dicStateBg.empty());

  // The handles are taken while both objects exist. After the frame the raw pointer to the second
  // may dangle, whereas a Ref can still be asked whether its target is there.
  const Ref<GameManager> secondRef(second);
  const Ref<GameManager> firstRef(&first);
  engine().runFrame(1 / 60.f);
  EXPECT_FALSE(secondRef);
  EXPECT_TRUE(firstRef);
  EXPECT_EQ(GameManager::instance(engine()), &first);
}

// Cars and backgrounds run through the same steps by way of member pointers, so each kind is held
// to the same rules: one payment, one file, one event.
TEST_F(GameManagerTest, AnUnlockPaysWritesOnlyItsOwnFileAndSurvivesARestart) {
  struct Case {
    const char* kind;
    void (GameManager::*unlock)(int32_t, int32_t);
    UnlockTable GameManager::*dic;
    Entries expected;
    const char* ownFile;
    const char* otherFile;
    const char* event;
  };
  const Case cases[] = {
      {"car", &GameManager::UnlockCar, &GameManager::dicStateCar, table("car", 25, {0, 3}), "savedGames.gd",
       "savedGamesBg.gd", "Unlock Moto: 3"},
      {"bg", &GameManager::UnlockBg, &GameManager::dicStateBg, table("bg", 10, {0, 3}), "savedGamesBg.gd",
       "savedGames.gd", "Unlock Bg: 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // Each case needs an empty folder to begin at 1000 coins. The engine is released before the
    // folder is wiped.
    engine_.reset();
    fs::remove_all(folder_);
    fs::create_directory(folder_);

    GameManager& gm = launch();
    auto analytics = std::make_shared<RecordingAnalytics>();
    // The recorder has to be in the hub before the unlock, or the event would not reach it.
    ServiceHub::of(engine()).analytics = analytics;
    engine().createObject("Analytics").addComponent<AnalyticsManager>();
    (gm.*c.unlock)(3, 250);
    EXPECT_EQ(gm.coin, 750);
    EXPECT_EQ(PreferenceStore::of(engine()).getInt("coinNow"), 750);
    EXPECT_EQ((gm.*c.dic).entries(), c.expected);
    EXPECT_EQ(readFile(folder_ / c.ownFile), c.expected);
    EXPECT_FALSE(fs::exists(folder_ / c.otherFile));
    // ElementsAre also fixes the number of events, so a second report of the same unlock would
    // fail.
    EXPECT_THAT(analytics->events, ::testing::ElementsAre(c.event));

    // This launch destroys the engine that gm belongs to, so from here on just the new reference
    // may be used.
    GameManager& again = launch();
    EXPECT_EQ(again.coin, 750);
    EXPECT_EQ((again.*c.dic).entries(), c.expected);
  }
}

// Unlocking has no check for an item already owned: 1000 - 300 - 300 = 400, while the table keeps
// a single car3.
TEST_F(GameManagerTest, UnlockingTwiceChargesTwiceAndKeepsOneEntry) {
  GameManager& gm = launch();
  gm.UnlockCar(3, 300);
  gm.UnlockCar(3, 300);
  EXPECT_EQ(gm.coin, 400);
  EXPECT_EQ(gm.dicStateCar.entries(), table("car", 25, {0, 3}));
  EXPECT_EQ(readFile(carFile()), table("car", 25, {0, 3}));
}

TEST_F(GameManagerTest, ClearingThePreferencesKeepsTheRunningBalanceAndTheUnlocks) {
  GameManager& gm = launch();
  gm.UnlockCar(3, 300);
  gm.UnlockBg(2, 200);
  // Deleting the preferences does not reach the field in memory, so the balance stays at 1000 -
  // 300 - 200 = 500.
  PreferenceStore::of(engine()).deleteAll();
  engine().runFrame(1 / 60.f);
  EXPECT_EQ(gm.coin, 500);
  EXPECT_TRUE(fs::exists(carFile()));
  EXPECT_TRUE(fs::exists(bgFile()));

  // A process started before the balance changed again begins afresh.
  GameManager& next = launch();
  // The stored balance is gone, so the start balance of 1000 applies again. The unlocks are kept
  // because they live in their own files.
  EXPECT_EQ(next.coin, 1000);
  EXPECT_EQ(next.dicStateCar.value("car3"), 1);
  EXPECT_EQ(next.dicStateBg.value("bg2"), 1);

  // Any change stores the balance again, even one of nothing.
  PreferenceStore::of(engine()).deleteAll();
  // Adding 0 leaves the balance as it is but still stores it, which brings the deleted key back.
  next.UpdateCoin(0);
  EXPECT_TRUE(PreferenceStore::of(engine()).hasKey("coinNow"));
  EXPECT_EQ(PreferenceStore::of(engine()).getInt("coinNow"), 1000);
}

TEST_F(GameManagerTest, AnUnreadableFileLeavesTheDefaultsAndIsKeptAside) {
  // The valid table unlocks car5, which the defaults do not. If half of its bytes were accepted as
  // a table, the comparison with the defaults would show it.
  UnlockTable stored;
  for (const auto& [key, value] : table("car", 25, {0, 5})) stored.addOrUpdate(key, value);
  const std::vector<std::byte> good = encodeUnlockTable(stored);
  const std::string whole(reinterpret_cast<const char*>(good.data()), good.size());

  const std::pair<const char*, std::string> cases[] = {
      {"not a message", "these are not the bytes of a table"},
      {"truncated", whole.substr(0, whole.size() / 2)},
      {"empty", ""},
  };
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    engine_.reset();
    // The copy kept by the previous case is removed, so this case can set its file aside under the
    // same name.
    fs::remove(folder_ / "savedGames.gd.corrupt");
    writeBytes(carFile(), bytes);

    GameManager& gm = launch();
    EXPECT_EQ(gm.dicStateCar.entries(), table("car", 25, {0}));
    EXPECT_TRUE(engine().log().contains("savedGames.gd")) << ::testing::PrintToString(engine().log().lines());
    // The bad file is moved and not copied: its old name is free and its bytes are found unchanged
    // under the new one.
    EXPECT_FALSE(fs::exists(carFile()));
    EXPECT_EQ(bytesOf(folder_ / "savedGames.gd.corrupt"), bytes);

    // The next unlock writes a good file and leaves the kept copy alone.
    gm.UnlockCar(2, 100);
    EXPECT_EQ(readFile(carFile()), table("car", 25, {0, 2}));
    EXPECT_EQ(bytesOf(folder_ / "savedGames.gd.corrupt"), bytes);
  }
}

// A pipe in place of the file is set aside without waiting on it; a file that
// cannot be set aside at all is never written over by a later unlock.
TEST_F(GameManagerTest, AnUnlockFileThatIsNoFileOrCannotBeSetAsideIsNeverWrittenOver) {
  // Opening a pipe for reading normally blocks until a writer appears, so the return of launch()
  // is itself part of the check.
  ASSERT_EQ(::mkfifo(carFile().c_str(), 0644), 0);
  launch();
  // The type is read without opening the pipe, which would block the test.
  EXPECT_EQ(fs::symlink_status(folder_ / "savedGames.gd.corrupt").type(), fs::file_type::fifo);

  engine_.reset();
  fs::remove(folder_ / "savedGames.gd.corrupt");
  writeBytes(carFile(), "unlocks the player may still want back");
  // A file cannot be renamed onto a directory. The plain name and the numbered ones from 1 to 9
  // are all taken this way, so no place is left to set the file aside.
  fs::create_directories(folder_ / "savedGames.gd.corrupt" / "full");
  for (int n = 1; n <= 9; ++n)
    fs::create_directories(folder_ / ("savedGames.gd.corrupt." + std::to_string(n)) / "full");
  GameManager& gm = launch();
  gm.UnlockCar(2, 100);
  EXPECT_EQ(gm.dicStateCar.value("car2"), 1) << "the unlock holds for this run";
  // The unlock reaches memory, but the bytes on disk must stay as they were because no copy of
  // them could be kept.
  EXPECT_EQ(bytesOf(carFile()), "unlocks the player may still want back");
  EXPECT_TRUE(engine().log().contains("not saved")) << ::testing::PrintToString(engine().log().lines());
}

TEST_F(GameManagerTest, AStoredTableReplacesTheDefaultsAndReadsMissingKeysAsLocked) {
  UnlockTable shortTable;
  for (const auto& [key, value] : table("car", 5, {0, 4})) shortTable.addOrUpdate(key, value);
  std::string error;
  ASSERT_TRUE(saveUnlockFile(carFile(), shortTable, &error)) << error;

  GameManager& gm = launch();
  // The stored table is not merged with the defaults: five entries stay five, and car7 reads as 0
  // because it has no entry.
  EXPECT_EQ(gm.dicStateCar.entries(), table("car", 5, {0, 4}));
  EXPECT_EQ(gm.dicStateCar.value("car7"), 0);

  gm.UnlockCar(7, 100);
  Entries expected = table("car", 5, {0, 4});
  // A new key goes to the end, so car7 directly follows car4, in memory and in the file.
  expected.emplace_back("car7", 1);
  EXPECT_EQ(gm.dicStateCar.entries(), expected);
  EXPECT_EQ(readFile(carFile()), expected);
}

TEST_F(GameManagerTest, AFailedSaveIsLoggedAndTheUnlockStaysInMemory) {
  // A data folder below a plain file cannot be created, whoever runs the test.
  writeBytes(folder_ / "plain", "x");
  GameManager& gm = launchIn(folder_ / "plain" / "data");
  gm.UnlockCar(3, 300);
  EXPECT_EQ(gm.coin, 700);
  EXPECT_EQ(gm.dicStateCar.value("car3"), 1);
  EXPECT_TRUE(engine().log().contains("unlock not saved")) << ::testing::PrintToString(engine().log().lines());
  // A frame still has to run normally after the failed save.
  engine().runFrame(1 / 60.f);
}

// Each case sets the balance, adds, then pays. For {kMin + 5, 0, 100} the exact result would be 95
// below kMin, so it stops at kMin. For {0, 0, kMin}, subtracting kMin gives one more than kMax, so
// it stops at kMax.
TEST_F(GameManagerTest, TheBalanceSaturatesAtTheInt32Bounds) {
  struct Case {
    int32_t start;
    int32_t add;    // through UpdateCoin
    int32_t price;  // then through UnlockCar
    int32_t expected;
  };
  const Case cases[] = {
      {1000, kMax, 0, kMax},    {kMax, 1, 0, kMax}, {-10, kMin, 0, kMin},
      {kMin + 5, 0, 100, kMin}, {0, 0, kMin, kMax},  // a negative price pays out
      {5, -7, 0, -2},                                // no sign check
      {kMax, 0, kMax, 0},
  };
  GameManager& gm = launch();
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.start << " + " << c.add << " - " << c.price);
    // Writing the field directly stores nothing; the calls that follow put the balance in the
    // preferences. It also frees each case from the result of the one before.
    gm.coin = c.start;
    gm.UpdateCoin(c.add);
    gm.UnlockCar(1, c.price);
    EXPECT_EQ(gm.coin, c.expected);
    EXPECT_EQ(PreferenceStore::of(engine()).getInt("coinNow"), c.expected);
  }
}

// Notes where its object stands, and under what name, when it wakes.
struct AwakeProbe final : Component {
  VT_COMPONENT(AwakeProbe)
 public:
  explicit AwakeProbe(int t) : which(t) {}
  // The values are copied at this moment because a later rename or move would hide in what state
  // the object woke.
  void Awake() override {
    nameAtAwake = gameObject().name();
    positionAtAwake = transform().position();
  }
  int which;
  std::string nameAtAwake;
  glm::vec3 positionAtAwake{0.0f};
};

// Name and position differ from what AddPlayer must give, so a value left over from the template
// shows up. The lambda captures the number by value because it runs after this function has
// returned.
Prefab vehicle(int which) {
  return {"Vehicle" + std::to_string(which), [which](Engine& e) -> GameObject& {
            GameObject& o = e.createObject("Vehicle" + std::to_string(which));
            o.setTag("Player");
            o.transform().setPosition({9, 9, 9});
            o.transform().setRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
            o.addComponent<AwakeProbe>(which);
            return o;
          }};
}

TEST_F(GameManagerTest, AddPlayerPlacesANamedCopyOfTheChosenTemplate) {
  GameManager& gm = launch();
  gm.players = {vehicle(0), vehicle(1)};
  gm.positionAddPlayer = {0.0f, -0.7f, 3.0f};
  gm.carIndexNow = 1;
  EXPECT_EQ(gm.GetMoto(), nullptr);

  GameObject* moto = gm.AddPlayer();
  ASSERT_NE(moto, nullptr);
  EXPECT_EQ(moto->name(), "Moto");
  EXPECT_EQ(moto->transform().position(), gm.positionAddPlayer);
  const glm::quat templateRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
  // A quaternion and its negative describe the same rotation, so the absolute dot product is
  // compared with 1.
  EXPECT_NEAR(std::abs(glm::dot(moto->transform().rotation(), templateRotation)), 1.0f, 1e-6f);
  const AwakeProbe* probe = moto->getComponent<AwakeProbe>();
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->which, 1);
  // The template's function names the object Vehicle1 and puts it at (9, 9, 9). Seeing the final
  // name and place here proves that Awake ran after AddPlayer had applied them.
  EXPECT_EQ(probe->nameAtAwake, "Moto");
  EXPECT_EQ(probe->positionAtAwake, gm.positionAddPlayer);
  EXPECT_EQ(gm.GetMoto(), moto);
  EXPECT_EQ(engine().find("Moto"), moto);

  // With two templates the valid indexes are 0 and 1, so 2 is the first one out of range and gives
  // null.
  gm.carIndexNow = 2;
  EXPECT_EQ(gm.AddPlayer(), nullptr);
}

TEST_F(GameManagerTest, PopupOpenersOpenOnlyWhileTheirObjectExists) {
  GameManager& gm = launch();
  gm.OpenPopupCoinVideo(0.4f);  // no opener: nothing opens
  GameObject& canvas = engine().createObject("Canvas");
  canvas.addComponent<Canvas>();

  GameObject& popups = engine().createObject("PopupCoin");
  PopupOpener& opener = popups.addComponent<PopupOpener>();
  opener.popupTemplate = Prefab{"Note", [](Engine& e) -> GameObject& { return e.createObject("Note"); }};
  // Both fields share one opener, so each call adds its own child to the canvas. The first takes
  // its scale from the argument and the second opens at full size.
  gm.popupCoinVideo = &opener;
  gm.popupCoinRate = &opener;
  gm.OpenPopupCoinVideo(0.4f);
  gm.OpenPopupCoinRate();
  const auto& opened = canvas.transform().children();
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0]->localScale(), glm::vec3(0.4f));
  EXPECT_EQ(opened[1]->localScale(), glm::vec3(1.0f));

  // Destroying the object empties the field by the end of the frame, so the next call opens
  // nothing and the count stays at 2.
  engine().destroy(popups);
  engine().runFrame(1 / 60.f);
  EXPECT_FALSE(gm.popupCoinVideo);
  gm.OpenPopupCoinVideo(1.0f);
  EXPECT_EQ(canvas.transform().children().size(), 2u);
}

TEST_F(GameManagerTest, TheDumpCarriesTheManagersStateWithTablesInTheirOrder) {
  GameManager& gm = launch();
  registerGameManagerDump(engine());
  // Car 10 tells the two possible orders apart: sorted as text, car10 would come right after car1
  // and take index 2, where the table's own order has car2.
  gm.UnlockCar(10, 100);
  gm.SetGameState(GameState::GAMEOVER);
  gm.bgIndexNow = 4;
  const nlohmann::json doc = dumpEngine(engine());
  EXPECT_EQ(doc["gameState"], "GAMEOVER");
  EXPECT_EQ(doc["typeGame"], "MOTO");
  EXPECT_EQ(doc["coin"], 900);
  EXPECT_EQ(doc["carIndexNow"], 0);
  EXPECT_EQ(doc["bgIndexNow"], 4);
  ASSERT_EQ(doc["dicStateCar"].size(), 25u);
  EXPECT_EQ(doc["dicStateCar"][2], nlohmann::json::array({"car2", 0}));
  EXPECT_EQ(doc["dicStateCar"][10], nlohmann::json::array({"car10", 1}));
  EXPECT_EQ(doc["dicStateBg"][0], nlohmann::json::array({"bg0", 1}));

  // An engine with no manager leaves the key out instead of writing a default state.
  Engine empty;
  registerGameManagerDump(empty);
  EXPECT_FALSE(dumpEngine(empty).contains("gameState"));
}

TEST(Constant, StoreLinksAreFormedFromTheEnginesOwnBuildSettings) {
  BuildSettings s;
  s.packageId = "org.example.ride";
  s.publisherName = "Example Maker";
  s.storeWebAddress = "https://store.example.org/";
  s.testDeviceHash = "0123456789ABCDEF0123456789ABCDEF";
  Engine engine;
  // The second engine is left unconfigured to show that settings belong to one engine and are not
  // shared.
  Engine other;
  Constant::configure(engine, s);
  EXPECT_EQ(Constant::linkRate(engine), "market://details?id=org.example.ride");
  EXPECT_EQ(Constant::androidAppUrl(engine), Constant::linkRate(engine));
  EXPECT_EQ(Constant::linkMore(engine), "market://search?q=pub:Example Maker");
  EXPECT_EQ(Constant::linkShare(engine), "https://store.example.org/store/apps/details?id=org.example.ride");
  EXPECT_EQ(Constant::testIdDeviceAsus(engine), "0123456789ABCDEF0123456789ABCDEF");
  EXPECT_EQ(Constant::linkRate(other), "market://details?id=");  // never configured: empty settings
  // Configuring again replaces the earlier settings as a whole, so the old package id must not
  // remain.
  Constant::configure(engine, BuildSettings{});
  EXPECT_EQ(Constant::linkRate(engine), "market://details?id=");
}

}  // namespace
}  // namespace vt
