#include "app/desktop_main.h"

#include <algorithm>
#include <chrono>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <thread>

#include "app/autopilot.h"
#include "app/command_line.h"
#include "app/desktop_debug_overlay.h"
#include "app/desktop_drawer.h"
#include "app/desktop_input_router.h"
#include "app/desktop_render_scale.h"
#include "app/desktop_stats.h"
#include "app/game_setup.h"
#include "app/headless_main.h"
#include "platform/desktop/ad_overlay.h"
#include "platform/desktop/desktop_controls.h"
#include "platform/desktop/desktop_services.h"
#include "platform/desktop/desktop_share.h"
#include "platform/desktop/gl_renderer.h"
#include "platform/desktop/pictures_folder.h"
#include "platform/desktop/sdl_audio.h"
#include "platform/desktop/sdl_audio_output.h"
#include "platform/desktop/sdl_window.h"
#include "platform/engine/engine.h"
#include "platform/engine/frame_pacer.h"
#include "platform/headless/headless_services.h"
#include "platform/headless/script_player.h"
#include "platform/engine/inspector.h"
#include "platform/render/blinker.h"
#include "platform/render/render_scene.h"
#include "platform/services/language_manager.h"
#include "platform/services/services.h"
#include "platform/render/spinner.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_button.h"
#include "ride/motobicle_script.h"
#include "ride/speed_feel.h"
#include "screens/button_keys.h"
#include "screens/menu_begin_script.h"

namespace vt {

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFramePeriod = 1.0 / 60.0;  // the game's rules count frames tuned for 60
// Down to 7.5 drawn frames a second the ride keeps real time; below that it
// slows rather than spend every draw catching up.
constexpr int kMostFramesPerDraw = 8;

}  // namespace

int runDesktop(const CommandLine& options) {
  const std::shared_ptr<const Content> content = loadGameContent(options);
  if (!content) return 2;
  std::filesystem::path dataDir = options.dataDir.empty() ? defaultDataFolder() : options.dataDir;
  if (!prepareDataFolder(dataDir)) return 2;

  std::unique_ptr<SdlWindow> window;
  try {
    WindowConfig config;
    config.width = options.windowWidth;
    config.height = options.windowHeight;
    window = std::make_unique<SdlWindow>(config);
  } catch (const std::exception& e) {
    std::cerr << "vroomtrail: cannot open a window: " << e.what()
              << "\n(no display? try: vroomtrail --headless --scene GamePlayOto --autopilot --stats)\n";
    return 2;
  }
  GlRenderer renderer;
  auto mixer = std::make_shared<SdlAudio>();

  Engine engine(EngineConfig{dataDir, options.seed});
  engine.log().setSink([](std::string_view line) { std::cerr << line << "\n"; });
  chooseRenderScale(renderer, options, engine.prefs());
  engine.log().write(window->describeContext());
  engine.log().write(renderScaleLine(renderer));
  engine.log().write("renderer: " + renderer.gpuName() + (renderer.fontPath().empty() ? ", no font found" : ", font " + renderer.fontPath()));
  // Said once: a machine without a sound device plays silent.
  engine.log().write("sound: " + mixer->status());
  engine.services().audio = std::make_shared<SdlAudioOutput>(mixer);
  // Pictures (the garage's road previews) are drawn apart from the window's
  // frame, so they may be made at any moment.
  engine.services().renderPicture = [&renderer](const RenderList& picture, glm::ivec2 size) {
    return renderer.renderPicture(picture, size);
  };
  // A scripted run is a replay: the outside world (network, device facts,
  // ads, analytics, sharing) takes its headless forms, as in a headless run.
  // They come after the game's set-up there, and so here.
  std::optional<HeadlessServices> replayServices;
  std::shared_ptr<DesktopShare> share;
  if (options.script.empty()) {
    installDesktopServices(engine, {content->settings.storeWebAddress, options.language, content->settings.ads});
    // Called after the end of a frame, when the back buffer still holds it.
    share = std::make_shared<DesktopShare>(userPicturesFolder() / "Vroomtrail", [&renderer] { return renderer.readFrame(); },
                                           engine.services().device, engine.log(),
                                           [&engine](std::string_view key) { return translate(engine, key); });
    engine.services().share = share;
  }
  setUpGame(engine, content);
  if (!options.script.empty()) {
    replayServices = installHeadlessServices(engine);
    applyRunSettings(options, *content, *replayServices);
  }
  AdOverlay adOverlay(engine);

  // A script drives the window as it drives a headless run.
  ScriptPlayer player(engine, replayServices ? &*replayServices : nullptr);
  try {
    if (!options.script.empty()) player.load(parseScript(options.script));
  } catch (const ScriptError& e) {
    std::cerr << e.what() << "\n";
    return 2;
  }
  Autopilot autopilot;
  DebugOverlay overlay;
  DesktopInputRouter input(*window, adOverlay, overlay, player, options.autopilot);
  bool quit = false;
  DesktopStats stats(options.stats);
  DesktopDrawer drawer(*window, renderer, adOverlay, overlay, stats, share.get());

  engine.sampleInput = [&input](Engine& e) { input.sample(e); };

  engine.draw = [&drawer](Engine& e) { drawer.draw(e); };

  if (!loadFirstScene(engine, content, options, "Begin")) return 2;

  // Game frames keep the fixed length of the headless runner's; the loop
  // runs as many as real time asks, then draws the last of them.
  FramePacer pacer(kFramePeriod, kMostFramesPerDraw);
  auto last = Clock::now();
  const auto began = last;
  long frame = 0;
  try {
    while (!quit && !input.quitAsked()) {
      const auto start = Clock::now();
      int due = pacer.take(std::chrono::duration<double>(start - last).count());
      last = start;
      if (due == 0) {
        std::this_thread::sleep_for(std::chrono::duration<double>(pacer.untilNextFrame()));
        continue;
      }
      if (options.framesGiven) due = static_cast<int>(std::min<long>(due, options.frames - frame));
      for (int i = 0; i < due && !input.quitAsked(); ++i) {
        drawer.drawNextFrame(i == due - 1);
        player.applyDue(frame);
        if (options.autopilot) autopilot.drive(engine, player.touches(), player.acceleration());
        engine.runFrame(static_cast<float>(kFramePeriod));
        ++frame;
      }
      if (!options.screenshot.empty() && frame >= options.frames) {
        if (!renderer.saveScreenshotPng(options.screenshot.string())) {
          std::cerr << "vroomtrail: cannot write the screenshot " << options.screenshot << "\n";
          return 2;
        }
        quit = true;
      }
      window->swap();
      renderer.presented();
      if (options.framesGiven && frame >= options.frames) quit = true;
      stats.shown(due, start);
    }
  } catch (const ScriptError& e) {
    std::cerr << e.what() << "\n";
    return 2;
  }
  const double wallSeconds = std::chrono::duration<double>(Clock::now() - began).count();

  if (options.stats) stats.print(std::cout, frame, wallSeconds, renderer);
  if (!options.dump.empty()) {
    std::string error;
    if (!writeDump(engine, options.dump, &error)) std::cerr << "vroomtrail: cannot write the dump: " << error << "\n";
  }
  engine.shutdown();
  return 0;
}

}  // namespace vt
