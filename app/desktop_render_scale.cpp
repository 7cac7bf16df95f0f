#include "app/desktop_render_scale.h"

#include <iomanip>
#include <sstream>

#include "app/command_line.h"
#include "core/player_settings.h"
#include "platform/sdl/gl_renderer.h"
#include "platform/storage/preference_store.h"

namespace vt {

namespace {

// A percentage of the window's width and height; anything else is automatic.
int32_t settingOf(const PreferenceStore& prefs) {
  const int32_t percent = prefs.getInt(player_settings::kRenderScale.key);
  return percent >= 50 && percent <= 100 ? percent : 0;
}

}  // namespace

RenderScaleChoice::RenderScaleChoice(const CommandLine& options) : byHand_(options.renderScale) {}

void RenderScaleChoice::apply(GlRenderer& renderer, const PreferenceStore& prefs) {
  if (byHand_) {
    if (!applied_) renderer.renderScale().fix(*byHand_);
    applied_ = true;
    return;
  }
  const int32_t setting = settingOf(prefs);
  if (applied_ && setting == setting_) return;
  applied_ = true;
  setting_ = setting;
  renderer.renderScale().fix(setting == 0 ? std::nullopt : std::optional<float>(static_cast<float>(setting) / 100.0f));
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
