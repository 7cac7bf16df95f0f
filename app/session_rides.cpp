/*
 * Watches the game state after each frame, notes where a ride starts and what its rider has
 * reached, and makes a replay of the recording so far when it ends. afterFrame and close both end
 * a ride through finish, which clears riding_ so that it is filed once.
 */
#include "app/session_rides.h"

#include "core/game_manager.h"
#include "core/game_state.h"
#include "platform/engine/engine.h"
#include "ride/motobicle_script.h"

namespace vt {

SessionRides::SessionRides(std::filesystem::path folder, const RecordingStart& start, const InputRecorder& recorder)
    : archive_(std::move(folder)), start_(start), recorder_(recorder) {}

void SessionRides::afterFrame(Engine& engine, long framesRun) {
  const GameManager* gm = GameManager::instance(engine);
  const GameState state = gm ? gm->gameState : GameState::DEFAULT;
  // A pause keeps a ride going but cannot start one.
  const bool inRide = state == GameState::PLAYING || state == GameState::PAUSE;
  if (!riding_ && state == GameState::PLAYING) {
    riding_ = true;
    // framesRun already counts the frame just run: if PLAYING is first seen after 301 frames, the
    // ride starts at frame 300.
    startFrame_ = framesRun - 1;
    rider_ = Ref<MotobicleScript>();
    meter_ = coins_ = 0;
  }
  if (!riding_) return;
  if (!rider_.get()) rider_ = Ref<MotobicleScript>(engine.findObjectOfType<MotobicleScript>());
  // With no rider found, meter_ and coins_ keep the last values read, and finish writes those.
  if (const MotobicleScript* rider = rider_.get()) {
    meter_ = rider->meter;
    coins_ = rider->collectedCoin();
  }
  if (!inRide) finish(engine, framesRun);
}

void SessionRides::close(Engine& engine, long framesRun) {
  if (riding_) finish(engine, framesRun);
}

void SessionRides::finish(Engine& engine, long framesRun) {
  riding_ = false;
  const GameManager* gm = GameManager::instance(engine);
  Replay ride = recordingUpTo(start_, recorder_, framesRun);
  ride.header["ride"] = {{"startFrame", startFrame_},
                         {"gameType", gm && gm->typeGame == TypeGame::CAR ? "car" : "moto"},
                         {"vehicle", gm ? gm->carIndexNow : 0},
                         {"background", gm ? gm->bgIndexNow : 0},
                         {"distance", meter_},
                         {"coins", coins_}};
  if (addSections) addSections(engine, ride);
  std::string error;
  if (!archive_.file(ride, &error)) engine.log().write("rides: cannot keep the ride's recording: " + error);
  // Kept even when filing failed, so lastRide can still hand the ride out.
  last_ = std::move(ride);
}

}  // namespace vt
