#include "scenes/ride_hud.h"

#include <algorithm>
#include <cmath>

#include "platform/render/sprite_atlas.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_button.h"
#include "ride/digit_sprites.h"
#include "ride/distance_panel.h"
#include "ride/meter_script.h"
#include "ride/meter_units_script.h"
#include "ride/power_up_icons.h"
#include "ride/ride_coins_text.h"
#include "ride/speed_meter_script.h"
#include "ride/speed_needle.h"
#include "scenes/ui_builder.h"
#include "scenes/ui_sprites.h"

namespace vt {

namespace {

// The speed gauge's dial: an arc from twelve o'clock clockwise over the share
// of the circle that top speed fills, so a rider at top speed reads a full
// dial, green through yellow to red, with a tick at every eighth of it. The
// gauge's radial fill draws the same picture up to the speed.
RgbaImage paintGaugeRing(int size, float fullScale) {
  RgbaImage img;
  img.width = img.height = size;
  img.pixels.assign(static_cast<size_t>(size * size * 4), 0);
  const float c = (size - 1) * 0.5f;
  const float edge = 1.5f / c;  // a pixel and a half of soft edge
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float d = std::hypot(x - c, y - c) / c;
      const float angle = std::atan2(static_cast<float>(x) - c, c - static_cast<float>(y));  // 0 at twelve o'clock
      const float u = std::fmod(angle / 6.2831853f + 1.0f, 1.0f) / fullScale;                // 0..1 along the dial
      const float along = (u - 1.0f) * fullScale * 6.2831853f * d;  // past the dial's end, in radii
      const float tick = std::abs(u * 8.0f - std::round(u * 8.0f)) * fullScale / 8.0f * 6.2831853f * d;
      const bool isTick = u <= 1.0f + edge && tick < 0.018f && d > 0.6f && d < 0.99f;
      const float inner = 0.72f, outer = 0.97f;
      float a = std::clamp(std::min(d - inner, outer - d) / edge + 0.5f, 0.0f, 1.0f);
      a *= std::clamp(0.5f - along / edge, 0.0f, 1.0f);
      if (isTick) a = 1.0f;
      if (a <= 0.0f) continue;
      uint8_t* p = &img.pixels[static_cast<size_t>((y * size + x) * 4)];
      const float t = std::min(u, 1.0f);
      p[0] = isTick ? 255 : static_cast<uint8_t>(255 * std::min(1.0f, t * 2.0f));
      p[1] = isTick ? 255 : static_cast<uint8_t>(255 * std::min(1.0f, 2.0f - t * 2.0f));
      p[2] = isTick ? 255 : 40;
      p[3] = static_cast<uint8_t>(255 * a);
    }
  }
  return img;
}

// The gauge, bottom right, with the digit odometer above it.
GameObject& buildGauge(Engine& e, GameObject& canvas, const DashboardSprites& sprites) {
  GameObject& cluster = uiObject(e, "sliderSpeed", canvas, {1.0f, 1.0f}, {-24.0f, -24.0f}, {300.0f, 270.0f});
  GameObject& counter = uiObject(e, "Distance", cluster, {1.0f, 0.0f}, {0.0f, 0.0f}, {6 * 42.0f + 50.0f, 70.0f});
  counter.addComponent<Image>().colour = {0.0f, 0.0f, 0.0f, 0.35f};
  DistancePanel& fit = counter.addComponent<DistancePanel>();
  fit.right = 50.0f;
  for (int type = 0; type < 5; ++type) {
    GameObject& d = uiObject(e, "Digit", counter, {0.0f, 0.5f}, {8.0f + 42.0f * type, 0.0f}, {40.0f, 64.0f});
    fit.digits.emplace_back(&d);
    // Blank until the distance is long enough to have this digit.
    d.addComponent<Image>().sprite = sprites.blank;
    MeterScript& meter = d.addComponent<MeterScript>();
    meter.type = type;
    meter.sprites = sprites.digits;
  }
  GameObject& units = uiObject(e, "DigitUnits", counter, {0.0f, 0.5f}, {8.0f + 42.0f * 5, 0.0f}, {40.0f, 64.0f});
  units.addComponent<Image>().sprite = sprites.digits[0];
  units.addComponent<MeterUnitsScript>().sprites = sprites.digits;
  fit.digits.emplace_back(&units);
  uiLabel(e, "Unit", counter, {1.0f, 0.5f}, {-4.0f, 8.0f}, {30.0f, 40.0f}, "ride_metre", 28.0f);

  GameObject& gauge = uiObject(e, "SpeedGauge", cluster, {1.0f, 1.0f}, {-50.0f, 0.0f}, {190.0f, 190.0f});
  Image& back = gauge.addComponent<Image>();
  back.sprite = sprites.gauge;
  back.colour = {1.0f, 1.0f, 1.0f, 0.3f};  // the dial to fill, its ticks readable
  GameObject& needle = uiObject(e, "SpeedFill", gauge, {0.5f, 0.5f}, {0.0f, 0.0f}, {190.0f, 190.0f});
  Image& fill = needle.addComponent<Image>();
  fill.sprite = back.sprite;
  fill.fillMethod = FillMethod::Radial360;
  fill.fillAmount = 0.0f;
  needle.addComponent<SpeedMeterScript>().imageSpeed = &fill;
  // The needle points where the fill ends.
  GameObject& pointer = uiObject(e, "SpeedNeedle", gauge, {0.5f, 0.5f}, {0.0f, 0.0f}, {190.0f, 190.0f});
  Image& hand = pointer.addComponent<Image>();
  hand.sprite = sprites.needles.empty() ? 0 : sprites.needles.front();
  hand.raycastTarget = false;
  pointer.addComponent<SpeedNeedle>().sprites = sprites.needles;
  return cluster;
}

