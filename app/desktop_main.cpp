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
#include "core/constant.h"
#include "platform/render/blinker.h"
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
#include "platform/headless/headless_runner.h"
#include "platform/engine/inspector.h"
#include "platform/render/render_scene.h"
#include "platform/services/language_manager.h"
#include "platform/services/services.h"
#include "platform/render/spinner.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_button.h"
#include "ride/motobicle_script.h"
#include "screens/menu_begin_script.h"
#include "services/sound_effects_helper.h"

namespace vt {

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFramePeriod = 1.0 / 60.0;  // the game's rules count frames tuned for 60
constexpr float kLongestFrame = 1.0f / 3.0f;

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

std::string overlayText(Engine& engine, double frameMs, const GlRenderer& renderer) {
  const RenderStats& stats = renderer.stats();
  std::ostringstream out;
  out << std::fixed << std::setprecision(2) << "frame " << frameMs << " ms   draw calls " << stats.drawCalls
      << "   triangles " << stats.triangles << "   render cpu " << stats.cpuMilliseconds << " ms\n";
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
  installDesktopServices(engine, {content->settings.storeWebAddress, options.language, content->settings.ads});
  // Called after the end of a frame, when the back buffer still holds it.
  auto share = std::make_shared<DesktopShare>(userPicturesFolder() / "Vroomtrail", [&renderer] { return renderer.readFrame(); },
                                              engine.services().device, engine.log(),
                                              [&engine](std::string_view key) { return translate(engine, key); });
  engine.services().share = share;
  setUpGame(engine, content);
  AdOverlay adOverlay(engine);

  TouchTracker touches;
  DesktopControls controls;
  Autopilot autopilot;
  bool overlay = false;
  bool quit = false;
  bool minimised = false;
  RenderList list;
  double lastFrameMs = 0.0;
  long framesDrawn = 0;
  double renderCpuTotal = 0.0;
  long drawCallsTotal = 0, trianglesTotal = 0;
  std::vector<double> frameMs;

  engine.sampleInput = [&](Engine& e) {
    const glm::ivec2 drawable = window->drawableSize();
    for (const InputEvent& ev : window->pollEvents()) {
      // The main menu's test operations live in the debug overlay only.
      if (overlay && ev.type == InputEventType::KeyDown && !ev.repeat) {
        if (auto* menu = e.findObjectOfType<MenuBeginScript>()) {
          if (ev.key == Key::F1) menu->AddScoreTest();
          if (ev.key == Key::F2) menu->ClearAll();
        }
      }
      // An ad on the screen takes the input; the game hears only what is let go.
      if (adOverlay.handle(ev, glm::vec2(drawable))) {
        if (isRelease(ev)) controls.handle(ev, touches);
        continue;
      }
      switch (ev.type) {
        case InputEventType::Quit: quit = true; break;
        case InputEventType::FocusLost:
        case InputEventType::Minimised:
          if (!minimised) e.applicationPause(true);
          minimised = true;
          break;
        case InputEventType::FocusGained:
        case InputEventType::Restored:
          if (minimised) e.applicationPause(false);
          minimised = false;
          break;
        case InputEventType::MouseUp:
        case InputEventType::FingerUp: {
          // A release over a button clicks it, as a tap on a phone does.
          e.services().focus->hide();
          const glm::vec2 px = ev.position * glm::vec2(drawable);
          if (Button* b = buttonAt(e, glm::vec2(drawable), px)) b->click();
          break;
        }
        default: break;
      }
      // A key the menu acts on goes no further: Space pressing a button does
      // not also accelerate.
      if (const auto command = menuCommandOf(ev)) {
        if (e.services().focus->command(e, glm::vec2(drawable), *command)) continue;
      }
      controls.handle(ev, touches);
    }
    if (controls.overlayToggled()) overlay = !overlay;
    // R rides again from the game-over panel; Enter presses its focused button.
    if (controls.enterPressed() && e.activeScene() == "GamePlayOto") {
      if (GameObject* replay = e.find("btPlay")) {
        if (Button* b = replay->getComponent<Button>()) b->click();
      }
    }
    // M is the sound switch, as the menus' sound buttons flip it.
    if (controls.soundToggled()) {
      // The screen's own sound button when it shows one, so its face follows.
      GameObject* soundButton = e.find("btSound");
      if (Button* b = soundButton ? soundButton->getComponent<Button>() : nullptr) {
        b->click();
      } else {
        PreferenceStore& prefs = e.prefs();
        prefs.setInt(Constant::Key_Sound, prefs.getInt(Constant::Key_Sound) == 1 ? 0 : 1);
        if (SoundEffectsHelper::Instance) SoundEffectsHelper::Instance->OnOffBgSound();
      }
    }
    const auto device = window->accelerometer();
    glm::vec3 accel = controls.acceleration(e.time().unscaledDeltaTime, window->gamepadLeftStickX(),
                                            device ? &*device : nullptr);
    if (options.autopilot) autopilot.drive(e, touches, accel);
    touches.beginFrame(e.input().touches);
    e.input().acceleration = accel;
  };

  engine.draw = [&](Engine& e) {
    const glm::ivec2 drawable = window->drawableSize();
    spinAll(e, e.time().deltaTime);
    blinkAll(e, e.time().unscaledTime);
    collectScene(e, list);
    buildUi(e, glm::vec2(drawable), list);
    if (overlay) {
      UiText t;
      t.rect = {12.0f, 110.0f, 900.0f, 600.0f};
      t.text = overlayText(e, lastFrameMs, renderer);
      t.size = 16.0f;
      t.alignment = TextAlign::UpperLeft;
      t.shadowColour = {0, 0, 0, 0.8f};
      list.ui.push_back(std::move(t));
    }
    if (std::string notice = share->notice(); !notice.empty()) list.ui.push_back(noticeText(std::move(notice)));
    adOverlay.draw(list, glm::vec2(drawable));
    e.services().sprites->upload(renderer);
    renderer.render(list, drawable);
    const RenderStats& s = renderer.stats();
    ++framesDrawn;
    renderCpuTotal += s.cpuMilliseconds;
    drawCallsTotal += s.drawCalls;
    trianglesTotal += s.triangles;
  };

  if (!loadFirstScene(engine, content, options, "Begin")) return 2;

  auto last = Clock::now();
  long frame = 0;
  double firstFrameMs = 0.0;
  while (!quit) {
    const auto start = Clock::now();
    const float dt = std::min(std::chrono::duration<float>(start - last).count(), kLongestFrame);
    last = start;
    engine.runFrame(frame == 0 ? static_cast<float>(kFramePeriod) : dt);
    ++frame;
    if (!options.screenshot.empty() && frame >= options.frames) {
      if (!renderer.saveScreenshotPng(options.screenshot.string())) {
        std::cerr << "vroomtrail: cannot write the screenshot " << options.screenshot << "\n";
        return 2;
      }
      quit = true;
    }
    window->swap();
    renderer.presented();
    if (frame == 1) firstFrameMs = millisecondsSinceStart();
    if (options.framesGiven && frame >= options.frames) quit = true;
    lastFrameMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    if (options.stats) frameMs.push_back(lastFrameMs);
    // Hold 60 frames a second whatever the display's refresh rate.
    const auto due = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFramePeriod));
    if (Clock::now() < due) std::this_thread::sleep_until(due);
  }

  if (options.stats && framesDrawn > 0) {
    std::cout << std::fixed << std::setprecision(2) << "frames drawn: " << framesDrawn
              << "\ndraw calls per frame: " << static_cast<double>(drawCallsTotal) / framesDrawn
              << "\ntriangles per frame: " << static_cast<double>(trianglesTotal) / framesDrawn
              << "\nrenderer cpu per frame: " << renderCpuTotal / framesDrawn << " ms\n"
              << renderScaleLine(renderer) << " at the end\n"
              << "start-up to the first frame shown: " << firstFrameMs << " ms\n";
    std::sort(frameMs.begin(), frameMs.end());
    if (!frameMs.empty()) {
      std::cout << "frame time (update, draw and swap, before pacing): median " << frameMs[frameMs.size() / 2]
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
