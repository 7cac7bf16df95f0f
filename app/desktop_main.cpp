#include "app/desktop_main.h"

#include <algorithm>
#include <chrono>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <thread>

#include "app/autopilot.h"
#include "app/command_line.h"
#include "app/game_setup.h"
#include "app/startup_clock.h"
#include "app/headless_main.h"
#include "platform/audio/audio_output.h"
#include "platform/sdl/ad_overlay.h"
#include "platform/sdl/desktop_controls.h"
#include "platform/desktop/desktop_services.h"
#include "platform/desktop/desktop_share.h"
#include "platform/desktop/font_locator.h"
#include "platform/sdl/gl_renderer.h"
#include "platform/desktop/pictures_folder.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_audio_output.h"
#include "platform/sdl/sdl_window.h"
#include "platform/engine/engine.h"
#include "platform/engine/frame_pacer.h"
#include "platform/headless/headless_services.h"
#include "platform/headless/script_player.h"
#include "platform/engine/inspector.h"
#include "platform/render/blinker.h"
#include "platform/render/render_scene.h"
#include "platform/render/sprite_atlas.h"
#include "platform/services/language_manager.h"
#include "platform/services/services.h"
#include "platform/render/spinner.h"
#include "platform/storage/preference_store.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_focus.h"
#include "ride/motobicle_script.h"
#include "ride/speed_feel.h"
#include "screens/menu_begin_script.h"
#include "screens/sound_switch.h"

namespace vt {

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFramePeriod = 1.0 / 60.0;  // the game's rules count frames tuned for 60
// Down to 7.5 drawn frames a second the ride keeps real time; below that it
// slows rather than spend every draw catching up.
constexpr int kMostFramesPerDraw = 8;

// By hand, --render-scale or the preference (a percentage, 50..100) fix the
// scene's share of the window; otherwise the renderer picks it.
constexpr std::string_view kRenderScalePercent = "RenderScalePercent";

void chooseRenderScale(GlRenderer& renderer, const CommandLine& options, const PreferenceStore& prefs) {
  if (options.renderScale) {
    renderer.renderScale().fix(*options.renderScale);
  } else if (const int32_t percent = prefs.getInt(kRenderScalePercent); percent >= 50 && percent <= 100) {
    renderer.renderScale().fix(static_cast<float>(percent) / 100.0f);
  }
}

std::string renderScaleLine(const GlRenderer& renderer) {
  const RenderScale& scale = renderer.renderScale();
  std::ostringstream out;
  out << std::fixed << std::setprecision(3) << "render scale " << scale.value()
      << (scale.fixed() ? " (fixed)" : scale.adaptive() ? " (automatic, software renderer)" : "") << ", msaa "
      << renderer.samples();
  return out.str();
}

// Lists a component's fields as "name: value" lines for the debug overlay.
class OverlayInspector final : public Inspector {
 public:
  explicit OverlayInspector(std::ostringstream& out) : out_(out) {}
  void field(const char* n, int32_t v) override { out_ << n << ": " << v << "\n"; }
  void field(const char* n, float v) override { out_ << n << ": " << std::setprecision(4) << v << "\n"; }
  void field(const char* n, bool v) override { out_ << n << ": " << (v ? "true" : "false") << "\n"; }
  void field(const char* n, const std::string& v) override { out_ << n << ": " << v << "\n"; }
  void field(const char* n, const glm::vec3& v) override {
    out_ << n << ": " << std::setprecision(4) << v.x << ", " << v.y << ", " << v.z << "\n";
  }
  void field(const char*, const ObjectRef&) override {}
  void field(const char*, const std::vector<ObjectRef>&) override {}
  void field(const char*, const std::vector<int32_t>&) override {}
  using Inspector::field;

 private:
  std::ostringstream& out_;
};

// Drawn and game frames over the last second, for the overlay.
struct LoopRates {
  double drawnPerSecond = 0.0;
  double gamePerSecond = 0.0;
  double gamePerDrawn = 0.0;
};

class RateMeter {
 public:
  void add(int gameFrames, Clock::time_point now) {
    ++drawn_;
    game_ += gameFrames;
    const double span = std::chrono::duration<double>(now - since_).count();
    if (span < 1.0) return;
    rates_ = {drawn_ / span, game_ / span, drawn_ > 0 ? static_cast<double>(game_) / drawn_ : 0.0};
    drawn_ = 0;
    game_ = 0;
    since_ = now;
  }
  const LoopRates& rates() const { return rates_; }