// A power-up countdown under the lives: its name and the seconds left.
GameObject& buildCountdown(Engine& e, GameObject& canvas, const char* name, const char* textName, const char* labelKey,
                           float y, glm::vec4 colour, Text*& seconds) {
  Image& panel = uiPanel(e, name, canvas, {0.0f, 0.0f}, {24.0f, y}, {240.0f, 56.0f}, colour);
  uiLabel(e, std::string(name) + "Label", panel.gameObject(), {0.0f, 0.5f}, {14.0f, 0.0f}, {150.0f, 50.0f}, labelKey,
          26.0f, TextAlign::MiddleLeft);
  seconds = &uiText(e, textName, panel.gameObject(), {1.0f, 0.5f}, {-14.0f, 0.0f}, {70.0f, 50.0f}, "", 32.0f,
                    TextAlign::MiddleRight);
  panel.gameObject().setActive(false);
  return panel.gameObject();
}

}  // namespace

const DashboardSprites& dashboardSprites(Engine& e, DashboardSprites& cache) {
  if (cache.blank == 0) {
    SpriteAtlas& atlas = SpriteAtlas::of(e);
    cache.digits = makeDigitSprites(atlas);
    cache.blank = atlas.add(paintDigit(-1));
    cache.gauge = atlas.add(paintGaugeRing(160, SpeedMeterScript::kTopSpeedFill));
    for (PowerUpIcon icon : {PowerUpIcon::Shield, PowerUpIcon::Magnet, PowerUpIcon::Orb}) {
      cache.powerUps[static_cast<size_t>(icon)] = atlas.add(paintPowerUpIcon(icon));
    }
    constexpr int kNeedleSteps = 96;  // 3.75 degrees a step
    for (int i = 0; i < kNeedleSteps; ++i)
      cache.needles.push_back(atlas.add(paintNeedle(96, static_cast<float>(i) / kNeedleSteps)));
  }
  return cache;
}

