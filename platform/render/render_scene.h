#pragma once

namespace vt {

class Engine;
class GameObject;
struct RenderList;

// Turns the drawing of an object and everything below it on or off: its
// meshes, point lights and spinners, while the objects themselves stay as
// they are (shown, found, colliding).
void setDrawn(GameObject& root, bool drawn);

// Fills `out` with what the scene shows this frame: the first active
// camera, the scene's environment, every shown mesh, point light and
// particle. The UI is added by the canvas walk. Objects far behind the camera
// or beyond its far plane are left out.
void collectScene(const Engine& engine, RenderList& out);

}  // namespace vt
