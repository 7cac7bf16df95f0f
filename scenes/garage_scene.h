#pragma once

#include <memory>

namespace vt {

class Engine;
struct Content;

inline constexpr const char* kSceneChooseMoto = "ChooseMoto";
inline constexpr const char* kSceneChooseCar = "ChooseCar";

// The two garages: "ChooseMoto" with the motorbikes, "ChooseCar" with the
// cars. The road previews are made here, once.
void registerGarageScenes(Engine& engine, std::shared_ptr<const Content> content);

}  // namespace vt
