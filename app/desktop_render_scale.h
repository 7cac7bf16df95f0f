#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace vt {

class GlRenderer;
class PreferenceStore;
struct CommandLine;

// By hand, --render-scale fixes the scene's share of the window for the
// run; otherwise the player's setting does (a percentage, 50..100), and
// without one the renderer picks it. The setting is followed while the game
// runs, so a change in the settings shows at the next drawn frame.
class RenderScaleChoice {
 public:
  explicit RenderScaleChoice(const CommandLine& options);
  // At start and before every drawn frame; a lookup when nothing changed.
  void apply(GlRenderer& renderer, const PreferenceStore& prefs);

 private:
  std::optional<float> byHand_;
  bool applied_ = false;
  int32_t setting_ = 0;  // the percentage last applied; 0 for automatic
};

// The scale, how it was chosen and the multisampling, in one line for the
// log, the debug overlay and the statistics.
std::string renderScaleLine(const GlRenderer& renderer);

}  // namespace vt
