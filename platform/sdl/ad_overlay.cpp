/*
 * Draws the simulated ad over the game and takes the input while it is up. The ad itself, its
 * settings and its start time belong to the SimulatedAdNetworks service; the overlay stores only
 * the canvas of the last draw. That canvas lets handle rebuild the layout that draw used, so taps
 * land on what the player sees. The timing helpers and close read the shown ad without checking
 * for one, so active must be true before they are called.
 */
#include "platform/sdl/ad_overlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/engine.h"
#include "platform/render/sprite_atlas.h"
#include "platform/services/language_manager.h"
#include "platform/services/services.h"
#include "platform/services/simulated_ad_networks.h"

namespace vt {

namespace {

bool inside(const UiRect& r, glm::vec2 p) { return p.x >= r.x && p.x <= r.x + r.w && p.y >= r.y && p.y <= r.y + r.h; }

UiImage box(const UiRect& r, glm::vec4 colour, float fill = 1.0f) {
  UiImage i;
  i.rect = r;
  i.colour = colour;
  i.fillAmount = fill;
  return i;
}

UiText label(const UiRect& r, std::string text, float size, TextAlign align = TextAlign::MiddleCentre,
             glm::vec4 colour = glm::vec4(1.0f)) {
  UiText t;
  t.rect = r;
  t.text = std::move(text);
  t.size = size;
  t.alignment = align;
  t.colour = colour;
  t.shadowColour = {0.0f, 0.0f, 0.0f, 0.6f};
  return t;
}

// Rounds up, so 0.2 seconds left still reads 1 and 0 appears only when the wait is over; a time
// already past is held at 0.
std::string secondsLeft(double s) { return std::to_string(static_cast<int>(std::ceil(std::max(0.0, s)))); }

}  // namespace

bool isRelease(const InputEvent& e) {
  return e.type == InputEventType::KeyUp || e.type == InputEventType::MouseUp || e.type == InputEventType::FingerUp ||
         e.type == InputEventType::GamepadButtonUp;
}

SimulatedAdNetworks* AdOverlay::ads() const { return ServiceHub::of(engine_).simulatedAds.get(); }

bool AdOverlay::active() const { return ads() && ads()->shown(); }

// Measured on the engine's unscaled clock, the one shownAt is compared with, so the wait does not
// depend on the game's time scale.
double AdOverlay::elapsed() const { return engine_.time().unscaledTime - ads()->shown()->shownAt; }

// Only an interstitial makes the player wait; the other kinds can be closed at once.
bool AdOverlay::closable() const {
  return ads()->shown()->kind != AdKind::Interstitial || elapsed() >= ads()->settings.interstitialCloseAfter;
}

// Kinds without a length to sit through count as watched from the start.
bool AdOverlay::watchedToEnd() const {
  return ads()->shown()->kind != AdKind::Video || elapsed() >= ads()->settings.videoSeconds;
}

// The watched flag is worked out before the call, while the shown ad can still be read.
void AdOverlay::close() { ads()->closeShown(watchedToEnd()); }

// Sizes are in canvas units, with the card capped for large screens. On 1920 by 1080 the card is
// 900 by 440 at x 510, y 288, and the close button starts at x 1676; on 1000 by 600 the fractions
// win and the card is 720 by 372. Both draw and handle use this, so a change here moves the
// picture and its tap areas together.
AdOverlay::Layout AdOverlay::layout(glm::vec2 size) {
  Layout l;
  l.screen = {0.0f, 0.0f, size.x, size.y};
  const float w = std::min(size.x * 0.72f, 900.0f);
  const float h = std::min(size.y * 0.62f, 440.0f);
  l.card = {(size.x - w) * 0.5f, (size.y - h) * 0.45f, w, h};
  l.band = {l.card.x, l.card.y, w, h * 0.58f};
  l.tag = {l.card.x + 16.0f, l.card.y + 16.0f, 180.0f, 34.0f};  // room for the longest translation, "ADVERTENTIE"
  l.close = {size.x - 24.0f - 220.0f, 24.0f, 220.0f, 60.0f};
  l.progress = {l.card.x, l.card.y + h + 28.0f, w, 14.0f};
  return l;
}

bool AdOverlay::handle(const InputEvent& e, glm::vec2 drawablePixels) {
  if (!active()) return false;
  switch (e.type) {
    case InputEventType::MouseUp:
    case InputEventType::FingerUp: {
      // The position is a fraction of the window: times the drawable size it is in pixels, and
      // divided by the scale it is in canvas units. At 0.5 across 2560 pixels with a scale of 2, x
      // is 640.
      const glm::vec2 at = e.position * drawablePixels / canvasScale(canvas_, drawablePixels);
      const Layout l = layout(canvasSize(canvas_, drawablePixels));
      // On a small canvas the button overlaps the card. It is tested first, so a tap there does
      // not count as a click on the advert, even while closing is not yet allowed.
      if (inside(l.close, at)) {
        if (closable()) close();
      } else if (inside(l.card, at)) {
        ads()->clickShown();
      }
      return true;
    }
    case InputEventType::KeyDown:
      // Repeats are left out so that a key held since before the ad appeared does not dismiss it.
      if (!e.repeat && (e.key == Key::Escape || e.key == Key::Backspace) && closable()) close();
      return true;
    case InputEventType::GamepadButtonDown:
      if ((e.button == GamepadButton::B || e.button == GamepadButton::Back) && closable()) close();
      return true;
    // These do nothing to the ad but are still reported as taken, which keeps them from the game;
    // types not named here go back to the caller.
    case InputEventType::KeyUp:
    case InputEventType::MouseDown:
    case InputEventType::MouseMove:
    case InputEventType::FingerDown:
    case InputEventType::FingerMove:
    case InputEventType::GamepadButtonUp:
    case InputEventType::GamepadAxisMove: return true;
    default: return false;
  }
}

void AdOverlay::draw(RenderList& list, glm::vec2 drawablePixels) {
  // Saved before the early returns, so pointer positions are mapped with the latest canvas from an
  // ad's first frame on.
  canvas_ = list.canvas;
  SimulatedAdNetworks* const sim = ads();
  if (!sim) return;
  const glm::vec2 size = canvasSize(canvas_, drawablePixels);
  if (!active()) {
    // A banner shows only while no full-screen ad is up, and handle takes no events for it.
    if (ads()->bannerShown()) {
      const UiRect bar{size.x * 0.5f - 240.0f, size.y - 76.0f, 480.0f, 76.0f};
      list.ui.push_back(box(bar, {0.1f, 0.1f, 0.13f, 0.92f}));
      list.ui.push_back(label(bar, translate(engine_, "ad_banner"), 22.0f));
    }
    return;
  }
  const AdShow& ad = *ads()->shown();
  const Layout l = layout(size);
  const glm::vec4 colour(ad.creative.colour, 1.0f);
  // Later entries lie over earlier ones, so the backdrop, card and band must go in before the
  // picture, tag and text.
  list.ui.push_back(box(l.screen, {0.03f, 0.03f, 0.05f, 0.97f}));
  list.ui.push_back(box(l.card, {0.12f, 0.13f, 0.17f, 1.0f}));
  list.ui.push_back(box(l.band, colour));
  const SpriteAtlas& atlas = SpriteAtlas::of(engine_);
  const RgbaImage* picture = atlas.image(ad.creative.picture);
  // A picture with no size would break the aspect division below, and one with no texture has
  // nothing to show; both get the plain road instead.
  if (picture && picture->width > 0 && picture->height > 0 && atlas.texture(ad.creative.picture) != 0) {
    // The vehicle or road itself, as the garage shows it, filling the band
    // and cropped to its shape.
    UiImage shown = box(l.band, glm::vec4(1.0f));
    shown.texture = atlas.texture(ad.creative.picture);
    const float pictureAspect = static_cast<float>(picture->width) / static_cast<float>(picture->height);
    const float bandAspect = l.band.w / std::max(l.band.h, 1.0f);
    // The picture keeps its shape and loses what does not fit, equally from both sides. A band of
    // aspect 3 with a picture of 1.5 keeps half the height, v from 0.25 to 0.75; the other way
    // round it keeps half the width.
    if (bandAspect > pictureAspect) {
      const float keep = pictureAspect / bandAspect;  // of the picture's height
      shown.uv = {0.0f, (1.0f - keep) * 0.5f, 1.0f, (1.0f + keep) * 0.5f};
    } else {
      const float keep = bandAspect / pictureAspect;  // of its width
      shown.uv = {(1.0f - keep) * 0.5f, 0.0f, (1.0f + keep) * 0.5f, 1.0f};
    }
    list.ui.push_back(shown);
    // A shade under the headline keeps it readable on the picture.
    list.ui.push_back(box({l.band.x, l.band.y + 52.0f, l.band.w, 80.0f}, {0.0f, 0.0f, 0.0f, 0.45f}));
  } else {
    // A road running off into the band, so the card reads as a riding game's.
    const UiRect road{l.band.x + l.band.w * 0.36f, l.band.y + l.band.h * 0.55f, l.band.w * 0.28f, l.band.h * 0.45f};
    list.ui.push_back(box(road, {0.16f, 0.16f, 0.18f, 0.9f}));
    list.ui.push_back(box({road.x + road.w * 0.48f, road.y + 6.0f, road.w * 0.04f, road.h - 12.0f}, {1, 1, 1, 0.8f}));
  }
  // Yellow on a dark rim: it reads on an advert of any colour, yellow too.
  list.ui.push_back(box({l.tag.x - 3.0f, l.tag.y - 3.0f, l.tag.w + 6.0f, l.tag.h + 6.0f}, {0.05f, 0.05f, 0.07f, 1.0f}));
  list.ui.push_back(box(l.tag, {1.0f, 0.85f, 0.2f, 1.0f}));
  list.ui.push_back(
      label(l.tag, translate(engine_, "ad_tag"), 22.0f, TextAlign::MiddleCentre, {0.1f, 0.1f, 0.1f, 1.0f}));
  const std::string headline = ad.creative.headline.empty() ? "VROOMTRAIL" : ad.creative.headline;
  list.ui.push_back(label({l.band.x + 24.0f, l.band.y + 56.0f, l.band.w - 48.0f, 72.0f}, headline, 46.0f));
  const float below = l.band.y + l.band.h;
  list.ui.push_back(label({l.card.x + 24.0f, below + 16.0f, l.card.w - 48.0f, 56.0f}, ad.creative.detail, 28.0f));
  list.ui.push_back(label({l.card.x + 24.0f, below + 72.0f, l.card.w - 48.0f, 48.0f},
                          translate(engine_, "ad_find_in_garage"), 22.0f, TextAlign::MiddleCentre, {1, 1, 1, 0.6f}));

  const double t = elapsed();
  std::string closeText = translate(engine_, "ad_close");
  // With a wait of 5 seconds and 3.2 gone, the button counts down with a 2.
  if (ad.kind == AdKind::Interstitial && !closable()) {
    closeText =
        formatText(translate(engine_, "ad_close_in"), {secondsLeft(ads()->settings.interstitialCloseAfter - t)});
  } else if (ad.kind == AdKind::Video) {
    const float length = ads()->settings.videoSeconds;
    list.ui.push_back(box(l.progress, {1, 1, 1, 0.15f}));
    // Filled by the share watched, 7.5 of 30 seconds being a quarter. It is held at 1 because
    // drawing does not close the ad when its length is reached.
    list.ui.push_back(box(l.progress, {1.0f, 0.85f, 0.2f, 1.0f}, static_cast<float>(std::min(1.0, t / length))));
    // Only a rewarded placement pays; a video shown as the full-screen ad
    // promises nothing.
    if (ad.placement.ends_with("rewardedVideo")) {
      const std::string left = watchedToEnd()
                                   ? translate(engine_, "ad_reward_earned")
                                   : formatText(translate(engine_, "ad_reward_in"), {secondsLeft(length - t)});
      list.ui.push_back(label({l.progress.x, l.progress.y + 20.0f, l.progress.w, 40.0f}, left, 24.0f));
    }
    // The button offers a skip until the video has run its length, then falls back to the plain
    // close text.
    if (!watchedToEnd()) closeText = translate(engine_, "ad_skip");
  }
  // The button stays visible but dimmed while closing is refused, by the same test that handle
  // applies to a tap.
  const bool canClose = closable();
  list.ui.push_back(box(l.close, canClose ? glm::vec4(1, 1, 1, 0.18f) : glm::vec4(1, 1, 1, 0.06f)));
  list.ui.push_back(
      label(l.close, closeText, 26.0f, TextAlign::MiddleCentre, canClose ? glm::vec4(1.0f) : glm::vec4(1, 1, 1, 0.5f)));
}

}  // namespace vt
