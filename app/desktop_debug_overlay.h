#pragma once

namespace vt {

class DesktopStats;
class Engine;
class GlRenderer;
struct RenderList;

// The F3 overlay: the loop's rates, the renderer's figures and the rider's
// fields over the game. With --debug it names the main menu's developer
// keys (F1, F2) there.
class DebugOverlay {
 public:
  explicit DebugOverlay(bool debugKeys = false) : debugKeys_(debugKeys) {}
  bool shown() const { return shown_; }
  void toggle() { shown_ = !shown_; }

  // Appends the overlay, when it shows, to the list's UI.
  void draw(RenderList& list, Engine& engine, const DesktopStats& stats, const GlRenderer& renderer) const;

 private:
  bool shown_ = false;
  bool debugKeys_ = false;
};

}  // namespace vt