RideHud buildRideHud(Engine& e, GameObject& canvas, const DashboardSprites& dashboard, const UiSprites& icons) {
  RideHud hud;
  Text& score = uiText(e, "textScore", canvas, {0.5f, 0.0f}, {0.0f, 18.0f}, {420.0f, 80.0f}, "0", 64.0f);
  score.shadowColour = {0.0f, 0.0f, 0.0f, 0.8f};
  hud.textScore = &score;
  // The ride's coins beside the distance, under it where the canvas is too
  // narrow for them to clear the sound and pause buttons (upright, and 4:3);
  // they go with it at game over.
  Image& coins =
      uiPanel(e, "RideCoins", score.gameObject(), {0.5f, 0.5f}, {300.0f, -2.0f}, {170.0f, 64.0f}, ui_colour::kPlain);
  constexpr float kCoinsBesideFrom = 1180.0f;  // half of it, plus 385 beside, plus the buttons' 196
  coins.gameObject().addComponent<NarrowPin>(kCoinsBesideFrom, glm::vec2(0.5f, 0.5f), glm::vec2(0.0f, 76.0f),
                                             glm::vec2(170.0f, 64.0f));
  uiPanel(e, "RideCoinsIcon", coins.gameObject(), {0.0f, 0.5f}, {10.0f, 0.0f}, {46.0f, 46.0f}, glm::vec4(1.0f)).sprite =
      icons.coin;
  uiText(e, "textRideCoins", coins.gameObject(), {1.0f, 0.5f}, {-14.0f, 0.0f}, {100.0f, 56.0f}, "0", 38.0f,
         TextAlign::MiddleRight)
      .gameObject()
      .addComponent<RideCoinsText>();
  hud.rideCoins = &coins.gameObject();

  Image& lives = uiPanel(e, "lifeObj", canvas, {0.0f, 0.0f}, {24.0f, 24.0f}, {150.0f, 64.0f}, ui_colour::kPlain);
  uiPanel(e, "LifeIcon", lives.gameObject(), {0.0f, 0.5f}, {10.0f, 0.0f}, {48.0f, 48.0f}, glm::vec4(1.0f)).sprite =
      icons.heart;
  hud.textLife = &uiText(e, "textLife", lives.gameObject(), {1.0f, 0.5f}, {-14.0f, 0.0f}, {80.0f, 56.0f}, "", 38.0f,
                         TextAlign::MiddleRight);
  hud.lifeObj = &lives.gameObject();
  hud.timeMagnet = &buildCountdown(e, canvas, "timeMagnet", "textTimeMagnet", "ride_magnet", 100.0f,
                                   {0.75f, 0.15f, 0.25f, 0.85f}, hud.textTimeMagnet);
  hud.timeBossBlue = &buildCountdown(e, canvas, "timeBossBlue", "textTimeBossBlue", "ride_smash", 164.0f,
                                     {0.12f, 0.3f, 0.85f, 0.85f}, hud.textTimeBossBlue);

  // Top right: pause, then sound. The arrows steer in a ride, so these
  // buttons take no keyboard focus; Escape pauses.
  hud.btPause = &uiButton(e, "pauseBt", canvas, {1.0f, 0.0f}, {-24.0f, 24.0f}, {80.0f, 80.0f}, ui_colour::kPlain, "",
                          0.0f, nullptr);
  uiPanel(e, "pauseBtIcon", hud.btPause->gameObject(), {0.5f, 0.5f}, {0.0f, 0.0f}, {64.0f, 64.0f}, glm::vec4(1.0f))
      .sprite = icons.pause;
  Image& soundBack =
      uiPanel(e, "SoundPanel", canvas, {1.0f, 0.0f}, {-116.0f, 24.0f}, {80.0f, 80.0f}, ui_colour::kPlain);
  hud.btSound = &uiButton(e, "btSound", soundBack.gameObject(), {0.5f, 0.5f}, {0.0f, 0.0f}, {68.0f, 68.0f},
                          glm::vec4(1.0f), "", 0.0f, nullptr);
  hud.btCamera = &uiButton(e, "switchCameraButton", canvas, {0.0f, 1.0f}, {24.0f, -24.0f}, {110.0f, 80.0f},
                           ui_colour::kPlain, "ride_view", 28.0f, nullptr);
  for (Button* b : {hud.btPause, hud.btSound, hud.btCamera}) b->focusable = false;

  hud.sliderSpeed = &buildGauge(e, canvas, dashboard);

  // High over the road, clear of the rider and its helmet.
  Image& denBao =
      uiPanel(e, "DenBao", canvas, {0.5f, 0.5f}, {0.0f, -200.0f}, {260.0f, 80.0f}, {0.9f, 0.2f, 0.15f, 0.85f});
  uiLabel(e, "DenBaoText", denBao.gameObject(), {0.5f, 0.5f}, {0.0f, 0.0f}, {260.0f, 80.0f}, "ride_ready", 44.0f);
  hud.denBao = &denBao.gameObject();
  return hud;
}

}  // namespace vt
