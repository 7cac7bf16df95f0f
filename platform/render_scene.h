#pragma once

namespace vt {

class Engine;
struct RenderList;

// Fills `out` with what the scene shows this frame: the first active
// camera, the scene's environment, every shown mesh, point light and
// particle. The UI is added by the canvas walk. Objects far behind the camera
// or beyond its far plane are left out.
void collectScene(const Engine& engine, RenderList& out);

}  // namespace vt
