#pragma once
// Menus driven by the keys or a gamepad: a focus that moves among the
// buttons a pointer could reach (so a popup's dimming layer keeps it on the
// popup), a press of the focused button, and "back".

#include <optional>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/engine/object_ref.h"

namespace vt {

class Button;
class Engine;
class FocusHolder;

enum class MenuCommand { Up, Down, Left, Right, Press, Back };

// What a key or gamepad button does in a menu, by the name a headless script
// gives it: "up", "down", "left", "right" (the arrows), "enter", "space",
// "escape", and "pad_up", "pad_down", "pad_left", "pad_right" (the D-pad),
// "pad_a", "pad_b", "pad_start". Nothing for another name.
std::optional<MenuCommand> menuCommandOfKey(std::string_view name);
// A name menuCommandOfKey takes for the command ("up", ..., "enter", "escape").
std::string_view menuCommandKeyName(MenuCommand command);

class UiFocus {
 public:
  // The engine's focus, made at the first use and kept in its registry; both
  // backends feed it.
  static UiFocus& of(Engine& engine);

  // Carries out the command; false when it found nothing to act on (no
  // button to move to or press, no back handler), so the key can go on to
  // steer or accelerate. A move or a press without a focus first takes the
  // first button, top to bottom and left to right.
  bool command(Engine& engine, glm::vec2 drawablePixels, MenuCommand command);

  // A screen puts the focus on its main button when it opens; it shows once
  // the keys or a gamepad are used. Chosen under a card or popup that holds
  // the focus (FocusHolder), it is where the focus goes once that is gone.
  void select(Button* button);
  // Follows the cards and popups that hold the focus: one that has just
  // shown takes it, one that has gone gives it back. The commands and the
  // drawing of the focus frame call it first.
  void settle(Engine& engine);
  // Whether a shown card or popup holds the focus away from `button`: a key
  // that stands for that button then leaves it alone.
  bool heldAwayFrom(Engine& engine, const Button& button);
  // The pointer was used: the frame goes away until the next key.
  void hide() { shown_ = false; }

  Button* focused() const { return focused_.get(); }
  // The focused button while the frame shows; null otherwise.
  Button* shownFocus() const { return shown_ ? focused_.get() : nullptr; }

 private:
  struct Held {
    Ref<FocusHolder> holder;
    Ref<Button> returnTo;  // the focus once the holder is gone
  };

  Ref<Button> focused_;
  bool shown_ = false;
  std::vector<Held> held_;  // oldest first; the last one holds the focus
};

}  // namespace vt
