#pragma once

#include <memory>
#include <optional>

#include "platform/desktop/pictures_folder.h"
#include "platform/headless/headless_services.h"

namespace vt {

class DesktopShare;
class Engine;
class InputRecorder;
class RecordingDeviceFacts;
class GlRenderer;
class SdlAudio;
class SdlWindow;
struct CommandLine;
struct Content;

// The game's window at the size the command line asks; null, with a line on
// standard error saying why, when none can open (no display).
std::unique_ptr<SdlWindow> openGameWindow(const CommandLine& options);

// Hands the engine the window's sound and its pictures (the garage's road
// previews, drawn apart from the window's frame, so at any moment), and logs
// what the window, the renderer and the sound are.
void connectWindowBackends(Engine& engine, const SdlWindow& window, GlRenderer& renderer,
                           const std::shared_ptr<SdlAudio>& mixer, const CommandLine& options);

// Where a player's shares go: the pictures folder's "Vroomtrail". It may run
// a desktop tool: call it on a worker, never the frame loop.
PicturesFolder sharePicturesFolder();

// The outside world (network, device facts, ads, analytics, sharing) the
// game meets in a window.
struct WindowWorld {
  std::optional<HeadlessServices> replay;  // a scripted run's or a replay's: they meet the headless forms
  std::shared_ptr<DesktopShare> share;     // a player's own; null in a replay
  // A player's own, when recorded: the machine's facts as the recording keeps them.
  std::shared_ptr<RecordingDeviceFacts> recordedDevice;
};

// Sets up the game with the world it meets: a player's desktop services
// before the game's set-up, or a script's or a replay's headless ones after
// it, as a headless run installs them. With `recorder`, a player's run keeps
// the answers the desktop gives (the online check, the date, the ads'
// closing) as lines of its recording.
WindowWorld setUpWindowGame(Engine& engine, const std::shared_ptr<const Content>& content, const CommandLine& options,
                            GlRenderer& renderer, bool replaying, InputRecorder* recorder);

}  // namespace vt
