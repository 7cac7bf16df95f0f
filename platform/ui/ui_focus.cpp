#include "platform/ui/ui_focus.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/ui/back_handler.h"
#include "platform/ui/focus_holder.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_button.h"

namespace vt {

UiFocus& UiFocus::of(Engine& engine) { return engine.registry().get<UiFocus>(); }

namespace {

glm::vec2 centre(const UiRect& r) { return {r.x + r.w * 0.5f, r.y + r.h * 0.5f}; }

// Reading order: rows top to bottom, then left to right.
const ReachableButton* first(const std::vector<ReachableButton>& all) {
  // Centres at most 1 pixel apart in height compare by x, so a tiny offset does not split a row.
  const auto it = std::min_element(all.begin(), all.end(), [](const ReachableButton& a, const ReachableButton& b) {
    const glm::vec2 ca = centre(a.rect), cb = centre(b.rect);
    if (std::abs(ca.y - cb.y) > 1.0f) return ca.y < cb.y;
    return ca.x < cb.x;
  });
  return it == all.end() ? nullptr : &*it;
}

// The nearest button on that side of `from`, straying sideways counting double.
const ReachableButton* neighbour(const std::vector<ReachableButton>& all, const ReachableButton& from,
                                 MenuCommand way) {
  const glm::vec2 at = centre(from.rect);
  const glm::vec2 dir = way == MenuCommand::Up     ? glm::vec2(0, -1)
                        : way == MenuCommand::Down ? glm::vec2(0, 1)
                        : way == MenuCommand::Left ? glm::vec2(-1, 0)
                                                   : glm::vec2(1, 0);
  const ReachableButton* best = nullptr;
  float bestCost = std::numeric_limits<float>::max();
  for (const ReachableButton& r : all) {
    if (r.button == from.button) continue;
    const glm::vec2 d = centre(r.rect) - at;
    const float along = glm::dot(d, dir);
    // Leaves out buttons behind or level with the current one, which would otherwise get a low or
    // negative cost.
    if (along <= 1.0f) continue;
    // The cross product with the unit direction gives the sideways distance. Going right, a button
    // 100 ahead and 30 aside costs 100 + 2 * 30 = 160 and loses to one 150 straight ahead.
    const float cost = along + 2.0f * std::abs(d.x * dir.y - d.y * dir.x);
    if (cost < bestCost) {
      bestCost = cost;
      best = &r;
    }
  }
  return best;
}

bool focusable(const ReachableButton& r) { return r.button->focusable; }

bool showing(const FocusHolder* h) {
  return h && h->enabled && h->gameObject().activeInHierarchy() && !h->gameObject().destroyPending();
}

// Whether `object` is `holder`'s object or lies below it.
bool inside(const GameObject& object, const FocusHolder& holder) {
  const Transform* root = &holder.gameObject().transform();
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    if (t == root) return true;
  }
  return false;
}

}  // namespace

std::optional<MenuCommand> menuCommandOfKey(std::string_view name) {
  struct Entry {
    std::string_view key;
    MenuCommand command;
  };
  static constexpr Entry kKeys[] = {
      {"up", MenuCommand::Up},         {"down", MenuCommand::Down},       {"left", MenuCommand::Left},
      {"right", MenuCommand::Right},   {"enter", MenuCommand::Press},     {"space", MenuCommand::Press},
      {"escape", MenuCommand::Back},   {"pad_up", MenuCommand::Up},       {"pad_down", MenuCommand::Down},
      {"pad_left", MenuCommand::Left}, {"pad_right", MenuCommand::Right}, {"pad_a", MenuCommand::Press},
      {"pad_b", MenuCommand::Back},    {"pad_start", MenuCommand::Back},
  };
  for (const Entry& e : kKeys) {
    if (e.key == name) return e.command;
  }
  return std::nullopt;
}

std::string_view menuCommandKeyName(MenuCommand command) {
  switch (command) {
    case MenuCommand::Up: return "up";
    case MenuCommand::Down: return "down";
    case MenuCommand::Left: return "left";
    case MenuCommand::Right: return "right";
    case MenuCommand::Press: return "enter";
    case MenuCommand::Back: return "escape";
  }
  return "enter";
}

void UiFocus::select(Button* button) {
  // Holders gone since the last look give nothing back: the screen chooses now.
  while (!held_.empty() && !showing(held_.back().holder.get())) held_.pop_back();
  // A screen that opens under a popup gets its focus once the popup goes.
  if (!held_.empty() && button) {
    if (const FocusHolder* top = held_.back().holder.get(); top && !inside(button->gameObject(), *top)) {
      held_.back().returnTo = button;
      return;
    }
  }
  focused_ = button;
}

void UiFocus::settle(Engine& engine) {
  // The newest holders go first: each gives back what it took.
  while (!held_.empty() && !showing(held_.back().holder.get())) {
    focused_ = held_.back().returnTo;
    held_.pop_back();
  }
  std::erase_if(held_, [](const Held& h) { return !showing(h.holder.get()); });
  engine.forEachActive<FocusHolder>([&](FocusHolder& h) {
    if (!showing(&h)) return;
    if (std::any_of(held_.begin(), held_.end(), [&](const Held& held) { return held.holder.get() == &h; })) return;
    // A screen that chose one of the holder's own buttons as it opened keeps
    // that choice; the button before it is then not known.
    if (focused_ && inside(focused_->gameObject(), h)) {
      held_.push_back({Ref<FocusHolder>(&h), Ref<Button>()});
      return;
    }
    held_.push_back({Ref<FocusHolder>(&h), focused_});
    focused_ = h.first;
  });
}

bool UiFocus::heldAwayFrom(Engine& engine, const Button& button) {
  settle(engine);
  return !held_.empty() && !inside(button.gameObject(), *held_.back().holder.get());
}

bool UiFocus::command(Engine& engine, glm::vec2 drawablePixels, MenuCommand command) {
  if (command == MenuCommand::Back) {
    const std::vector<BackHandler*> handlers = engine.findObjectsOfType<BackHandler>();
    for (auto it = handlers.rbegin(); it != handlers.rend(); ++it) {
      BackHandler& h = **it;
      if (!h.enabled || h.gameObject().destroyPending() || !h.onBack) continue;
      h.onBack();  // may destroy its own object: nothing of it is used after
      return true;
    }
    return false;
  }

  settle(engine);
  const FocusHolder* holder = held_.empty() ? nullptr : held_.back().holder.get();
  std::vector<ReachableButton> all = reachableButtons(engine, drawablePixels);
  std::erase_if(all, [&](const ReachableButton& r) {
    return !focusable(r) || (holder && !inside(r.button->gameObject(), *holder));
  });
  if (all.empty()) return holder != nullptr;  // a card without buttons still keeps the keys
  auto current =
      std::find_if(all.begin(), all.end(), [&](const ReachableButton& r) { return r.button == focused_.get(); });
  shown_ = true;
  if (current == all.end()) {
    // Nothing focused that can be reached (a popup covers it): start afresh.
    focused_ = first(all)->button;
    // On a card that holds the focus, Enter presses the card's own button.
    if (!holder || command != MenuCommand::Press) return true;
    current =
        std::find_if(all.begin(), all.end(), [&](const ReachableButton& r) { return r.button == focused_.get(); });
  }
  if (command == MenuCommand::Press) {
    // A focus the screen chose, not yet shown, is pressed as well: the
    // key does what the screen offered first.
    current->button->click();
    return true;
  }
  if (const ReachableButton* next = neighbour(all, *current, command)) focused_ = next->button;
  return true;
}

}  // namespace vt
