/*
 * Carries the chosen render scale from the command line or the stored setting to the renderer, and
 * words the result for people to read.
 */
#include "app/desktop_render_scale.h"

#include <iomanip>
#include <sstream>

#include "app/command_line.h"
#include "core/player_settings.h"
#include "platform/sdl/gl_renderer.h"
#include "platform/storage/preference_store.h"

namespace vt {

RenderScaleChoice renderScaleChoice(const CommandLine& options) { return RenderScaleChoice(options.renderScale); }

void applyRenderScale(RenderScaleChoice& choice, GlRenderer& renderer, const PreferenceStore& prefs) {
  // Reads the setting afresh at each call, which the loop makes once per batch, before its frames
  // run.
  choice.apply(renderer.renderScale(), prefs.getInt(player_settings::kRenderScale.key));
}

std::string renderScaleLine(const GlRenderer& renderer) {
  const RenderScale& scale = renderer.renderScale();
  std::ostringstream out;
  // Three decimals, so a half scale reads "render scale 0.500"; a fixed scale is named as such
  // before an automatic one is considered.
  out << std::fixed << std::setprecision(3) << "render scale " << scale.value()
      << (scale.fixed()      ? " (fixed)"
          : scale.adaptive() ? " (automatic, software renderer)"
                             : "")
      << ", msaa " << renderer.samples();
  return out.str();
}

}  // namespace vt
