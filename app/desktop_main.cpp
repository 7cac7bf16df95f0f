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
#include "app/desktop_pacing.h"
#include "app/desktop_render_scale.h"
#include "app/desktop_ride_saver.h"
#include "app/desktop_rides.h"
#include "app/desktop_setup.h"
#include "app/desktop_stats.h"
#include "app/game_setup.h"
#include "app/replay_run.h"
#include "platform/audio/audio_output.h"
#include "platform/desktop/font_locator.h"
#include "platform/desktop/quiet_sound_library.h"
#include "platform/engine/debug_log.h"
#include "platform/engine/engine.h"
#include "platform/headless/input_recorder.h"
#include "platform/headless/script_player.h"
#include "platform/render/sprite_atlas.h"
#include "platform/replay/recording_services.h"
#include "platform/sdl/ad_overlay.h"
#include "platform/sdl/desktop_controls.h"
#include "platform/sdl/gl_renderer.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_audio_output.h"
#include "platform/sdl/sdl_window.h"
#include "platform/services/language_manager.h"
#include "platform/services/services.h"
#include "platform/storage/preference_store.h"
#include "platform/ui/ui_focus.h"
#include "services/device_language.h"

namespace vt {

int runDesktop(const CommandLine& given) {
  // The window's replay: the recorded run's options, its stored state in a
  // scratch folder, its input through the script player, the headless
  // services answering as recorded, and a fast-forward to the ride's start.
  std::optional<ReplayPlan> plan;
  if (!given.replay.empty()) {
    plan = openReplay(given);
    if (!plan) return 2;
  }
  const CommandLine& options = plan ? plan->options : given;
  const std::shared_ptr<const Content> content = loadGameContent(options);
  if (!content) return 2;
  std::optional<ScratchFolder> scratch;
  if (plan) scratch.emplace("vroomtrail-replay-");
  const std::filesystem::path dataDir = plan                      ? scratch->path()
                                        : options.dataDir.empty() ? defaultDataFolderFromEnvironment()
                                                                  : options.dataDir;
  if (plan && !writeStoredState(dataDir, plan->replay.state)) return 2;
  // Held until the game has written its last.
  const std::optional<DataFolderLock> lock = prepareDataFolder(dataDir);
  if (!lock) return 2;
  const std::unique_ptr<SdlWindow> window = openGameWindow(options);
  if (!window) return 2;
  // Every run but a replay is recorded from launch: a player's rides go to
  // rides/, and --record keeps the whole session.
  InputRecorder recorder;
  std::optional<RecordingStart> recording;
  if (!plan) {
    recording = beginRecording(options, dataDir, window->drawableSize());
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
  WindowWorld world =
      setUpWindowGame(engine, content, options, renderer, plan.has_value(), recording ? &recorder : nullptr);
  if (plan && plan->languageGiven) languageGivenForRun(engine);
  AdOverlay adOverlay(engine);
  // A script drives the window as it drives a headless run.
  ScriptPlayer player(engine, world.replay ? &*world.replay : nullptr);
  try {
    if (plan) {
      applyRecordedWorld(engine, *plan, *world.replay, player);
      player.load(plan->script);
    } else if (!options.script.empty()) {
      player.load(parseScript(options.script));
    }
  } catch (const ScriptError& e) {
    std::cerr << escapeControls(e.what()) << "\n";
    return 2;
  }
  connectButtonKeys(engine, player);
  std::optional<DesktopRides> rides;
  if (recording) {
    if (world.recordedDevice) {
      const DeviceFacts& device = *world.recordedDevice;
      const LocalDateTime t = world.recordedDevice->startDate();
      recordWorld(*recording, device.systemLanguage(), dateText(t.year, t.month, t.day, t.hour, t.minute, t.second),
                  device.sdkLevel(), device.deviceId(), device.controls() == DeviceControls::KeysAndMouse, false, true);
      rides.emplace(dataDir / "rides", *recording, recorder);
    } else {
      recordWorld(*recording, *world.replay);
    }
    player.record(&recorder);
  }
  Autopilot autopilot;
  if (recording) autopilot.clicked = [&recorder](const std::string& object) { recorder.record(clickOf(object)); };
  DebugOverlay overlay(options.debug);
  DesktopStats stats(options.stats);
  DesktopInputRouter input(*window, adOverlay, overlay, player, options.autopilot, options.debug);
  DesktopDrawer drawer(*window, renderer, adOverlay, overlay, stats, world.share.get());
  // The game-over panel's SAVE RIDE: the ride just filed, beside the shared pictures.
  std::optional<DesktopRideSaver> saver;
  if (rides) {
    saver.emplace(
        sharePicturesFolder, [&engine](std::function<void()> work) { engine.postToFrameLoop(std::move(work)); },
        [&engine](std::string_view key) { return translate(engine, key); });
    drawer.showNoticesOf(&*saver);
    ServiceHub::of(engine).saveRideReplay = [&rides, &saver, &world] {
      if (rides->lastRide()) saver->save(*rides->lastRide(), world.recordedDevice->real().localDateTime());
    };
  }
  engine.sampleInput = [&input](Engine& e) { input.sample(e); };
  engine.draw = [&drawer](Engine& e) { drawer.draw(e); };
  if (!loadFirstScene(engine, content, options, "Begin")) return 2;

  // As many game frames as real time asks, of the headless runner's fixed
  // length, then the last of them on the screen.
  RenderScaleChoice renderScale = renderScaleChoice(options);
  DesktopPacing pacing(options.framesGiven ? std::optional<long>(options.frames) : std::nullopt);
  long frame = 0;
  bool done = false;
  try {
    // A replay of a ride: the session before it, undrawn, as fast as it goes.
    for (; plan && frame < plan->rideStart && !input.quitAsked(); ++frame) {
      drawer.drawNextFrame(false);
      player.applyDue(frame);
      engine.runFrame(static_cast<float>(DesktopPacing::kFramePeriod));
    }
    pacing = DesktopPacing(options.framesGiven ? std::optional<long>(options.frames) : std::nullopt);
    while (!done && !input.quitAsked()) {
      const std::optional<DesktopPacing::Batch> batch = pacing.next(frame);
      if (!batch) continue;
      applyRenderScale(renderScale, renderer, PreferenceStore::of(engine));
      for (int i = 0; i < batch->frames && !input.quitAsked(); ++i) {
        drawer.drawNextFrame(i == batch->frames - 1);
        player.applyDue(frame);
        if (options.autopilot) autopilot.drive(engine, player.touches(), player.acceleration());
        // Samples the input through the router, runs the game, draws through the drawer.
        engine.runFrame(static_cast<float>(DesktopPacing::kFramePeriod));
        ++frame;
        if (rides) rides->afterFrame(engine, frame);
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

  if (rides) rides->close(engine, frame);
  if (recording && !given.record.empty() && !saveRecording(given.record, recordingUpTo(*recording, recorder, frame)))
    return 2;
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
