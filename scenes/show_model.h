#pragma once

#include <string>

#include "scenes/content.h"

namespace vt {

class Engine;
class GameObject;

// Every display model is scaled to this length.
inline constexpr float kShownLength = 2.9f;

// A display model of a vehicle: its look (and seated rider) without physics
// or scripts, scaled to kShownLength, standing at its object's position and
// centred on its vertical axis, turned three-quarters to the viewer.
GameObject& buildShowModel(Engine& e, const VehicleTemplate& t, const std::string& name);

}  // namespace vt
