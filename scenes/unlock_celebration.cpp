/*
 * Plays a short burst of coins around a word, worked out afresh each frame from one elapsed time.
 * The builder makes the images and the word and wires them into the component; play rewinds the
 * age and shows the layer, and Update poses everything and hides the layer at the end.
 */
#include "scenes/unlock_celebration.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/constants.hpp>

#include "platform/ui/ui.h"
#include "scenes/ui_builder.h"

namespace vt {

namespace {

constexpr int kCoins = 14;
constexpr float kReach = 340.0f;  // canvas units the coins fly out

}  // namespace

void UnlockCelebration::play() {
  age_ = 0.0f;
  gameObject().setActive(true);
  // Poses the burst at its start right away, so the layer does not show the faded end of the last
  // one.
  Update();
}

void UnlockCelebration::Update() {
  // The floor keeps a zero length from dividing by zero. With length 1.4 and age 0.7, t is 0.5,
  // out is 0.75 and fade is still 1.
  const float t = std::clamp(age_ / std::max(length, 0.01f), 0.0f, 1.0f);
  // Unscaled time keeps the burst moving while the game's time scale is zero.
  age_ += engine().time().unscaledDeltaTime;
  // Out fast, then slowing; fading over the second half.
  const float out = 1.0f - (1.0f - t) * (1.0f - t);
  const float fade = t < 0.5f ? 1.0f : 1.0f - (t - 0.5f) * 2.0f;
  for (size_t i = 0; i < coins.size(); ++i) {
    GameObject* coin = coins[i].get();
    if (!coin) continue;
    const float angle = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(coins.size());
    // Neighbouring coins reach 255, 297.5 and 340 units in turn, which breaks up the ring.
    const float reach = kReach * (0.75f + 0.25f * static_cast<float>(i % 3) / 2.0f);
    coin->getComponent<RectTransform>()->anchoredPosition =
        glm::vec2(std::cos(angle), std::sin(angle)) * (30.0f + reach * out);
    coin->getComponent<Image>()->colour.a = fade;
  }
  if (GameObject* w = word.get()) {
    CanvasGroup* group = w->getComponent<CanvasGroup>();
    // Full size is reached at t = 0.2.
    group->scale = glm::vec2(0.6f + 0.4f * std::min(1.0f, t * 5.0f));
    group->alpha = t < 0.7f ? 1.0f : (1.0f - t) / 0.3f;
  }
  if (t >= 1.0f) gameObject().setActive(false);
}

UnlockCelebration& buildUnlockCelebration(Engine& e, GameObject& parent, SpriteId coin, const std::string& wordKey) {
  GameObject& layer = uiLayer(e, "UnlockCelebration", parent, glm::vec4(0.0f));
  UnlockCelebration& c = layer.addComponent<UnlockCelebration>();
  for (int i = 0; i < kCoins; ++i) {
    Image& image = uiPanel(e, "CelebrationCoin", layer, {0.5f, 0.5f}, {0.0f, 0.0f}, {54.0f, 54.0f}, glm::vec4(1.0f));
    image.sprite = coin;
    image.raycastTarget = false;
    c.coins.emplace_back(&image.gameObject());
  }
  Text& word = uiLabel(e, "CelebrationWord", layer, {0.5f, 0.5f}, {0.0f, -40.0f}, {700.0f, 110.0f}, wordKey, 84.0f);
  word.colour = ui_colour::kGold;
  word.shadowColour = {0.0f, 0.0f, 0.0f, 0.85f};
  word.gameObject().addComponent<CanvasGroup>().blocksRaycasts = false;
  c.word = &word.gameObject();
  layer.addComponent<CanvasGroup>().blocksRaycasts = false;
  layer.setActive(false);
  return c;
}

}  // namespace vt
