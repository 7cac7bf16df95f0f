/*
 * Lays out the canvases' object trees and answers questions about the result: what to draw, which
 * button is under a point, where an object sits, and which buttons can be reached. One recursive
 * walk computes rectangles from the top down, carrying scale, opacity and pointer blocking along,
 * and hands each shown object to a visitor. Drawing, hit tests and rectangle queries differ only
 * in that visitor, so they agree on where things are. Nothing is cached, so each call lays
 * everything out again from the components.
 */
#include "platform/ui/ui.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/render/sprite_atlas.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_focus.h"

namespace vt {
namespace {

// From an object's own layout space to canvas units: the scales of the
// object and its ancestors, each about its pivot.
struct Placement {
  glm::vec2 offset{0.0f};
  glm::vec2 scale{1.0f};
  float alpha = 1.0f;         // the CanvasGroups' opacities, multiplied
  bool takesPointers = true;  // no CanvasGroup above blocks them

  // With offset 200 and scale -1 across, a rectangle at x 20, 50 wide, has corners at 180 and 130,
  // and comes out as x 130, still 50 wide.
  UiRect apply(const UiRect& r) const {
    const glm::vec2 a = offset + scale * glm::vec2(r.x, r.y);
    const glm::vec2 b = offset + scale * glm::vec2(r.x + r.w, r.y + r.h);
    const glm::vec2 lo = glm::min(a, b);
    const glm::vec2 hi = glm::max(a, b);  // a mirroring scale keeps a proper rectangle
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  }
};

// Looking at the object's own flag is enough here, because walk only gets to a child through
// parents that passed the same test.
bool shown(const GameObject& o) { return o.activeSelf() && !o.destroyPending(); }

// A pinned rectangle: its anchors and pivot at `anchor` (RectTransform::pin).
UiRect pinnedIn(const UiRect& parent, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
  // In a 1280x720 parent, anchor (1,1), position (-20,-20) and size (100,50) give the point
  // (1260,700) and the top-left corner (1160,650).
  const glm::vec2 at = glm::vec2(parent.x, parent.y) + anchor * glm::vec2(parent.w, parent.h) + position;
  const glm::vec2 topLeft = at - anchor * size;
  return {topLeft.x, topLeft.y, size.x, size.y};
}

// Visits `o` and its shown descendants in drawing order with their rectangle
// in canvas units and the accumulated scale.

template <class Visit>
void walk(const GameObject& o, const UiRect& layout, const Placement& place, float canvasWidth, Visit& visit) {
  // The visit comes before the children, which is what puts a parent beneath them. Placement is
  // applied only to the visitor's rectangle; children are laid out in the unscaled one, otherwise
  // the scale would count twice.
  visit(o, place.apply(layout), place);
  for (const Transform* child : o.transform().children()) {
    const GameObject& c = child->gameObject();
    if (!shown(c)) continue;
    // A NarrowPin places the object while the canvas is narrow enough, else
    // its RectTransform does, else it fills its parent.
    const NarrowPin* narrow = c.getComponent<NarrowPin>();
    const RectTransform* rt = c.getComponent<RectTransform>();
    UiRect l = layout;
    glm::vec2 pivot(0.5f);
    if (narrow && narrow->appliesAt(canvasWidth)) {
      l = pinnedIn(layout, narrow->anchor, narrow->position, narrow->size);
      pivot = narrow->anchor;
    } else if (rt) {
      l = rt->rectIn(layout);
      pivot = rt->pivot;
    }
    // The pivot is taken in unscaled layout space, the same space that next maps from.
    const glm::vec2 p(l.x + pivot.x * l.w, l.y + pivot.y * l.h);
    glm::vec2 s(c.transform().localScale());
    if (narrow && narrow->appliesAt(canvasWidth)) s *= narrow->scale;
    Placement next{glm::vec2(0.0f), glm::vec2(1.0f), place.alpha, place.takesPointers};
    if (const CanvasGroup* g = c.getComponent<CanvasGroup>(); g && g->enabled) {
      s *= g->scale;
      next.alpha *= g->alpha;
      // Once a group above has turned pointers off, a group further down cannot turn them on
      // again.
      next.takesPointers = next.takesPointers && g->blocksRaycasts;
    }
    // This keeps the pivot fixed under the object's own scale before the parent's placement
    // applies. With p = 100, s = 0.5 and an identity parent the offset is 50, so 100 maps to 100
    // and 120 to 110.
    next.offset = place.offset + place.scale * (p - s * p);
    next.scale = place.scale * s;
    walk(c, l, next, canvasWidth, visit);
  }
}

// A canvas inside another one is laid out as an ordinary element of the outer.
bool topLevel(const Canvas& canvas) {
  // Starts at the parent so that the canvas does not find itself. A disabled outer canvas still
  // counts, so the inner one does not become top-level.
  for (const Transform* t = canvas.transform().parent(); t; t = t->parent()) {
    if (t->gameObject().getComponent<Canvas>()) return false;
  }
  return true;
}

template <class Visit>
void walkCanvas(const Canvas& canvas, glm::vec2 drawablePixels, Visit& visit) {
  const glm::vec2 size = canvasSize(canvas.settings(), drawablePixels);
  walk(canvas.gameObject(), UiRect{0.0f, 0.0f, size.x, size.y}, Placement{}, size.x, visit);
}

std::vector<const Canvas*> canvasesOf(Engine& engine) {
  std::vector<const Canvas*> out;
  engine.forEachActive<Canvas>([&](const Canvas& c) {
    if (c.enabled && !c.gameObject().destroyPending() && topLevel(c)) out.push_back(&c);
  });
  return out;
}

UiRect scaled(const UiRect& r, float k) { return {r.x * k, r.y * k, r.w * k, r.h * k}; }

// A frame around the button that the keys or a gamepad would press, drawn
// above everything.
void addFocusRing(const UiRect& r, RenderList& out) {
  constexpr float kGap = 6.0f, kWidth = 5.0f;
  const glm::vec4 colour{1.0f, 0.85f, 0.2f, 1.0f};
  // The ring lies 11 units outside the button: {100,100,200,50} gives an outer frame of
  // {89,89,222,72}.
  const float x0 = r.x - kGap - kWidth, y0 = r.y - kGap - kWidth;
  const float w = r.w + 2 * (kGap + kWidth), h = r.h + 2 * (kGap + kWidth);
  for (const UiRect bar : {UiRect{x0, y0, w, kWidth}, UiRect{x0, y0 + h - kWidth, w, kWidth}, UiRect{x0, y0, kWidth, h},
                           UiRect{x0 + w - kWidth, y0, kWidth, h}}) {
    UiImage e;
    e.rect = bar;
    e.colour = colour;
    out.ui.emplace_back(e);
  }
}

// The right and bottom edges are excluded, so a point on the edge shared by two adjacent
// rectangles belongs to just one of them.
bool contains(const UiRect& r, glm::vec2 p) { return p.x >= r.x && p.x < r.x + r.w && p.y >= r.y && p.y < r.y + r.h; }

}  // namespace

// --- Components ------------------------------------------------------------

void RectTransform::pin(glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
  // Equal anchors span nothing, so sizeDelta is the whole size in rectIn.
  anchorMin = anchorMax = pivot = anchor;
  anchoredPosition = position;
  sizeDelta = size;
}

void RectTransform::stretch(float margin) {
  anchorMin = glm::vec2(0.0f);
  anchorMax = glm::vec2(1.0f);
  pivot = glm::vec2(0.5f);
  anchoredPosition = glm::vec2(0.0f);
  // The anchors span the whole parent, so sizeDelta takes the margin off both sides: margin 10 in
  // a parent 200 wide leaves 180, starting at 10.
  sizeDelta = glm::vec2(-2.0f * margin);
}

UiRect RectTransform::rectIn(const UiRect& parent) const {
  const glm::vec2 origin(parent.x, parent.y);
  const glm::vec2 extent(parent.w, parent.h);
  const glm::vec2 lo = origin + anchorMin * extent;
  const glm::vec2 hi = origin + anchorMax * extent;
  // Across a parent 400 wide, anchors 0.5 to 1, sizeDelta -20, pivot 0 and position 10 give a
  // width of 180 starting at 210.
  const glm::vec2 size = hi - lo + sizeDelta;
  const glm::vec2 at = lo + (hi - lo) * pivot + anchoredPosition;  // where the pivot lands
  const glm::vec2 topLeft = at - pivot * size;
  return {topLeft.x, topLeft.y, size.x, size.y};
}

// --- Drawing and hit tests -------------------------------------------------

void buildUi(Engine& engine, glm::vec2 drawablePixels, RenderList& out) {
  const std::vector<const Canvas*> canvases = canvasesOf(engine);
  if (canvases.empty()) return;
  out.canvas = canvases.front()->settings();
  const float outScale = canvasScale(out.canvas, drawablePixels);
  const SpriteAtlas* atlas = &SpriteAtlas::of(engine);
  UiFocus& focus = UiFocus::of(engine);
  // Must run before shownFocus is read, since a holder that has shown or gone changes which button
  // has the focus.
  focus.settle(engine);
  const Button* focusedButton = focus.shownFocus();
  const GameObject* focused = focusedButton ? &focusedButton->gameObject() : nullptr;
  std::optional<UiRect> focusRect;

  for (const Canvas* canvas : canvases) {
    // Converts through pixels: if this canvas has 3 pixels to a unit and the first has 2, k is
    // 1.5, and 100 units become 150, both 300 pixels.
    const float k = canvasScale(canvas->settings(), drawablePixels) / outScale;
    const float canvasWidth = canvasSize(canvas->settings(), drawablePixels).x;
    auto visit = [&](const GameObject& o, const UiRect& rect, const Placement& place) {
      // Stays empty when the focused button is not visited, and then no ring is drawn.
      if (focused == &o) focusRect = scaled(rect, k);
      if (const Image* image = o.getComponent<Image>(); image && image->enabled) {
        UiImage e;
        e.rect = scaled(rect, k);
        e.colour = image->colour;
        e.colour.a *= place.alpha;
        e.texture = atlas ? atlas->texture(image->sprite) : 0;
        // NaN (a gauge over a zero maximum) draws empty rather than full.
        e.fillAmount = image->fillAmount >= 0.0f ? std::min(image->fillAmount, 1.0f) : 0.0f;
        e.fillMethod = image->fillMethod;
        out.ui.emplace_back(e);
      }
      // Comes after the image, so an object's text is drawn over its own background.
      if (const Text* text = o.getComponent<Text>(); text && text->enabled) {
        UiText e;
        e.rect = scaled(rect, k);
        e.text = text->text;
        // A mirroring scale is negative, but a font size must not be. Size 32 at scale 0.5 with k
        // 1.5 gives 24.
        e.size = text->fontSize * std::abs(place.scale.y) * k;
        if (const NarrowPin* narrow = o.getComponent<NarrowPin>(); narrow && narrow->appliesAt(canvasWidth))
          e.size *= narrow->textScale;
        e.colour = text->colour;
        e.colour.a *= place.alpha;
        e.alignment = text->alignment;
        e.shadowColour = text->shadowColour;  // the renderer fades it with the text
        out.ui.emplace_back(std::move(e));
      }
    };
    walkCanvas(*canvas, drawablePixels, visit);
  }
  if (focusRect) addFocusRing(*focusRect, out);
}

Button* buttonAt(Engine& engine, glm::vec2 drawablePixels, glm::vec2 pointPixels) {
  const std::vector<const Canvas*> canvases = canvasesOf(engine);
  // Later canvases are drawn on top, so they are asked first.
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    const Canvas& canvas = **it;
    const glm::vec2 point = pointPixels / canvasScale(canvas.settings(), drawablePixels);
    const GameObject* hit = nullptr;  // the last target drawn under the point is on top
    auto visit = [&](const GameObject& o, const UiRect& rect, const Placement& place) {
      if (!place.takesPointers) return;
      const Image* image = o.getComponent<Image>();
      const Button* button = o.getComponent<Button>();
      const bool target = (image && image->enabled && image->raycastTarget) || (button && button->enabled);
      if (target && contains(rect, point)) hit = &o;
    };
    walkCanvas(canvas, drawablePixels, visit);
    // A canvas with no target under the point lets it through to the one below.
    if (!hit) continue;
    // The click goes to the nearest button at or above what was hit.
    for (const Transform* t = &hit->transform(); t; t = t->parent()) {
      // A disabled button is passed over and the search goes on upwards.
      if (Button* b = t->gameObject().getComponent<Button>(); b && b->enabled) return b;
      if (&t->gameObject() == &canvas.gameObject()) break;
    }
    // Something without a button caught the point, so older canvases are not asked.
    return nullptr;
  }
  return nullptr;
}

