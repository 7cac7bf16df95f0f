/*
 * Turns changes in the rider's state and in two preferences into short-lived pieces of the screen.
 * Start builds the pieces hidden and notes the current values; Update then compares fresh values
 * with the noted ones, starts an effect where they differ and notes the new ones. Floating texts,
 * the flash and the notice run on an age that counts up from 0 to a fixed life and goes back to
 * -1, which means idle. The power-up bars instead drain from the length set at pickup.
 */
#include "ride/ride_feedback.h"

#include <algorithm>
#include <string>

#include "core/constant.h"
#include "platform/services/language_manager.h"
#include "platform/storage/preference_store.h"
#include "platform/ui/ui.h"
#include "ride/motobicle_script.h"
#include "ride/rider_ref.h"

namespace vt {

namespace {

constexpr float kFloatSeconds = 0.9f;
constexpr float kFloatRise = 70.0f;  // canvas units over its life
constexpr float kNoticeSeconds = 1.6f;
constexpr float kFlashSeconds = 0.7f;
constexpr float kRowTop = 104.0f;  // under the distance
constexpr float kSlotWidth = 210.0f, kSlotGap = 12.0f;
const glm::vec4 kGained{0.35f, 1.0f, 0.45f, 1.0f};
const glm::vec4 kLost{1.0f, 0.3f, 0.25f, 1.0f};

GameObject& piece(Engine& e, const char* name, GameObject& parent, glm::vec2 anchor, glm::vec2 at, glm::vec2 size) {
  GameObject& o = e.createObject(name, &parent);
  o.addComponent<RectTransform>().pin(anchor, at, size);
  return o;
}

// Fully there for most of its life, fading over the last part.
float fadeOut(float age, float life, float fade) { return std::clamp((life - age) / fade, 0.0f, 1.0f); }

}  // namespace

void RideFeedback::Start() {
  rider_ = findRider(engine());
  // Without a canvas no pieces are built and their references stay empty, which the methods that
  // use them check first; the flash of the lives still works.
  if (GameObject* canvas = engine().find("Canvas")) buildPieces(*canvas);
  if (const MotobicleScript* r = rider_.get()) {
    // Noting the values here keeps the first Update from taking the starting lives and coins for a
    // change.
    lastLives_ = r->numberLife;
    lastCoin_ = r->collectedCoin();
  }
  if (const GameObject* o = lives.get()) {
    // Taken before any flash has touched the text, since this is the colour each flash blends from
    // and ends on.
    if (const Text* t = o->getComponent<Text>()) livesColour_ = t->colour;
  }
  lastSound_ = PreferenceStore::of(engine()).getInt(Constant::Key_Sound);
  lastView_ = PreferenceStore::of(engine()).getInt(Constant::keyTypePosition);
}

void RideFeedback::buildPieces(GameObject& canvas) {
  Engine& e = engine();
  // Near the middle, above the rider, where the chase camera keeps it.
  for (size_t i = 0; i < floaters_.size(); ++i) {
    GameObject& o = piece(e, "FloatingText", canvas, {0.5f, 0.5f}, {0.0f, 0.0f}, {240.0f, 80.0f});
    Text& t = o.addComponent<Text>();
    t.fontSize = 54.0f;
    t.shadowColour = {0.0f, 0.0f, 0.0f, 0.7f};
    o.setActive(false);
    // An age below 0 marks the floater as free for floatText.
    floaters_[i] = {&o, &t, -1.0f};
  }
  // Each power-up's icon and time bar, in a row under the distance.
  const glm::vec4 barColours[] = {{0.95f, 0.76f, 0.1f, 1.0f}, {0.9f, 0.2f, 0.2f, 1.0f}, {0.25f, 0.55f, 1.0f, 1.0f}};
  // The index ties everything together: icons, barColours and the watchPowerUp calls in Update
  // must keep the same order of bonus, magnet, orb.
  for (size_t i = 0; i < powerUps_.size(); ++i) {
    GameObject& slot = piece(e, "PowerUp", canvas, {0.5f, 0.0f}, {0.0f, kRowTop}, {kSlotWidth, 54.0f});
    Image& back = slot.addComponent<Image>();
    back.colour = {0.05f, 0.06f, 0.09f, 0.55f};
    back.raycastTarget = false;
    Image& icon = piece(e, "PowerUpIcon", slot, {0.0f, 0.5f}, {5.0f, 0.0f}, {46.0f, 46.0f}).addComponent<Image>();
    icon.sprite = icons[i];
    icon.raycastTarget = false;
    Image& track = piece(e, "PowerUpTrack", slot, {0.0f, 0.5f}, {60.0f, 0.0f}, {140.0f, 14.0f}).addComponent<Image>();
    track.colour = {1.0f, 1.0f, 1.0f, 0.18f};
    track.raycastTarget = false;
    // Same place and size as the track, so the part the fill leaves out shows the track behind it.
    Image& bar = piece(e, "PowerUpBar", slot, {0.0f, 0.5f}, {60.0f, 0.0f}, {140.0f, 14.0f}).addComponent<Image>();
    bar.colour = barColours[i];
    bar.fillMethod = FillMethod::Horizontal;
    bar.raycastTarget = false;
    slot.setActive(false);
    powerUps_[i] = {&slot, &bar, 0.0f, 0.0f};
  }
  // Low in the middle, clear of the rider and the gauge.
  GameObject& n = piece(e, "Notice", canvas, {0.5f, 1.0f}, {0.0f, -150.0f}, {420.0f, 56.0f});
  Image& panel = n.addComponent<Image>();
  panel.colour = {0.05f, 0.06f, 0.09f, 0.6f};
  panel.raycastTarget = false;
  Text& text = piece(e, "NoticeText", n, {0.5f, 0.5f}, {0.0f, 0.0f}, {420.0f, 56.0f}).addComponent<Text>();
  text.fontSize = 30.0f;
  n.setActive(false);
  notice_ = &n;
  noticeText_ = &text;
}

void RideFeedback::floatText(const char* text, glm::vec4 colour) {
  // The oldest gives way when all are showing.
  Floater* f = &floaters_[0];
  // Takes the first free floater, or else the one with the greatest age: with ages 0.2, 0.7 and
  // 0.5 the second is restarted.
  for (Floater& c : floaters_) {
    if (c.age < 0.0f) {
      f = &c;
      break;
    }
    if (c.age > f->age) f = &c;
  }
  if (!f->object || !f->text) return;
  f->age = 0.0f;
  f->text->text = text;
  f->text->colour = colour;
  f->object->setActive(true);
}

void RideFeedback::notice(std::string text) {
  if (!notice_ || !noticeText_) return;
  noticeText_->text = std::move(text);
  // A notice given while another shows replaces its text and starts the time afresh.
  noticeAge_ = 0.0f;
  notice_->setActive(true);
}

void RideFeedback::watchPowerUp(PowerUp& p, bool on, bool pickedUp, float length, float dt) {
  GameObject* slot = p.slot.get();
  if (!slot) return;
  if (pickedUp) {
    // The floor of 1 second keeps the division for the bar away from zero. A pickup during a run
    // refills the bar.
    p.length = std::max(length, 1.0f);
    p.left = p.length;
  }
  // Comes before the early return so that a power-up that has ended also hides its slot.
  if (on != slot->activeSelf()) slot->setActive(on);
  if (!on) return;
  // The bar runs on its own clock of frame times: after a pickup of 10 seconds and a frame of 0.5,
  // left is 9.5 and the bar is 0.95 full.
  p.left = std::max(0.0f, p.left - dt);
  if (Image* bar = p.bar.get()) bar->fillAmount = p.left / p.length;
}

void RideFeedback::Update() {
  const float dt = engine().time().deltaTime;
  if (const MotobicleScript* r = rider_.get()) {
    // A gain shows text and a green flash, a loss a red flash alone. A new change during a flash
    // restarts it in the new colour.
    if (r->numberLife > lastLives_) {
      floatText("+1", {1.0f, 0.42f, 0.58f, 1.0f});
      flashColour_ = kGained;
      flashAge_ = 0.0f;
    } else if (r->numberLife < lastLives_) {
      flashColour_ = kLost;
      flashAge_ = 0.0f;
    }
    lastLives_ = r->numberLife;
    // Compares with the count at the last update, so a rise of less than 10 between two updates
    // shows no text.
    if (r->collectedCoin() - lastCoin_ >= 10) floatText("+10", {1.0f, 0.84f, 0.2f, 1.0f});
    lastCoin_ = r->collectedCoin();

    // A pickup is where a countdown jumps back up to its length.
    const int32_t bonusTicks = r->bonusTicksLeft();
    watchPowerUp(powerUps_[0], r->isBonus, r->isBonus && bonusTicks > lastBonusTicks_,
                 static_cast<float>(r->timeBonusMax + 1), dt);  // ends at the tick after the last
    watchPowerUp(powerUps_[1], r->isMagnet, r->isMagnet && r->timeMagnetNow > lastMagnet_,
                 static_cast<float>(r->timeMagnetMax), dt);
    watchPowerUp(powerUps_[2], r->isBossBlue, r->isBossBlue && r->timeBossBlueNow > lastBossBlue_,
                 static_cast<float>(r->timeBossBlueMax), dt);
    // The ones that run sit side by side, centred, in the order of the items.
    int running = 0;
    for (const PowerUp& p : powerUps_) running += p.slot && p.slot->activeSelf();
    // Offsets are from the canvas's middle: one slot sits at 0, two at -111 and 111, three at
    // -222, 0 and 222.
    float x = -0.5f * (kSlotWidth + kSlotGap) * static_cast<float>(running - 1);
    for (PowerUp& p : powerUps_) {
      GameObject* slot = p.slot.get();
      if (!slot || !slot->activeSelf()) continue;
      if (auto* rect = slot->getComponent<RectTransform>()) rect->anchoredPosition.x = x;
      x += kSlotWidth + kSlotGap;
    }
    lastBonusTicks_ = bonusTicks;
    // Noted as 0 while the magnet is off, so that the next pickup counts as a jump whatever time
    // was left in the rider's counter. The orb's line does the same.
    lastMagnet_ = r->isMagnet ? r->timeMagnetNow : 0;
    lastBossBlue_ = r->isBossBlue ? r->timeBossBlueNow : 0;
  }

  for (Floater& f : floaters_) {
    if (f.age < 0.0f) continue;
    f.age += dt;
    GameObject* o = f.object.get();
    if (!o) continue;
    // Ends the text before it is moved or faded again, and frees the floater for the next one.
    if (f.age >= kFloatSeconds) {
      f.age = -1.0f;
      o->setActive(false);
      continue;
    }
    if (auto* rect = o->getComponent<RectTransform>())
      rect->anchoredPosition.y = -40.0f - kFloatRise * f.age / kFloatSeconds;
    // Full until 0.5 seconds, then fading: at 0.7 the alpha is (0.9 - 0.7) / 0.4 = 0.5.
    if (Text* t = f.text.get()) t->colour.a = fadeOut(f.age, kFloatSeconds, 0.4f);
  }

  if (GameObject* o = lives.get(); o && flashAge_ >= 0.0f) {
    flashAge_ += dt;
    if (Text* t = o->getComponent<Text>()) {
      // The cosine starts at the full flash colour and makes about two pulses in 0.7 seconds. Past
      // the end k is 0, so the last step puts livesColour_ back exactly before the age goes idle.
      const float k = flashAge_ < kFlashSeconds ? 0.5f + 0.5f * std::cos(flashAge_ * 18.0f) : 0.0f;
      t->colour = glm::mix(livesColour_, flashColour_, k * fadeOut(flashAge_, kFlashSeconds, 0.3f));
    }
    if (flashAge_ >= kFlashSeconds) flashAge_ = -1.0f;
  }

  // The switches say what they did; read as the preferences the menus use.
  // They are looked at when this frame wrote a preference, and now and then
  // for a write made after this step, not in every frame.
  const PreferenceStore& prefs = PreferenceStore::of(engine());
  // A write that dirty() does not show here is still noticed within 16 frames.
  if (prefs.dirty() || engine().time().frameCount % 16 == 0) {
    const int32_t sound = prefs.getInt(Constant::Key_Sound);
    if (sound != lastSound_) notice(translate(engine(), sound == 1 ? "ride_sound_on" : "ride_sound_off"));
    // Noted on each look, so one switch gives one notice.
    lastSound_ = sound;
    const int32_t view = prefs.getInt(Constant::keyTypePosition);
    // The stored view counts from 0 and the shown one from 1.
    if (view != lastView_) notice(formatText(translate(engine(), "ride_view_number"), {std::to_string(view + 1)}));
    lastView_ = view;
  }
  if (noticeAge_ >= 0.0f) {
    // Real time: a notice given in a pause still goes.
    noticeAge_ += engine().time().unscaledDeltaTime;
    if (Text* t = noticeText_.get()) t->colour.a = fadeOut(noticeAge_, kNoticeSeconds, 0.4f);
    if (noticeAge_ >= kNoticeSeconds) {
      noticeAge_ = -1.0f;
      if (GameObject* n = notice_.get()) n->setActive(false);
    }
  }
}

}  // namespace vt
