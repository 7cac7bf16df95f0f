/*
 * Builds the debug overlay as text and appends it to the frame's UI list. While the overlay is
 * shown, each draw gathers the loop rates, the renderer's figures and the rider's fields into one
 * string stream, then measures that text to size a panel behind it. While it is hidden, no text is
 * built.
 */
#include "app/desktop_debug_overlay.h"

#include <algorithm>
#include <iomanip>
#include <sstream>

#include "app/desktop_render_scale.h"
#include "app/desktop_stats.h"
#include "platform/engine/engine.h"
#include "platform/engine/inspector.h"
#include "platform/render/render_list.h"
#include "platform/sdl/gl_renderer.h"
#include "ride/motobicle_script.h"
#include "screens/menu_begin_script.h"

namespace vt {

namespace {

// Lists a component's fields as "name: value" lines.
class OverlayInspector final : public Inspector {
 public:
  explicit OverlayInspector(std::ostringstream& out) : out_(out) {}
  void field(const char* n, int32_t v) override { out_ << n << ": " << v << "\n"; }
  // overlayText has already set std::fixed on this stream, so the precision counts decimals: 1.5
  // prints as 1.5000.
  void field(const char* n, float v) override { out_ << n << ": " << std::setprecision(4) << v << "\n"; }
  void field(const char* n, bool v) override { out_ << n << ": " << (v ? "true" : "false") << "\n"; }
  void field(const char* n, const std::string& v) override { out_ << n << ": " << v << "\n"; }
  void field(const char* n, const glm::vec3& v) override {
    out_ << n << ": " << std::setprecision(4) << v.x << ", " << v.y << ", " << v.z << "\n";
  }
  // References and lists are left out of the overlay by these empty overrides.
  void field(const char*, const ObjectRef&) override {}
  void field(const char*, const std::vector<ObjectRef>&) override {}
  void field(const char*, const std::vector<int32_t>&) override {}
  using Inspector::field;

 private:
  std::ostringstream& out_;
};

// The text on a dark translucent panel, so it reads over pale buildings and
// sky alike.
void addPanelledText(RenderList& list, const std::string& text) {
  constexpr float kSize = 16.0f, kLine = kSize * 1.2f, kPad = 8.0f;
  size_t lines = 0, widest = 0, from = 0;
  // Counts lines and the longest one in bytes. A final newline adds no empty line: "a\nbb\n" gives
  // 2 lines, widest 2.
  while (from < text.size()) {
    size_t to = text.find('\n', from);
    if (to == std::string::npos) to = text.size();
    widest = std::max(widest, to - from);
    ++lines;
    from = to + 1;
  }
  UiText t;
  t.rect = {12.0f + kPad, 110.0f + kPad, 900.0f, kLine * static_cast<float>(lines) + kSize};
  t.text = text;
  t.size = kSize;
  t.alignment = TextAlign::UpperLeft;
  UiImage panel;
  // The width is an estimate of 0.56 of the text size per byte, capped at the text's 900. A
  // longest line of 60 bytes gives 537.6 + 16 = 553.6.
  panel.rect = {12.0f, 110.0f, std::min(900.0f, 0.56f * kSize * static_cast<float>(widest)) + 2 * kPad,
                t.rect.h + 2 * kPad - kSize * 0.6f};
  panel.colour = {0.02f, 0.03f, 0.05f, 0.62f};
  // The panel goes in before the text so that it lies behind it.
  list.ui.push_back(panel);
  list.ui.push_back(std::move(t));
}

// The overlay's lines.
std::string overlayText(Engine& engine, const DesktopStats& stats, const GlRenderer& renderer, bool debugKeys) {
  const RenderStats& figures = renderer.stats();
  const LoopRates& rates = stats.rates();
  std::ostringstream out;
  out << std::fixed << std::setprecision(2) << "frame " << stats.lastLoopMilliseconds() << " ms   draw calls "
      << figures.drawCalls << "   triangles " << figures.triangles << "   render cpu " << figures.cpuMilliseconds
      << " ms\n"
      << std::setprecision(1) << "drawn " << rates.drawnPerSecond << "/s   game " << rates.gamePerSecond
      << "/s   game frames per drawn frame " << std::setprecision(2) << rates.gamePerDrawn << "\n";
  out << renderScaleLine(renderer) << "\n";
  // The hint needs the menu present as well as the flag, since the keys act only while a
  // MenuBeginScript is found.
  if (debugKeys && engine.findObjectOfType<MenuBeginScript>()) {
    out << "F1: add 10000000 coins   F2: delete every stored setting (asks first)\n";
  }
  // Outside a ride there may be no such object or component; the rider's lines are then left out.
  if (GameObject* moto = engine.find("Moto")) {
    if (auto* rider = moto->getComponent<MotobicleScript>()) {
      OverlayInspector in(out);
      rider->inspect(in);
    }
  }
  return out.str();
}

}  // namespace

void DebugOverlay::draw(RenderList& list, Engine& engine, const DesktopStats& stats, const GlRenderer& renderer) const {
  if (shown_) addPanelledText(list, overlayText(engine, stats, renderer, debugKeys_));
}

}  // namespace vt
