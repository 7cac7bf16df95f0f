#pragma once

#include <string>

#include "platform/render/render_scale.h"

namespace vt {

class GlRenderer;
class PreferenceStore;
struct CommandLine;

// The run's choice of the scene's share of the window: --render-scale by
// hand, else the player's setting (followed while the game runs, so a change
// in the settings shows at the next drawn frame), else automatic.
RenderScaleChoice renderScaleChoice(const CommandLine& options);
void applyRenderScale(RenderScaleChoice& choice, GlRenderer& renderer, const PreferenceStore& prefs);

// The scale, how it was chosen and the multisampling, in one line for the
// log, the debug overlay and the statistics.
std::string renderScaleLine(const GlRenderer& renderer);

}  // namespace vt
