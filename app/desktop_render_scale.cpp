#include "app/desktop_render_scale.h"

#include <iomanip>
#include <sstream>
#include <string_view>

#include "app/command_line.h"
#include "platform/sdl/gl_renderer.h"
#include "platform/storage/preference_store.h"

namespace vt {

namespace {

constexpr std::string_view kRenderScalePercent = "RenderScalePercent";

}  // namespace

void chooseRenderScale(GlRenderer& renderer, const CommandLine& options, const PreferenceStore& prefs) {
  if (options.renderScale) {
    renderer.renderScale().fix(*options.renderScale);
  } else if (const int32_t percent = prefs.getInt(kRenderScalePercent); percent >= 50 && percent <= 100) {
    renderer.renderScale().fix(static_cast<float>(percent) / 100.0f);
  }
}

std::string renderScaleLine(const GlRenderer& renderer) {
  const RenderScale& scale = renderer.renderScale();
  std::ostringstream out;
  out << std::fixed << std::setprecision(3) << "render scale " << scale.value()
      << (scale.fixed()      ? " (fixed)"
          : scale.adaptive() ? " (automatic, software renderer)"
                             : "")
      << ", msaa " << renderer.samples();
  return out.str();
}

}  // namespace vt
