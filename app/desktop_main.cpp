#include "app/desktop_main.h"
#include "app/window_module.h"

#include <chrono>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "app/autopilot.h"
#include "app/command_line.h"
#include "app/desktop_debug_overlay.h"
#include "app/desktop_drawer.h"
#include "app/desktop_input_router.h"
#include "app/desktop_options.h"
#include "app/desktop_pacing.h"
#include "app/desktop_recording.h"
#include "app/desktop_render_scale.h"
#include "app/desktop_replay.h"
#include "app/desktop_replay_controls.h"
#include "app/desktop_setup.h"
#include "app/desktop_stats.h"
#include "app/game_setup.h"
#include "platform/audio/audio_output.h"
#include "platform/desktop/font_locator.h"
#include "platform/desktop/quiet_sound_library.h"
#include "platform/engine/debug_log.h"
#include "platform/engine/engine.h"
#include "platform/headless/script_player.h"
#include "platform/render/sprite_atlas.h"
#include "platform/sdl/ad_overlay.h"
#include "platform/sdl/desktop_controls.h"
#include "platform/sdl/gl_renderer.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_audio_output.h"
#include "platform/sdl/sdl_window.h"
#include "platform/storage/preference_store.h"
#include "platform/ui/ui_focus.h"

namespace vt {

int runDesktop(const CommandLine& given) {
  // A replay plays its recorded run's options from its own scratch folder.
  std::optional<DesktopReplay> replay;
  if (!given.replay.empty()) {
    replay = DesktopReplay::open(given);
    if (!replay) return 2;
  }
  const CommandLine& options = replay ? replay->options() : given;
  // The watcher's controls: a replay's always, a script's when asked.
  const DesktopOptions desktop = desktopOptionsFrom(given);
  const std::shared_ptr<const Content> content = loadGameContent(options);
  if (!content) return 2;
  const std::filesystem::path dataDir = replay                    ? replay->dataFolder()
                                        : options.dataDir.empty() ? defaultDataFolderFromEnvironment()
                                                                  : options.dataDir;
  if (replay && !replay->prepareDataFolder()) return 2;
  // Held until the game has written its last.
  const std::optional<DataFolderLock> lock = prepareDataFolder(dataDir);
  if (!lock) return 2;
  const std::unique_ptr<SdlWindow> window = openGameWindow(options);
  if (!window) return 2;
  // Every run but a replay is recorded from launch, before the game reads its folder.
  std::optional<DesktopRecording> recording;
  if (!replay) {
    recording = DesktopRecording::begin(options, dataDir, window->drawableSize());
    if (!recording) return 2;
  }
  GlRenderer renderer(locateFonts());
  quietSoundLibraryErrors();
  const auto mixer = std::make_shared<SdlAudio>();

  Engine engine(EngineConfig{dataDir, options.seed});
  // Read as the game starts, so that a complaint about the file heads the log.
  openGamePreferences(engine);
  engine.log().setSink([](std::string_view line) { std::cerr << line << "\n"; });
  connectWindowBackends(engine, *window, renderer, mixer, options);
  WindowWorld world = setUpWindowGame(engine, content, options, renderer, replay.has_value(),
                                      recording ? &recording->recorder() : nullptr);
  AdOverlay adOverlay(engine);
  // A script drives the window as it drives a headless run.
  ScriptPlayer player(engine, world.replay ? &*world.replay : nullptr);
  try {
    if (replay) {
      replay->connect(engine, *world.replay, player);
    } else if (!options.script.empty()) {
      player.load(parseScript(options.script));
    }
  } catch (const ScriptError& e) {
    std::cerr << escapeControls(e.what()) << "\n";
    return 2;
  }
  connectButtonKeys(engine, player);
  Autopilot autopilot;
  DebugOverlay overlay(options.debug);
  DesktopStats stats(options.stats);
  std::optional<ReplayControls> controls;
  if (desktop.replayControls) controls.emplace(desktop.replaySpeed);
  ReplayControls* watcher = controls ? &*controls : nullptr;
  DesktopInputRouter input(*window, adOverlay, overlay, player, options.autopilot, options.debug, watcher);
  DesktopDrawer drawer(*window, renderer, adOverlay, overlay, stats, world.share.get(), watcher);
  if (recording) recording->connect(engine, world, player, autopilot, drawer);
  engine.sampleInput = [&input](Engine& e) { input.sample(e); };
  engine.draw = [&drawer](Engine& e) { drawer.draw(e); };
  if (!loadFirstScene(engine, content, options, kWindowFirstScene)) return 2;

  // As many game frames as real time asks, of the headless runner's fixed
  // length, then the last of them on the screen.
  RenderScaleChoice renderScale = renderScaleChoice(options);
  DesktopPacing pacing(options.framesGiven ? std::optional<long>(options.frames) : std::nullopt);
  long frame = 0;
  bool done = false;
  try {
    // A replay of a ride: the session before it, undrawn, as fast as it goes.
    if (replay) {
      frame = replay->fastForward(engine, player, drawer, [&input] { return input.quitAsked(); });
      pacing = DesktopPacing(options.framesGiven ? std::optional<long>(options.frames) : std::nullopt);
    }
    while (!done && !input.quitAsked()) {
      if (controls) {
        pacing.setPaused(controls->paused());
        pacing.setSpeed(controls->speed());
      }
      const std::optional<DesktopPacing::Batch> batch = pacing.next(frame);
      if (!batch) {
        // A paused replay still hears its controls and shows what they change.
        if (controls && controls->paused()) {
          input.poll(engine);
          drawer.drawNextFrame(true);
          drawer.draw(engine);
          window->swap();
          renderer.presented();
        }
        continue;
      }
      applyRenderScale(renderScale, renderer, PreferenceStore::of(engine));
      for (int i = 0; i < batch->frames && !input.quitAsked(); ++i) {
        drawer.drawNextFrame(i == batch->frames - 1);
        player.applyDue(frame);
        if (options.autopilot) autopilot.drive(engine, player.touches(), player.acceleration());
        // Samples the input through the router, runs the game, draws through the drawer.
        engine.runFrame(static_cast<float>(DesktopPacing::kFramePeriod));
        ++frame;
        if (recording) recording->afterFrame(engine, frame);
        // A replay paused in this frame runs no more of the batch; the frame
        // is the one shown.
        if (controls && controls->paused()) {
          if (i + 1 < batch->frames) {
            drawer.drawNextFrame(true);
            drawer.draw(engine);
          }
          break;
        }
      }
      if (!options.screenshot.empty() && frame >= options.frames) {
        if (!renderer.saveScreenshotPng(options.screenshot.string())) {
          std::cerr << "vroomtrail: cannot write the screenshot \"" << escapeControls(options.screenshot.string())
                    << "\"\n";
          return 2;
        }
        done = true;
      }
      window->swap();
      renderer.presented();
      if (options.framesGiven && frame >= options.frames) done = true;
      stats.shown(batch->frames, batch->began);
    }
  } catch (const ScriptError& e) {
    std::cerr << escapeControls(e.what()) << "\n";
    return 2;
  }
  const double wallSeconds = std::chrono::duration<double>(DesktopPacing::Clock::now() - pacing.startedAt()).count();

  if (recording && !recording->finish(engine, frame, given.record)) return 2;
  if (options.stats) stats.print(std::cout, frame, wallSeconds, renderer);
  if (!options.dump.empty()) {
    std::string error;
    if (!writeDump(engine, options.dump, &error))
      std::cerr << "vroomtrail: cannot write the dump: " << escapeControls(error) << "\n";
  }
  engine.shutdown();
  return 0;
}

}  // namespace vt

int vroomtrailRunWindow(const vt::CommandLine& options) { return vt::runDesktop(options); }
