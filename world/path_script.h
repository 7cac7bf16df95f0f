#pragma once

#include "platform/engine/engine.h"
#include "platform/engine/field_list.h"

namespace vt {

class GameManager;

// One road segment copy. It unlays itself (hides, clears isUse) once the
// rider is more than two of its lengths past it; the streamer lays it again.
class PathScript final : public Component {
  VT_COMPONENT(PathScript)
 public:
  float lenght = 0.0f;  // this segment's length, used only for hiding
  bool isUse = false;   // currently laid on the road
  static constexpr Field kFields[] = {VT_FIELD(lenght), VT_FIELD(isUse)};

  void Awake() override;
  void Update() override;

 private:
  // Where the engine keeps its game manager, taken at Awake: every segment
  // reads it every frame, and the place never moves.
  GameManager* const* manager_ = nullptr;
};

}  // namespace vt