std::optional<UiRect> uiRectOf(const GameObject& object, glm::vec2 drawablePixels) {
  if (!object.activeInHierarchy()) return std::nullopt;
  const Canvas* canvas = nullptr;  // the outermost one above, or on, the object
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    // No break at the first match: the walk has to start at the outermost canvas, where layout
    // begins.
    if (const Canvas* c = t->gameObject().getComponent<Canvas>()) canvas = c;
  }
  if (!canvas) return std::nullopt;
  std::optional<UiRect> found;
  auto visit = [&](const GameObject& o, const UiRect& rect, const Placement&) {
    if (&o == &object) found = rect;
  };
  walkCanvas(*canvas, drawablePixels, visit);
  return found;
}

UiRect firstClear(const std::vector<UiRect>& candidates, const std::vector<UiRect>& taken) {
  const auto overlaps = [](const UiRect& a, const UiRect& b) {
    // Strict comparisons let rectangles that merely touch count as clear.
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
  };
  for (const UiRect& c : candidates) {
    if (std::none_of(taken.begin(), taken.end(), [&](const UiRect& t) { return overlaps(c, t); })) return c;
  }
  return candidates.empty() ? UiRect{} : candidates.front();
}

}  // namespace vt

namespace vt {

std::vector<ReachableButton> reachableButtons(Engine& engine, glm::vec2 drawablePixels) {
  std::vector<ReachableButton> out;
  for (const Canvas* canvas : canvasesOf(engine)) {
    // The full scale rather than buildUi's ratio, because these rectangles are in drawable pixels,
    // as buttonAt expects.
    const float k = canvasScale(canvas->settings(), drawablePixels);
    auto visit = [&](const GameObject& o, const UiRect& rect, const Placement& place) {
      Button* b = o.getComponent<Button>();
      if (b && b->enabled && b->interactable && place.takesPointers && rect.w > 0 && rect.h > 0) {
        out.push_back({b, scaled(rect, k)});
      }
    };
    walkCanvas(*canvas, drawablePixels, visit);
  }
  // Asks buttonAt at each centre, (200,70) for {100,50,200,40}, so a button covered only away from
  // its centre stays. An image inside the button does no harm, as the hit climbs to the button.
  // Each test walks the canvases again, so the cost grows with the number of buttons.
  std::erase_if(out, [&](const ReachableButton& r) {
    return buttonAt(engine, drawablePixels, {r.rect.x + r.rect.w * 0.5f, r.rect.y + r.rect.h * 0.5f}) != r.button;
  });
  return out;
}

}  // namespace vt
