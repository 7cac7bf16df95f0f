#pragma once

namespace vt {

struct CommandLine;

// Plays in a window: SDL2 + OpenGL ES 3.0, SDL_mixer sound, mouse, touch,
// keyboard and gamepad. Returns the exit status (2 when no window can open).
int runDesktop(const CommandLine& options);

}  // namespace vt
