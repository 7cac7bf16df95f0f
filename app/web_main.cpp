// The game in a browser page: the window's game on WebGL 2, driven by the
// browser's animation frames, with the page's touches, motion and storage.

#include <algorithm>
#include <chrono>
#include <ctime>
#include <deque>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/autopilot.h"
#include "app/command_line.h"
#include "app/desktop_debug_overlay.h"
#include "app/desktop_render_scale.h"
#include "app/desktop_stats.h"
#include "app/game_setup.h"
#include "app/session_recording.h"
#include "app/web_drawer.h"
#include "app/web_input_router.h"
#include "platform/audio/audio_output.h"
#include "platform/engine/dump.h"
#include "platform/engine/engine.h"
#include "platform/engine/frame_pacer.h"
#include "platform/headless/headless_services.h"
#include "platform/headless/script_player.h"
#include "platform/render/sprite_atlas.h"
#include "platform/replay/recording_services.h"
#include "platform/replay/replay_file.h"
#include "platform/sdl/ad_overlay.h"
#include "platform/sdl/gl_renderer.h"
#include "platform/sdl/packed_fonts.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_audio_output.h"
#include "platform/sdl/sdl_window.h"
#include "platform/services/language_manager.h"
#include "platform/services/services.h"
#include "platform/storage/preference_store.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_button.h"
#include "platform/web/device_motion.h"
#include "platform/web/web_page.h"
#include "platform/web/web_services.h"
#include "platform/web/web_share.h"
#include "platform/web/web_storage.h"
#include "scenes/scene_list.h"

namespace vt {

namespace {

// Where the page keeps what the game reads and writes.
constexpr const char* kSaves = "/saves";
constexpr const char* kContent = "/content";
constexpr const char* kFonts = "/fonts";
// scripts/serve-web answers it; same origin, so no cross-origin rule decides it.
constexpr const char* kOnlineCheck = "/connectivity";
constexpr double kFramePeriod = 1.0 / 60.0;
constexpr int kMostFramesPerDraw = 8;
constexpr double kRefreshJitterMs = 1.5;
constexpr double kStorageNoticeSeconds = 10.0;
constexpr double kSaveNoticeSeconds = 4.0;
// The loop's work per animation frame, kept for the page's figures.
constexpr size_t kKeptLoopTimes = 4096;

class WebGame {
 public:
  explicit WebGame(CommandLine options) : options_(std::move(options)) {}

  // Everything up to the first scene; false (said on the console) when the
  // game cannot run here.
  bool start(bool storageKept);
  void frame();

 private:
  struct LiveLine {
    int id;
    ScriptAction action;
  };
  std::string takeLine(int id, const std::string& line);
  std::string reachableButtonsJson();
  void applyLiveLines();
  void pageHidden(bool hidden);
  void offerRide(const Replay& ride);

