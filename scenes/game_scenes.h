#pragma once

#include <memory>
#include <vector>

#include "scenes/content.h"

namespace vt {

class Engine;
class GameObject;

// Scene names.
inline constexpr const char* kSceneRide = "GamePlayOto";

// The long-lived objects every scene carries (the game manager and the sound
// effects); the single-instance rule keeps the first of each.
struct RidePrefabs;
GameObject& buildGameManagerObject(Engine& engine, const Content& content, const RidePrefabs& prefabs);
GameObject& buildSoundEffectsObject(Engine& engine);
// Every long-lived object; each scene a run may start in builds them.
void buildLongLivedObjects(Engine& engine, const Content& content, const RidePrefabs& prefabs);

// The game type the build settings choose, and the garage's vehicles for it.
bool isMotoGame(const Content& content);
const std::vector<VehicleTemplate>& vehicleRoster(const Content& content);

// "GamePlayOto", the ride, built from content.
void registerRideScene(Engine& engine, std::shared_ptr<const Content> content);

// What the garage's play button does: makes sure a game manager exists,
// stores the chosen vehicle and background, sets PLAYING and loads the ride.
// Returns false (nothing loaded) when an index is out of range.
bool startRide(Engine& engine, std::shared_ptr<const Content> content, int vehicle, int background);

}  // namespace vt
