#pragma once

#include <glm/vec3.hpp>

namespace vt {

class Engine;
class GameObject;
class CoinParty;

// A coin fountain whose coins rise from `at` in the plane of constant z
// through it and land on a floor 2 below: its two particle systems, the
// floor, three lights in front of the coins and a collector on the floor to
// the right, where landing coins vanish. A camera some 26 in front of it
// (at lower z, looking along +z) sees the whole of it.
CoinParty& buildCoinFountain(Engine& engine, glm::vec3 at, GameObject* parent = nullptr);

}  // namespace vt
