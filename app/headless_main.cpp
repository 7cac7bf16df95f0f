/*
 * Runs the game without a window, from a command line or from a replay, and returns 0 when the run
 * completes or 2 when a step fails. A replay is first turned into a plan whose options and stored
 * state stand in for the caller's. The data folder is filled and locked, the content loaded, the
 * engine set up and the first scene loaded; then the runner steps the frames with the autopilot,
 * statistics and recorder hooked in.
 */
#include "app/headless_main.h"

#include <chrono>
#include <iostream>
#include <system_error>

#include "app/autopilot.h"
#include "app/command_line.h"
#include "app/game_setup.h"
#include "app/replay_run.h"
#include "app/ride_stats.h"
#include "app/startup_clock.h"
#include "platform/engine/debug_log.h"
#include "platform/engine/engine.h"
#include "platform/headless/headless_device_facts.h"
#include "platform/headless/headless_runner.h"
#include "platform/headless/input_recorder.h"
#include "platform/headless/scripted_http_probe.h"
#include "platform/services/services.h"
#include "platform/services/simulated_ad_networks.h"
#include "platform/storage/preference_store.h"
#include "services/device_language.h"

namespace vt {

void applyRunSettings(const CommandLine& options, const Content& content, const HeadlessServices& services) {
  services.ads->settings = content.settings.ads;
  HeadlessDeviceFacts& device = *services.device;
  if (!options.language.empty()) device.language = options.language;
  if (!options.date.empty()) device.dateTime = *parseLocalDateTime(options.date);
  if (!options.utcDate.empty()) device.utcDay = options.utcDate;
  // Zero can be asked for as a level, so a negative number marks the option as not given.
  if (options.sdkLevel >= 0) device.sdk = options.sdkLevel;
  if (!options.deviceId.empty()) device.id = options.deviceId;
  services.http->online = options.online;
}

int runHeadless(const CommandLine& given) {
  // A replay rides with the recorded run's options, from its stored state.
  std::optional<ReplayPlan> plan;
  if (!given.replay.empty()) {
    plan = openReplay(given);
    if (!plan) return 2;
  }
  // Refers into plan or to given, whichever applies. The recording's path is still read from
  // given, as it belongs to this run and not to the one replayed.
  const CommandLine& options = plan ? plan->options : given;
  // Declared before the lock and the engine, so it is destroyed after them and the folder is
  // removed only once both have let go of it.
  std::optional<ScratchFolder> scratch;
  std::filesystem::path dataDir = plan ? std::filesystem::path() : options.dataDir;
  if (dataDir.empty()) {
    scratch.emplace(plan ? "vroomtrail-replay-" : "vroomtrail-headless-");
    dataDir = scratch->path();
  }
  // The stored state must be in place before the preferences are opened, since they are read at
  // that moment.
  if (plan && !writeStoredState(dataDir, plan->replay.state)) return 2;
  // Held until the game has written its last.
  const std::optional<DataFolderLock> lock = prepareDataFolder(dataDir);
  if (!lock) return 2;

  const std::shared_ptr<const Content> content = loadGameContent(options);
  if (!content) return 2;
  // Taken before the game reads the folder: the state the run starts from.
  std::optional<RecordingStart> recording;
  if (!given.record.empty()) {
    recording = beginRecording(options, options.scene.empty() ? kHeadlessFirstScene : options.scene, dataDir,
                               glm::ivec2(kHeadlessDrawable));
    if (!recording) return 2;
  }
  try {
    HeadlessRunner::Options run;
    run.frames = options.frames;
    run.frameDuration = options.dt;
    run.dumpFile = options.dump;
    if (plan) {
      run.script = plan->script;
    } else if (!options.script.empty()) {
      run.script = parseScript(options.script);
    }

    Engine engine(EngineConfig{dataDir, options.seed});
    // Read as the game starts, so that a complaint about the file heads the log.
    openGamePreferences(engine);
    engine.log().setSink([](std::string_view line) { std::cerr << line << "\n"; });
    setUpGame(engine, content);
    if (plan ? plan->languageGiven : !options.language.empty()) languageGivenForRun(engine);
    HeadlessRunner runner(engine);
    applyRunSettings(options, *content, runner.services());
    // Follows the command line's settings, so the recorded world has the last word where both set
    // the same thing.
    if (plan) applyRecordedWorld(*plan, runner.services(), runner.player());
    connectButtonKeys(engine, runner.player());
    InputRecorder recorder;
    // Hooked up before the first scene loads, so what happens during that load can be recorded
    // too.
    if (recording) {
      recordWorld(*recording, runner.services());
      runner.player().record(&recorder);
    }
    if (!loadFirstScene(engine, content, options, kHeadlessFirstScene)) return 2;

    Autopilot autopilot;
    if (recording) autopilot.clicked = [&recorder](const std::string& object) { recorder.record(clickOf(object)); };
    RideStats stats;
    runner.beforeFrame = [&](Engine& e, HeadlessRunner& r) {
      if (options.autopilot) autopilot.drive(e, r.touches(), r.acceleration());
      if (options.stats) stats.beginFrame(e);
    };
    double firstFrameMs = 0.0;
    runner.afterFrame = [&](Engine& e) {
      if (firstFrameMs == 0.0) firstFrameMs = millisecondsSinceStart();
      if (options.stats) stats.endFrame(e);
      return true;
    };
    runner.run(run);
    // Takes the frames the runner really ran, not the number asked for in the options.
    if (recording && !saveRecording(given.record, recordingUpTo(*recording, recorder, runner.framesRun()))) return 2;
    if (options.stats) {
      stats.print(engine, std::cout);
      std::cout << "start-up to the end of the first frame: " << firstFrameMs << " ms\n";
    }
    const auto shutdownStart = std::chrono::steady_clock::now();
    // Runs while the data folder's lock is still held, as the lock outlives this block.
    engine.shutdown();
    if (options.stats) {
      std::cout << "shutdown: "
                << std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - shutdownStart).count()
                << " ms\n";
    }
  } catch (const ScriptError& e) {
    std::cerr << escapeControls(e.what()) << "\n";
    return 2;
  }
  return 0;
}

}  // namespace vt