 private:
  Clock::time_point since_ = Clock::now();
  long drawn_ = 0, game_ = 0;
  LoopRates rates_;
};

std::string overlayText(Engine& engine, double frameMs, const LoopRates& rates, const GlRenderer& renderer) {
  const RenderStats& stats = renderer.stats();
  std::ostringstream out;
  out << std::fixed << std::setprecision(2) << "frame " << frameMs << " ms   draw calls " << stats.drawCalls
      << "   triangles " << stats.triangles << "   render cpu " << stats.cpuMilliseconds << " ms\n"
      << std::setprecision(1) << "drawn " << rates.drawnPerSecond << "/s   game " << rates.gamePerSecond
      << "/s   game frames per drawn frame " << std::setprecision(2) << rates.gamePerDrawn << "\n";
  out << renderScaleLine(renderer) << "\n";
  if (engine.findObjectOfType<MenuBeginScript>()) out << "F1: add 10000000 coins   F2: delete every stored setting\n";
  if (GameObject* moto = engine.find("Moto")) {
    if (auto* rider = moto->getComponent<MotobicleScript>()) {
      OverlayInspector in(out);
      rider->inspect(in);
    }
  }
  return out.str();
}

// The share's notice, along the bottom of the canvas.
UiText noticeText(std::string text) {
  UiText t;
  t.rect = {90.0f, 650.0f, 1100.0f, 50.0f};
  t.text = std::move(text);
  t.size = 22.0f;
  t.alignment = TextAlign::MiddleCentre;
  t.shadowColour = {0, 0, 0, 0.85f};
  return t;
}

// The overlay's text on a dark translucent panel, so it reads over pale
// buildings and sky alike.
void addOverlay(RenderList& list, const std::string& text) {
  constexpr float kSize = 16.0f, kLine = kSize * 1.2f, kPad = 8.0f;
  size_t lines = 0, widest = 0, from = 0;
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
  panel.rect = {12.0f, 110.0f, std::min(900.0f, 0.56f * kSize * static_cast<float>(widest)) + 2 * kPad,
                t.rect.h + 2 * kPad - kSize * 0.6f};
  panel.colour = {0.02f, 0.03f, 0.05f, 0.62f};
  list.ui.push_back(panel);
  list.ui.push_back(std::move(t));
}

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
  GlRenderer renderer(locateFonts());
  auto mixer = std::make_shared<SdlAudio>();

