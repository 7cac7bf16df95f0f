/*
 * Opens the game's window and joins the engine to what surrounds it: sound, pictures, the device
 * and the share. A player's run and a scripted or replayed one part in setUpWindowGame, which
 * installs desktop services before the game's set-up or headless ones after it. The callbacks
 * given to the service hub and the share hold the engine or the renderer by reference, so both
 * must outlive any call made through them.
 */
#include "app/desktop_setup.h"

#include <exception>
#include <iostream>
#include <string_view>

#include "app/command_line.h"
#include "app/desktop_render_scale.h"
#include "app/game_setup.h"
#include "app/headless_main.h"
#include "app/session_recording.h"
#include "platform/audio/audio_output.h"
#include "platform/desktop/desktop_services.h"
#include "platform/desktop/desktop_share.h"
#include "platform/desktop/pictures_folder.h"
#include "platform/engine/debug_log.h"
#include "platform/engine/engine.h"
#include "platform/headless/input_recorder.h"
#include "platform/replay/recording_services.h"
#include "platform/sdl/gl_renderer.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_audio_output.h"
#include "platform/sdl/sdl_window.h"
#include "platform/services/language_manager.h"
#include "platform/services/services.h"
#include "platform/services/simulated_ad_networks.h"
#include "platform/storage/preference_store.h"
#include "services/device_language.h"

namespace vt {

std::unique_ptr<SdlWindow> openGameWindow(const CommandLine& options) {
  try {
    WindowConfig config;
    config.width = options.windowWidth;
    config.height = options.windowHeight;
    return std::make_unique<SdlWindow>(config);
  } catch (const std::exception& e) {
    std::cerr << "vroomtrail: cannot open a window: " << escapeControls(e.what())
              << "\n(no display? try: vroomtrail --headless --scene GamePlayOto --autopilot --stats)\n";
    return nullptr;
  }
}

void connectWindowBackends(Engine& engine, const SdlWindow& window, GlRenderer& renderer,
                           const std::shared_ptr<SdlAudio>& mixer, const CommandLine& options) {
  RenderScaleChoice choice = renderScaleChoice(options);
  // Applied before the scale is logged below, so that line reports the scale in force.
  applyRenderScale(choice, renderer, PreferenceStore::of(engine));
  engine.log().write(window.describeContext());
  engine.log().write(renderScaleLine(renderer));
  engine.log().write("renderer: " + renderer.gpuName() +
                     (renderer.fontPath().empty() ? ", no font found" : ", font " + renderer.fontPath()));
  // Said once: a machine without a sound device plays silent.
  engine.log().write("sound: " + mixer->status());
  AudioOutput::install(engine, std::make_shared<SdlAudioOutput>(mixer));
  ServiceHub::of(engine).renderPicture = [&renderer](const RenderList& picture, glm::ivec2 size) {
    return renderer.renderPicture(picture, size);
  };
}

PicturesFolder sharePicturesFolder() {
  PicturesFolder found = userPicturesFolder();
  // An empty path means no folder was found. It stays empty, as appending would turn it into the
  // relative path "Vroomtrail" and hide the failure from callers that test for it.
  if (!found.path.empty()) found.path /= "Vroomtrail";
  return found;
}

WindowWorld setUpWindowGame(Engine& engine, const std::shared_ptr<const Content>& content, const CommandLine& options,
                            GlRenderer& renderer, bool replaying, InputRecorder* recorder) {
  WindowWorld world;
  // A replay counts as scripted even with no script on the command line. In either case the
  // recorder goes unused here and world.share stays null.
  const bool scripted = !options.script.empty() || replaying;
  if (!scripted) {
    installDesktopServices(engine, {content->settings.storeWebAddress, options.language,
                                    content->settings.connectivityUrl, content->settings.ads});
    // Runs after the desktop services are in place and before the share is built, which is given
    // the hub's device as it stands by then.
    if (recorder) world.recordedDevice = recordPlayersWorld(engine, *recorder);
    // Called after the end of a frame, when the back buffer still holds it.
    // The pictures folder is looked up at the first share, on the share's
    // worker: the desktop's tool runs the user's settings as shell and may
    // take its whole time limit.
    world.share = std::make_shared<DesktopShare>(
        sharePicturesFolder, [&renderer] { return renderer.readFrame(); }, ServiceHub::of(engine).device, engine.log(),
        [&engine](std::function<void()> work) { engine.postToFrameLoop(std::move(work)); },
        [&engine](std::string_view key) { return translate(engine, key); });
    ServiceHub::of(engine).share = world.share;
  }
  setUpGame(engine, content);
  if (!options.language.empty()) languageGivenForRun(engine);
  if (scripted) {
    // The handles are kept in world.replay, so the caller can still reach the headless services
    // after the run's settings are put on them.
    world.replay = installHeadlessServices(engine);
    applyRunSettings(options, *content, *world.replay);
  }
  return world;
}

}  // namespace vt
