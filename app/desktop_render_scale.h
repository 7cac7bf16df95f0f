#pragma once

#include <string>

namespace vt {

class GlRenderer;
class PreferenceStore;
struct CommandLine;

// By hand, --render-scale or the preference (a percentage, 50..100) fix the
// scene's share of the window; otherwise the renderer picks it.
void chooseRenderScale(GlRenderer& renderer, const CommandLine& options, const PreferenceStore& prefs);

// The scale, how it was chosen and the multisampling, in one line for the
// log, the debug overlay and the statistics.
std::string renderScaleLine(const GlRenderer& renderer);

}  // namespace vt
