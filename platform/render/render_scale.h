#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace vt {

// True for the renderers that draw on the CPU (Mesa's llvmpipe and softpipe,
// SwiftShader), by their GL_RENDERER string.
bool isSoftwareRenderer(std::string_view glRenderer);

// The share of the window's width and height the scene is drawn at. A
// renderer that draws in software is bound by the pixels it fills, so when
// the last second's frames ran long the scene is drawn smaller and scaled up
// to the window, and drawn larger again once there is room to spare. It
// moves one step at a time: down as soon as a second ran long, up only when
// two seconds in a row would still fit at the larger size (so it settles
// instead of flickering between two sizes). Fixed by hand, it stays put.
// Until its frames first fit, it starts out faster: after every five frames
// that all ran long it goes as far down as the fastest of them says the
// pixels must shrink, so a large window does not spend its first seconds at
// sizes it cannot draw.
class RenderScale {
 public:
  static constexpr float kSmallest = 0.5f;
  static constexpr float kStep = 0.125f;
  static constexpr double kBudgetMs = 1000.0 / 60.0;  // a frame at 60 a second

  // Adapts when `adaptive`; a GPU-drawn window stays at 1.
  explicit RenderScale(bool adaptive = false) : adaptive_(adaptive) {}

  // Fixes the scale (snapped to a step in kSmallest..1), or hands it back
  // to the automatic choice with nullopt.
  void fix(std::optional<float> scale);

  float value() const { return scale_; }
  bool adaptive() const { return adaptive_ && !fixed_; }
  bool fixed() const { return fixed_; }

  // A frame took `ms` to draw and show; `seconds` is a steady clock.
  void frameDrawn(double ms, double seconds);

 private:
  void decide();
  void settle();

  bool adaptive_;
  bool fixed_ = false;
  float scale_ = 1.0f;
  double secondStart_ = -1.0;
  int roomySeconds_ = 0;        // seconds in a row that would fit one step larger
  bool settling_ = true;        // no few frames have fit the budget yet
  std::vector<double> second_;  // frame times of the second under way
};

// Who fixes the scale: a scale given by hand for the run, else a setting in
// percent of the window (50..100; anything else leaves it automatic), else
// the RenderScale itself. Called before every drawn frame, it touches the
// scale only when the choice changes, so an automatic scale keeps adapting.
class RenderScaleChoice {
 public:
  explicit RenderScaleChoice(std::optional<float> byHand = std::nullopt) : byHand_(byHand) {}
  void apply(RenderScale& scale, int32_t settingPercent);

 private:
  std::optional<float> byHand_;
  bool applied_ = false;
  int32_t setting_ = 0;  // the percentage last applied; 0 for automatic
};

}  // namespace vt