  CommandLine options_;
  std::shared_ptr<const Content> content_;
  std::unique_ptr<SdlWindow> window_;
  std::unique_ptr<GlRenderer> renderer_;
  RenderScaleChoice renderScale_;  // --render-scale, else the player's setting, else automatic
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<AdOverlay> ad_;
  HeadlessServices lineWorld_;  // what the test interface's ad lines steer
  // The session, recorded from launch; its rides filed in the saves' rides/.
  std::optional<SessionRecording> recording_;
  std::unique_ptr<ScriptPlayer> player_;
  Autopilot autopilot_;
  DebugOverlay overlay_;
  DesktopStats stats_{false};
  std::unique_ptr<WebInputRouter> input_;
  std::unique_ptr<WebDrawer> drawer_;
  FramePacer pacer_{kFramePeriod, kMostFramesPerDraw};
  double last_ = 0.0;
  double lastDrawAt_ = 0.0;
  long frame_ = 0;
  bool firstFrameMarked_ = false;
  glm::ivec2 canvas_{1};
  std::vector<LiveLine> lines_;
  std::deque<double> loopMs_;
};

bool WebGame::start(bool storageKept) {
  content_ = loadGameContent(options_);
  if (!content_) return false;
  try {
    window_ = std::make_unique<SdlWindow>(WindowConfig{});
  } catch (const std::exception& e) {
    std::cerr << "vroomtrail: no WebGL 2 context: " << e.what() << "\n";
    showNoWebGL();
    return false;
  }
  canvas_ = fitCanvasToPage();
  renderer_ = std::make_unique<GlRenderer>(packedFonts(kFonts), unmaskedRendererName());
  const auto mixer = std::make_shared<SdlAudio>();

  // Before the game reads its saves: the recording starts from them.
  recording_ = SessionRecording::begin(options_, "Begin", kSaves, canvas_);
  if (!recording_) return false;
  engine_ = std::make_unique<Engine>(EngineConfig{kSaves, options_.seed});
  Engine& e = *engine_;
  PreferenceStore::of(e);
  e.log().setSink([](std::string_view line) { std::cerr << line << "\n"; });
  renderScale_ = renderScaleChoice(options_);
  applyRenderScale(renderScale_, *renderer_, PreferenceStore::of(e));
  e.log().write(window_->describeContext());
  e.log().write(renderScaleLine(*renderer_));
  e.log().write("renderer: " + renderer_->gpuName() +
                (renderer_->fontPath().empty() ? ", no font found" : ", font " + renderer_->fontPath()));
  e.log().write("sound: " + mixer->status());
  AudioOutput::install(e, std::make_shared<SdlAudioOutput>(mixer));
  GlRenderer& renderer = *renderer_;
  ServiceHub::of(e).renderPicture = [&renderer](const RenderList& picture, glm::ivec2 size) {
    return renderer.renderPicture(picture, size);
  };
  installWebServices(e, {content_->settings.storeWebAddress, options_.language, content_->settings.ads});
  const std::shared_ptr<RecordingDeviceFacts> device = recordPlayersWorld(e, recording_->recorder());
  ServiceHub::of(e).share = std::make_shared<WebShare>([&renderer] { return renderer.readFrame(); }, e.log());
  setUpGame(e, content_);
  lineWorld_.ads = ServiceHub::of(e).simulatedAds;

  WebStorage& storage = WebStorage::instance();
  storage.setLog(&e.log());
  if (!storageKept) {
    e.log().write("storage: the browser's database cannot be opened; progress lasts this visit only");
    showPageNotice(translate(e, "web_storage_not_kept"), kStorageNoticeSeconds);
  }

  ad_ = std::make_unique<AdOverlay>(e);
  player_ = std::make_unique<ScriptPlayer>(e, &lineWorld_);
  recording_->connect(*player_, autopilot_);
  recording_->recordPlayer(*device);
  recording_->offerLastRide(e, [this](const Replay& ride) { offerRide(ride); });
  input_ = std::make_unique<WebInputRouter>(*window_, *ad_, overlay_, *player_, options_.autopilot, canvas_);
  drawer_ = std::make_unique<WebDrawer>(*renderer_, *ad_, overlay_, stats_);
  e.sampleInput = [this](Engine& engine) { input_->sample(engine, glm::vec2(canvas_), pageSeconds()); };
  e.draw = [this](Engine& engine) { drawer_->draw(engine); };
  onDeviceMotion([this](glm::vec3 reading, int angle) {
    input_->motion(gameAccelerationOfMotion(reading, angle), pageSeconds());
  });
  onPageVisibility([this](bool hidden) { pageHidden(hidden); });
  setTestInterface({
      .dump = [this] { return dumpEngine(*engine_).dump(); },
      .script = [this](int id, const std::string& line) { return takeLine(id, line); },
      .loopTimes =
          [this] {
            const nlohmann::json times(std::vector<double>(loopMs_.begin(), loopMs_.end()));
            loopMs_.clear();
            return times.dump();
          },
      .buttons = [this] { return reachableButtonsJson(); },
  });
  if (!loadFirstScene(e, content_, options_, "Begin")) return false;
  last_ = pageSeconds();
  return true;
}

std::string WebGame::takeLine(int id, const std::string& line) {
  try {
    lines_.push_back({id, parseLiveScriptLine(line, "vroomtrail.script")});
  } catch (const ScriptError& err) {
    return err.what();
  }
  return {};
}

std::string WebGame::reachableButtonsJson() {
  nlohmann::json list = nlohmann::json::array();
  const glm::vec2 size(canvas_);
  for (const ReachableButton& b : reachableButtons(*engine_, size)) {
    list.push_back({{"name", b.button->gameObject().name()},
                    {"x", b.rect.x / size.x},
                    {"y", b.rect.y / size.y},
                    {"w", b.rect.w / size.x},
                    {"h", b.rect.h / size.y}});
  }
  return list.dump();
}

void WebGame::applyLiveLines() {
  for (const LiveLine& line : std::exchange(lines_, {})) {
    std::string error;
    try {
      player_->applyNow(line.action, "vroomtrail.script");
      const auto kind = line.action.kind;
      if (kind == ScriptAction::Kind::Tilt || kind == ScriptAction::Kind::Accel) input_->holdScriptedTilt();
    } catch (const ScriptError& err) {
      error = err.what();
    }
    settleScriptLine(line.id, error);
  }
}

void WebGame::pageHidden(bool hidden) {
  // The browser stops the animation frames of a hidden page: the game is
  // told now, and what it wrote goes to the database before the page may go.
  input_->pageHidden(*engine_, hidden, frame_);
  const double now = pageSeconds();
  if (hidden) {
    PreferenceStore::of(*engine_).flush();
    WebStorage::instance().afterFrame(now);
  } else {
    // The time away is not owed to the ride, nor counted as a slow frame.
    last_ = now;
    lastDrawAt_ = 0.0;
  }
}

void WebGame::offerRide(const Replay& ride) {
  // The page's own clock names the file; the ride's recorded date may be another.
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char name[64];
  std::strftime(name, sizeof name, "vroomtrail-ride-%Y-%m-%d-%H%M%S", &local);
  const std::string file = name + std::string(Replay::kExtension);
  const bool shared = offerWebFile(encodeReplay(ride), file, "application/octet-stream", "Vroomtrail", "");
  engine_->log().write(shared ? "rides: the browser's share sheet, with " + file : "rides: " + file + " downloaded");
  showPageNotice(formatText(translate(*engine_, "replay_saved"), {file}), kSaveNoticeSeconds);
}

void WebGame::frame() {
  const auto began = std::chrono::steady_clock::now();
  const double now = pageSeconds();
  canvas_ = fitCanvasToPage();
  const int due = pacer_.take(now - last_);
  last_ = now;
  if (due == 0) return;  // a screen faster than 60 a second
  // A change in the settings shows at the next drawn frame.
  applyRenderScale(renderScale_, *renderer_, PreferenceStore::of(*engine_));
  for (int i = 0; i < due; ++i) {
    drawer_->drawNextFrame(i == due - 1, canvas_);
    player_->applyDue(frame_);
    if (i == 0) applyLiveLines();
    if (options_.autopilot) autopilot_.drive(*engine_, player_->touches(), player_->acceleration());
    engine_->runFrame(static_cast<float>(kFramePeriod));
    ++frame_;
    recording_->afterFrame(*engine_, frame_);
  }
  // WebGL draws in the browser's GPU process after this returns, so the
  // renderer's own clock sees only the calls; the time between animation
  // frames is what a frame really costs. A display's refresh jitters around
  // its period, so a page that keeps up is held to be within the budget.
  const double sinceLastDraw = lastDrawAt_ > 0.0 ? (now - lastDrawAt_) * 1000.0 : 0.0;
  lastDrawAt_ = now;
  if (sinceLastDraw > 0.0) renderer_->renderScale().frameDrawn(std::max(0.0, sinceLastDraw - kRefreshJitterMs), now);
  stats_.shown(due, began);
  WebStorage::instance().afterFrame(now);
  if (!firstFrameMarked_ && engine_->activeScene() == "Begin") {
    firstFrameMarked_ = true;
    markFirstFrame();
  }
  loopMs_.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count());
  if (loopMs_.size() > kKeptLoopTimes) loopMs_.pop_front();
}

std::unique_ptr<WebGame> game;

}  // namespace

}  // namespace vt

int main(int argc, char** argv) {
  vt::CommandLine options;
  if (auto status = vt::parseCommandLine(argc, argv, options)) return *status;
  if (options.headless) {
    std::cerr << "vroomtrail: a page plays in its canvas; the headless runner is vroomtrail_node\n";
    return 2;
  }
  if (!options.seedGiven) options.seed = std::random_device{}();
  if (options.contentDir.empty()) options.contentDir = vt::kContent;
  if (options.connectivityUrl.empty()) options.connectivityUrl = vt::kOnlineCheck;
  options.dataDir = vt::kSaves;
  vt::game = std::make_unique<vt::WebGame>(options);
  vt::WebStorage::open(vt::kSaves, [](bool kept) {
    if (!vt::game->start(kept)) {
      vt::game.reset();
      return;
    }
    vt::runPageLoop([] { vt::game->frame(); });
  });
  // The page keeps the program after main returns; the game starts once the
  // saves are loaded.
  return 0;
}
