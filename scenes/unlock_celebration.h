#pragma once

#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/field_list.h"
#include "platform/render/sprite_atlas.h"

namespace vt {

class Text;

// A short burst over the garage when something is unlocked: coins fly out
// from the middle of the screen and fade while a word pops up and goes. An
// effect only; the object hides itself when it is over.
class UnlockCelebration final : public Component {
  VT_COMPONENT(UnlockCelebration)
 public:
  std::vector<ObjectRef> coins;  // UI images pinned at the middle of the object
  ObjectRef word;                // carries a CanvasGroup
  float length = 1.4f;           // seconds

  // Shows the object and starts the burst from its beginning.
  void play();
  void Update() override;

 private:
  float age_ = 0.0f;
};

// Builds the burst, hidden, as a full-size layer of `parent` that takes no
// pointers, with `wordKey`'s text.
UnlockCelebration& buildUnlockCelebration(Engine& e, GameObject& parent, SpriteId coin, const std::string& wordKey);

}  // namespace vt
