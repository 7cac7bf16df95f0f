#include "platform/render/render_scale.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string>

namespace vt {

namespace {

// Frames a second must hold before it says anything.
constexpr size_t kFewestFrames = 5;
// A step up is taken when the larger size, at the cost the pixels add, would
// still leave this share of the budget free.
constexpr double kRoomToGrow = 0.85;
constexpr int kRoomySecondsToGrow = 2;

double median(std::vector<double>& frames) {
  auto middle = frames.begin() + static_cast<std::ptrdiff_t>(frames.size() / 2);
  std::nth_element(frames.begin(), middle, frames.end());
  return *middle;
}

float snapped(float scale) {
  const float steps = std::round((std::clamp(scale, RenderScale::kSmallest, 1.0f) - 1.0f) / RenderScale::kStep);
  return std::max(RenderScale::kSmallest, 1.0f + steps * RenderScale::kStep);
}

}  // namespace

bool isSoftwareRenderer(std::string_view glRenderer) {
  std::string lower(glRenderer);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  constexpr std::array<std::string_view, 5> kSoftware = {"llvmpipe", "softpipe", "swiftshader", "software rasterizer",
                                                         "swrast"};
  return std::any_of(kSoftware.begin(), kSoftware.end(),
                     [&](std::string_view s) { return lower.find(s) != std::string::npos; });
}

void RenderScale::fix(std::optional<float> scale) {
  fixed_ = scale.has_value();
  scale_ = fixed_ ? snapped(*scale) : 1.0f;
  second_.clear();
  secondStart_ = -1.0;
  roomySeconds_ = 0;
  settling_ = true;
}

void RenderScale::frameDrawn(double ms, double seconds) {
  if (!adaptive()) return;
  if (secondStart_ < 0.0) secondStart_ = seconds;
  // A frame of the next second closes the one before.
  if (seconds - secondStart_ >= 1.0) {
    if (second_.size() >= kFewestFrames) decide();
    second_.clear();
    secondStart_ = seconds;
  }
  second_.push_back(ms);
  if (settling_ && second_.size() >= kFewestFrames) settle();
}

void RenderScale::settle() {
  // The fastest of the few: a window's first frames also make their first
  // texts, which says nothing of the size, and a size too large for the
  // window is too large for its every frame.
  const double ms = *std::min_element(second_.begin(), second_.end());
  if (ms <= kBudgetMs || scale_ <= kSmallest) {
    settling_ = false;
    return;
  }
  // The pixels filled grow with the square of the scale: the step nearest the
  // size that would just fit, and at least one step down. Costs that do not
  // shrink with the scene (the UI, the swap) make it fall short rather than
  // overshoot, and the next few frames take it on from there.
  const float aim = scale_ * static_cast<float>(std::sqrt(kBudgetMs / ms));
  scale_ = std::max(kSmallest, std::min(scale_ - kStep, snapped(aim)));
  second_.clear();
  secondStart_ = -1.0;
}

void RenderScale::decide() {
  const double ms = median(second_);
  if (ms > kBudgetMs) {
    scale_ = std::max(kSmallest, scale_ - kStep);
    roomySeconds_ = 0;
    return;
  }
  if (scale_ >= 1.0f) return;
  // The pixels filled grow with the square of the scale.
  const double larger = std::min(1.0f, scale_ + kStep);
  const double grown = ms * (larger * larger) / (static_cast<double>(scale_) * scale_);
  roomySeconds_ = grown <= kRoomToGrow * kBudgetMs ? roomySeconds_ + 1 : 0;
  if (roomySeconds_ >= kRoomySecondsToGrow) {
    scale_ = static_cast<float>(larger);
    roomySeconds_ = 0;
  }
}

void RenderScaleChoice::apply(RenderScale& scale, int32_t settingPercent) {
  if (byHand_) {
    if (!applied_) scale.fix(*byHand_);
    applied_ = true;
    return;
  }
  const int32_t setting = settingPercent >= 50 && settingPercent <= 100 ? settingPercent : 0;
  if (applied_ && setting == setting_) return;
  applied_ = true;
  setting_ = setting;
  scale.fix(setting == 0 ? std::nullopt : std::optional<float>(static_cast<float>(setting) / 100.0f));
}

}  // namespace vt