  Engine engine(EngineConfig{dataDir, options.seed});
  // Read as the game starts, so that a complaint about the file heads the log.
  PreferenceStore::of(engine);
  engine.log().setSink([](std::string_view line) { std::cerr << line << "\n"; });
  chooseRenderScale(renderer, options, PreferenceStore::of(engine));
  engine.log().write(window->describeContext());
  engine.log().write(renderScaleLine(renderer));
  engine.log().write("renderer: " + renderer.gpuName() + (renderer.fontPath().empty() ? ", no font found" : ", font " + renderer.fontPath()));
  // Said once: a machine without a sound device plays silent.
  engine.log().write("sound: " + mixer->status());
  AudioOutput::install(engine, std::make_shared<SdlAudioOutput>(mixer));
  // Pictures (the garage's road previews) are drawn apart from the window's
  // frame, so they may be made at any moment.
  ServiceHub::of(engine).renderPicture = [&renderer](const RenderList& picture, glm::ivec2 size) {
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
                                           ServiceHub::of(engine).device, engine.log(),
                                           [&engine](std::string_view key) { return translate(engine, key); });
    ServiceHub::of(engine).share = share;
  }
  setUpGame(engine, content);
  if (!options.script.empty()) {
    replayServices = installHeadlessServices(engine);
    applyRunSettings(options, *content, *replayServices);
  }
  AdOverlay adOverlay(engine);

  // A script drives the window as it drives a headless run; the player's own
  // touches and tilt, keys that change the game and the window's focus are
  // then left out, so the ride is the script's alone.
  ScriptPlayer player(engine, replayServices ? &*replayServices : nullptr);
  try {
    if (!options.script.empty()) player.load(parseScript(options.script));
  } catch (const ScriptError& e) {
    std::cerr << e.what() << "\n";
    return 2;
  }
  const bool scripted = player.scripted();
  const bool playerInput = !scripted && !options.autopilot;
  TouchTracker& touches = player.touches();
  glm::vec3& accel = player.acceleration();
  TouchTracker ignoredTouches;
  DesktopControls controls;
  Autopilot autopilot;
  bool overlay = false;
  bool quit = false;
  bool minimised = false;
  bool drawThisFrame = true;
  RenderList list;
  SpinForDraw spin;
  RateMeter rates;
  double lastFrameMs = 0.0;
  long framesDrawn = 0;
  double renderCpuTotal = 0.0;
  long drawCallsTotal = 0, trianglesTotal = 0;
  std::vector<double> frameMs;

  engine.sampleInput = [&](Engine& e) {
    const glm::ivec2 drawable = window->drawableSize();
    for (const InputEvent& ev : window->pollEvents()) {
      // The main menu's test operations live in the debug overlay only.
      if (overlay && !scripted && ev.type == InputEventType::KeyDown && !ev.repeat) {
        if (auto* menu = e.findObjectOfType<MenuBeginScript>()) {
          if (ev.key == Key::F1) menu->AddScoreTest();
          if (ev.key == Key::F2) menu->ClearAll();
        }
      }
      // An ad on the screen takes the input; the game hears only what is let
      // go. A script closes its ads with its own lines.
      if (!scripted && adOverlay.handle(ev, glm::vec2(drawable))) {
        if (isRelease(ev)) controls.handle(ev, touches);
        continue;
      }
      switch (ev.type) {
        case InputEventType::Quit: quit = true; break;
        case InputEventType::FocusLost:
        case InputEventType::Minimised:
          if (!minimised && !scripted) e.applicationPause(true);
          minimised = true;
          break;
        case InputEventType::FocusGained:
        case InputEventType::Restored:
          if (minimised && !scripted) e.applicationPause(false);
          minimised = false;
          break;
        case InputEventType::MouseUp:
        case InputEventType::FingerUp: {
          if (scripted) break;
          // A release over a button clicks it, as a tap on a phone does.
          UiFocus::of(e).hide();
          const glm::vec2 px = ev.position * glm::vec2(drawable);
          if (Button* b = buttonAt(e, glm::vec2(drawable), px)) b->click();
          break;
        }
        default: break;
      }
      // A key the menu acts on goes no further: Space pressing a button does
      // not also accelerate. A script's keys are its own lines.
      if (const auto command = menuCommandOf(ev); command && !scripted) {
        if (UiFocus::of(e).command(e, glm::vec2(drawable), *command)) continue;
      }
      // Without the player's input the keys still toggle the overlay; their
      // fingers go nowhere.
      controls.handle(ev, playerInput ? touches : ignoredTouches);
    }
    if (controls.overlayToggled()) overlay = !overlay;
    // R rides again from the game-over panel; Enter presses its focused button.
    if (controls.enterPressed() && !scripted && e.activeScene() == "GamePlayOto") {
      if (GameObject* replay = e.find("btPlay")) {
        if (Button* b = replay->getComponent<Button>()) b->click();
      }
    }
    // M is the sound switch, as the menus' sound buttons flip it.
    if (controls.soundToggled() && !scripted) {
      // The screen's own sound button when it shows one, so its face follows.
      GameObject* soundButton = e.find("btSound");
      if (Button* b = soundButton ? soundButton->getComponent<Button>() : nullptr) {
        b->click();
      } else {
        flipSound(e, Ref<Button>(), 0, 0);
      }
    }
    if (playerInput) {
      const auto device = window->accelerometer();
      accel = controls.acceleration(e.time().unscaledDeltaTime, window->gamepadLeftStickX(),
                                    device ? &*device : nullptr);
    }
    player.sample(e);
  };

  // Only the last game frame of a batch is drawn: the ones before it would
  // be overdrawn before they reach the screen.
  engine.draw = [&](Engine& e) {
    if (!drawThisFrame) return;
    const glm::ivec2 drawable = window->drawableSize();
    blinkAll(e, e.time().unscaledTime);
    spin.turn(e, e.time().time);
    collectScene(e, list);
    spin.restore();
    e.forEachActive<SpeedFeel>([&](const SpeedFeel& feel) { feel.appendStreaks(list); });
    buildUi(e, glm::vec2(drawable), list);
    if (overlay) addOverlay(list, overlayText(e, lastFrameMs, rates.rates(), renderer));
    if (share) {
      if (std::string notice = share->notice(); !notice.empty()) list.ui.push_back(noticeText(std::move(notice)));
    }
    adOverlay.draw(list, glm::vec2(drawable));
    SpriteAtlas::of(e).upload(renderer);
    renderer.render(list, drawable);
    const RenderStats& s = renderer.stats();
    ++framesDrawn;
    renderCpuTotal += s.cpuMilliseconds;
    drawCallsTotal += s.drawCalls;
    trianglesTotal += s.triangles;
  };

  if (!loadFirstScene(engine, content, options, "Begin")) return 2;

  // Game frames keep the fixed length of the headless runner's; the loop
  // runs as many as real time asks, then draws the last of them.
  FramePacer pacer(kFramePeriod, kMostFramesPerDraw);
  auto last = Clock::now();
  const auto began = last;
  long frame = 0;
  double firstFrameMs = 0.0;
  try {
    while (!quit) {
      const auto start = Clock::now();
      int due = pacer.take(std::chrono::duration<double>(start - last).count());
      last = start;
      if (due == 0) {
        std::this_thread::sleep_for(std::chrono::duration<double>(pacer.untilNextFrame()));
        continue;
      }
      if (options.framesGiven) due = static_cast<int>(std::min<long>(due, options.frames - frame));
      for (int i = 0; i < due && !quit; ++i) {
        drawThisFrame = i == due - 1;
        player.applyDue(frame);
        if (options.autopilot) autopilot.drive(engine, touches, accel);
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
      if (firstFrameMs == 0.0) firstFrameMs = millisecondsSinceStart();
      if (options.framesGiven && frame >= options.frames) quit = true;
      const auto end = Clock::now();
      rates.add(due, end);
      lastFrameMs = std::chrono::duration<double, std::milli>(end - start).count();
      if (options.stats) frameMs.push_back(lastFrameMs);
    }
  } catch (const ScriptError& e) {
    std::cerr << e.what() << "\n";
    return 2;
  }
  const double wallSeconds = std::chrono::duration<double>(Clock::now() - began).count();

  if (options.stats && framesDrawn > 0) {
    std::cout << std::fixed << std::setprecision(2) << "frames drawn: " << framesDrawn << "\ngame frames: " << frame
              << "\nwall seconds: " << wallSeconds << "\ndrawn frames per second: " << framesDrawn / wallSeconds
              << "\ngame frames per second: " << frame / wallSeconds
              << "\ngame frames per drawn frame: " << static_cast<double>(frame) / framesDrawn
              << "\ndraw calls per frame: " << static_cast<double>(drawCallsTotal) / framesDrawn
              << "\ntriangles per frame: " << static_cast<double>(trianglesTotal) / framesDrawn
              << "\nrenderer cpu per frame: " << renderCpuTotal / framesDrawn << " ms\n"
              << renderScaleLine(renderer) << " at the end\n"
              << "start-up to the first frame shown: " << firstFrameMs << " ms\n";
    std::sort(frameMs.begin(), frameMs.end());
    if (!frameMs.empty()) {
      std::cout << "loop time (game frames, draw and swap, before pacing): median " << frameMs[frameMs.size() / 2]
                << " ms, p99 " << frameMs[std::min(frameMs.size() - 1, frameMs.size() * 99 / 100)] << " ms\n";
    }
  }
  if (!options.dump.empty()) {
    std::string error;
    if (!writeDump(engine, options.dump, &error)) std::cerr << "vroomtrail: cannot write the dump: " << error << "\n";
  }
  engine.shutdown();
  return 0;
}

}  // namespace vt
