/*
 * Records a run to a file and sets up its replay. When recording, beginRecording builds the header
 * and takes the stored files, recordWorld adds the device facts, recordingUpTo copies in the
 * input, and saveRecording writes the file. When replaying, openReplay checks a file against this
 * game and turns its header and input into a ReplayPlan, which writeStoredState and
 * applyRecordedWorld then help to bring about. Both sides share the header's keys: what
 * beginRecording and recordWorld write, readPlan must find under the same name, type and words.
 */
#include "app/replay_run.h"

#include <cstdio>
#include <iostream>
#include <system_error>

#include "app/content_folder.h"
#include "platform/engine/debug_log.h"
#include "platform/engine/engine.h"
#include "platform/headless/headless_device_facts.h"
#include "platform/headless/headless_services.h"
#include "platform/headless/input_recorder.h"
#include "platform/headless/script_player.h"
#include "platform/headless/scripted_http_probe.h"
#include "platform/replay/content_hash.h"
#include "platform/storage/atomic_file.h"
#include "scenes/clear_all_confirm.h"
#include "screens/button_keys.h"
#include "screens/menu_begin_script.h"

namespace vt {

namespace {

// The data folder's files a ride reads; what the game writes there besides
// (the lock, the device id, analytics, rides/) does not steer a ride.
constexpr const char* kStateFiles[] = {"prefs.json", "savedGames.gd", "savedGamesBg.gd"};
// The limit holds for one file, not for the three together: 1 << 20 is 1,048,576 bytes.
constexpr std::size_t kMaxStateFileBytes = 1u << 20;

// Recording and replaying both hash the folder chosen here, so an omitted content folder means the
// same default to both.
std::filesystem::path contentFolderOf(const CommandLine& options) {
  return options.contentDir.empty() ? defaultContentFolder() : options.contentDir;
}

// The reason is escaped as well as the path, since it can quote text out of the recording, such as
// its version, and control characters there would reach the terminal.
void refuse(const std::filesystem::path& file, const std::string& why) {
  std::cerr << "vroomtrail: " << escapeControls(file.string()) << ": " << escapeControls(why) << "\n";
}

// The header's facts, read with their types checked; a throw names the fault.
struct HeaderError {
  // A fragment, not a sentence: openReplay prints it after "its header's ", so it reads on from
  // there, as in "seed" is of the wrong kind.
  std::string what;
};

// Turns the JSON library's type errors into HeaderError, the one type openReplay catches around
// the header. If `object` is no JSON object at all, find() gives end(), so it is reported as a
// missing key. Number kinds still convert silently (2.5 read as an int gives 2), which is why
// whole numbers go through wholeField instead.
template <typename T>
T field(const nlohmann::json& object, const char* key) {
  auto it = object.find(key);
  if (it == object.end()) throw HeaderError{std::string("no \"") + key + "\""};
  try {
    return it->get<T>();
  } catch (const nlohmann::json::exception&) {
    throw HeaderError{std::string("\"") + key + "\" is of the wrong kind"};
  }
}

// Takes a whole number within lo..hi, both ends included. `hi` must not be negative, because it is
// cast to unsigned for the first comparison.
long wholeField(const nlohmann::json& object, const char* key, long lo, long hi) {
  const nlohmann::json v = field<nlohmann::json>(object, key);
  // Large unsigned values are compared before the signed reads: 18446744073709551615 would come
  // out of get<int64_t>() as -1 and be judged as that.
  if (!v.is_number_integer() || (v.is_number_unsigned() && v.get<uint64_t>() > static_cast<uint64_t>(hi)) ||
      v.get<int64_t>() < lo || v.get<int64_t>() > hi) {
    throw HeaderError{std::string("\"") + key + "\" is out of " + std::to_string(lo) + ".." + std::to_string(hi)};
  }
  // Both bounds are longs, so a value that got this far fits.
  return static_cast<long>(v.get<int64_t>());
}

// Fills the plan from its own header, throwing HeaderError at the first fault. The order matters
// in one place: plan.frames must be set before rideStart, which is bounded by it.
void readPlan(ReplayPlan& plan, const CommandLine& given) {
  const nlohmann::json& h = plan.replay.header;
  CommandLine& o = plan.options;
  // Starting from defaults means that only the options copied next come from today's command line.
  // They concern where the content lies and how the run is shown; whatever steers the ride has to
  // come from the header, so a new option of that kind needs a line here and one in
  // beginRecording.
  o = CommandLine{};
  o.headless = given.headless;
  o.contentDir = given.contentDir;
  o.stats = given.stats;
  o.dump = given.dump;
  o.windowWidth = given.windowWidth;
  o.windowHeight = given.windowHeight;
  o.renderScale = given.renderScale;
  o.screenshot = given.screenshot;
  // Read as raw JSON because a seed may use all 64 bits, more than wholeField's long bounds allow.
  // The parser stores non-negative whole numbers as unsigned; the signed case covers a header
  // built in code. -1 and 2.0 are both refused.
  const nlohmann::json seed = field<nlohmann::json>(h, "seed");
  if (!seed.is_number_unsigned() && !(seed.is_number_integer() && seed.get<int64_t>() >= 0))
    throw HeaderError{"\"seed\" is no whole number"};
  o.seed = seed.get<uint64_t>();
  o.seedGiven = true;
  // With 600 recorded frames, --frames 100 gives o.frames 100 and --frames 900 gives 600. A
  // recording of 0 frames is accepted, and o.frames is then 1.
  plan.frames = wholeField(h, "frames", 0, std::numeric_limits<long>::max());
  // --frames may stop a replay early (a screenshot of it, say), never run it past its end.
  o.frames = std::max(1L, given.framesGiven ? std::min(given.frames, plan.frames) : plan.frames);
  o.framesGiven = true;
  // A pair [width, height]. Whole numbers up to 100000 are exact as floats, so the conversion
  // changes nothing.
  const auto drawable = field<std::vector<int>>(h, "drawable");
  if (drawable.size() != 2 || drawable[0] < 1 || drawable[1] < 1 || drawable[0] > 100000 || drawable[1] > 100000)
    throw HeaderError{"\"drawable\" is no size"};
  plan.drawable = {static_cast<float>(drawable[0]), static_cast<float>(drawable[1])};

  const auto run = field<nlohmann::json>(h, "run");
  o.scene = field<std::string>(run, "scene");
  if (o.scene.empty()) throw HeaderError{"\"scene\" is empty"};
  // The upper bound is int's own maximum, so the cast from long cannot cut the number.
  o.vehicle = static_cast<int>(wholeField(run, "vehicle", 0, std::numeric_limits<int>::max()));
  o.background = static_cast<int>(wholeField(run, "background", 0, std::numeric_limits<int>::max()));
  o.gameType = field<std::string>(run, "gameType");
  if (!o.gameType.empty() && o.gameType != "moto" && o.gameType != "car") throw HeaderError{"\"gameType\" is unknown"};
  o.connectivityUrl = field<std::string>(run, "connectivityUrl");
  // Kept apart from o.language, which gets the device's language below whether or not the recorded
  // command line named one; after that, its being filled no longer tells the two cases apart.
  plan.languageGiven = field<bool>(run, "languageGiven");

  const auto device = field<nlohmann::json>(h, "device");
  o.language = field<std::string>(device, "language");
  o.date = field<std::string>(device, "date");
  if (!parseLocalDateTime(o.date)) throw HeaderError{"\"date\" is no date"};
  // The UTC day the run was given apart from its date (a ride of the day's seed); older files have none.
  if (device.contains("utcDate")) {
    o.utcDate = field<std::string>(device, "utcDate");
    if (!o.utcDate.empty() && !isCalendarDate(o.utcDate)) throw HeaderError{"\"utcDate\" is no day"};
  }
  o.sdkLevel = static_cast<int>(wholeField(device, "sdkLevel", 0, 1000));
  o.deviceId = field<std::string>(device, "deviceId");
  // Just the two words recordWorld writes are taken. Another word is refused here, and likewise
  // for "answers", rather than read as the second choice, which would quietly replay a different
  // world.
  const auto controls = field<std::string>(device, "controls");
  if (controls != "touch" && controls != "keys") throw HeaderError{"\"controls\" is unknown"};
  plan.keysAndMouse = controls == "keys";
  o.online = field<bool>(device, "online");
  const auto answers = field<std::string>(device, "answers");
  if (answers != "recorded" && answers != "scripted") throw HeaderError{"\"answers\" is unknown"};
  plan.recordedAnswers = answers == "recorded";

  // Without a "ride" entry the whole run counts as the ride, from frame 0.
  plan.rideStart = 0;
  if (auto ride = h.find("ride"); ride != h.end()) plan.rideStart = wholeField(*ride, "startFrame", 0, plan.frames);
}

}  // namespace

// Gives name and raw bytes in the order of kStateFiles, without parsing them. A file that is
// absent gets no entry, so the replay's folder lacks it too and the game meets the same absence.
std::vector<std::pair<std::string, std::string>> readStoredState(const std::filesystem::path& dataDir) {
  std::vector<std::pair<std::string, std::string>> state;
  for (const char* name : kStateFiles) {
    std::error_code ec;
    // The error_code form answers false where the other would throw, so a folder that cannot be
    // looked into counts as one without the file.
    if (!std::filesystem::is_regular_file(dataDir / name, ec)) continue;
    std::string error;
    // One the game could not read either is kept as it is: the ride met it so.
    if (auto bytes = readWholeFile(dataDir / name, &error, kMaxStateFileBytes)) state.emplace_back(name, *bytes);
  }
  return state;
}

// Stops at the first file that fails; those written before it stay in the folder.
bool writeStoredState(const std::filesystem::path& dir, const std::vector<std::pair<std::string, std::string>>& state) {
  for (const auto& [name, bytes] : state) {
    std::string error;
    if (!writeFileAtomically(dir / name, bytes, &error)) {
      std::cerr << "vroomtrail: cannot set up the replay's data folder: " << escapeControls(error) << "\n";
      return false;
    }
  }
  return true;
}

// The checks run from cheap to costly: the file itself, version, backend, then the hash of the
// content, and only then the rest of the header. Each refusal prints its own line and gives
// nullopt, so a returned plan has passed them all.
std::optional<ReplayPlan> openReplay(const CommandLine& given) {
  auto [replay, error] = readReplayFile(given.replay);
  if (!replay) {
    refuse(given.replay, error.what);
    return std::nullopt;
  }
  ReplayPlan plan;
  plan.file = given.replay;
  plan.replay = std::move(*replay);
  // Bound after the move, so it refers to the plan's own header, the one readPlan reads too.
  const nlohmann::json& h = plan.replay.header;
  try {
    const auto version = field<std::string>(h, "version");
    if (version != VT_VERSION) {
      refuse(given.replay, "recorded by vroomtrail " + version + "; this is " VT_VERSION);
      return std::nullopt;
    }
    const auto backend = field<std::string>(h, "backend");
    if (backend != kBackendKind) {
      refuse(given.replay,
             "recorded on the " + backend + " backend, whose arithmetic differs; this is the " + kBackendKind + " one");
      return std::nullopt;
    }
    std::string hashError;
    // The header holds a hash and no path, so the content may lie in another folder than it did
    // when recorded, as long as the hash agrees.
    const std::optional<std::string> hash = contentHash(contentFolderOf(given), &hashError);
    if (!hash) {
      refuse(given.replay, "cannot hash the content: " + hashError);
      return std::nullopt;
    }
    if (field<std::string>(h, "content") != *hash) {
      refuse(given.replay, "recorded with other content files than " + contentFolderOf(given).string());
      return std::nullopt;
    }
    readPlan(plan, given);
  } catch (const HeaderError& e) {
    refuse(given.replay, "not a recording this game can play: its header's " + e.what);
    return std::nullopt;
  }
  plan.script.file = given.replay;
  // A copy, so that dumps added below do not get into plan.replay.input.
  plan.script.actions = plan.replay.input;
  if (!given.script.empty()) {
    // Dumps only: anything else would ride another ride than the recorded one.
    try {
      const Script extra = parseScript(given.script);
      for (const ScriptAction& a : extra.actions) {
        if (a.kind != ScriptAction::Kind::Dump) {
          std::cerr << escapeControls(extra.file.string()) << ":" << a.line
                    << ": a replay's script may only ask for dumps\n";
          return std::nullopt;
        }
        plan.script.actions.push_back(a);
      }
    } catch (const ScriptError& e) {
      std::cerr << escapeControls(e.what()) << "\n";
      return std::nullopt;
    }
    // The sort must be stable: actions of one frame keep their recorded order, and dumps, appended
    // last, follow them. Input at frames 10 and 20 with a dump at 10 becomes input 10, dump 10,
    // input 20.
    std::stable_sort(plan.script.actions.begin(), plan.script.actions.end(),
                     [](const ScriptAction& a, const ScriptAction& b) { return a.frame < b.frame; });
  }
  return plan;
}

// Sets only what is listed here; the recorded date, SDK level, device id and online answer travel
// in plan.options.
void applyRecordedWorld(const ReplayPlan& plan, const HeadlessServices& services, ScriptPlayer& player) {
  HeadlessDeviceFacts& device = *services.device;
  device.language = plan.options.language;
  device.controlsInUse = plan.keysAndMouse ? DeviceControls::KeysAndMouse : DeviceControls::TouchAndTilt;
  services.http->answersFromScript = plan.recordedAnswers;
  player.setKeyDrawable(plan.drawable);
}

// The handler keeps a reference to the engine, so the engine must outlive the player's use of
// pressKey.
void connectButtonKeys(Engine& engine, ScriptPlayer& player) {
  player.pressKey = [&engine](const std::string& key) {
    if (key == "addCoins" || key == "clearAll") {
      // The main menu's developer keys, as the window's --debug gives them.
      if (auto* menu = engine.findObjectOfType<MenuBeginScript>()) {
        if (key == "addCoins") menu->AddScoreTest();
        if (key == "clearAll") askClearAll(engine);
      }
      // Leaves even when there is no main menu, so a developer key never falls through to the
      // buttons below.
      return;
    }
    // A name that matches nothing here means RideAgain, so a new button key needs a branch of its
    // own.
    pressButtonKey(engine, key == "sound"       ? ButtonKey::Sound
                           : key == "dailyRide" ? ButtonKey::DailyRide
                                                : ButtonKey::RideAgain);
  };
}

// The result is not yet playable: readPlan refuses a header without "device", which recordWorld
// has to add.
std::optional<RecordingStart> beginRecording(const CommandLine& options, const std::string& firstScene,
                                             const std::filesystem::path& dataDir, glm::ivec2 drawable) {
  std::string error;
  const std::optional<std::string> hash = contentHash(contentFolderOf(options), &error);
  if (!hash) {
    std::cerr << "vroomtrail: cannot record: cannot hash the content: " << escapeControls(error) << "\n";
    return std::nullopt;
  }
  RecordingStart start;
  nlohmann::json& h = start.replay.header;
  h["game"] = "vroomtrail";
  h["version"] = VT_VERSION;
  h["backend"] = kBackendKind;
  h["seed"] = options.seed;
  h["content"] = *hash;
  h["drawable"] = {drawable.x, drawable.y};
  // Holds the place until recordingUpTo puts in the real count.
  h["frames"] = 0;
  h["run"] = {{"scene", firstScene},
              {"vehicle", options.vehicle},
              {"background", options.background},
              {"gameType", options.gameType},
              {"connectivityUrl", options.connectivityUrl},
              {"languageGiven", !options.language.empty()}};
  start.replay.state = readStoredState(dataDir);
  return start;
}

void recordWorld(RecordingStart& start, const std::string& language, const std::string& date, int sdkLevel,
                 const std::string& deviceId, bool keysAndMouse, bool online, bool recordedAnswers) {
  // Replaces the whole "device" object, so further facts have to be added after this call, as the
  // overload below does with "utcDate".
  start.replay.header["device"] = {{"language", language},
                                   {"date", date},
                                   {"sdkLevel", sdkLevel},
                                   {"deviceId", deviceId},
                                   {"controls", keysAndMouse ? "keys" : "touch"},
                                   {"online", online},
                                   {"answers", recordedAnswers ? "recorded" : "scripted"}};
}

void recordWorld(RecordingStart& start, const HeadlessServices& services) {
  const HeadlessDeviceFacts& device = *services.device;
  const LocalDateTime& t = device.dateTime;
  recordWorld(start, device.language, dateText(t.year, t.month, t.day, t.hour, t.minute, t.second), device.sdk,
              device.id, device.controlsInUse == DeviceControls::KeysAndMouse, services.http->online,
              services.http->answersFromScript);
  start.replay.header["device"]["utcDate"] = device.utcDay;
}

// Works on a copy, so one start can give several recordings, each with a later end.
Replay recordingUpTo(const RecordingStart& start, const InputRecorder& recorder, long frames) {
  Replay replay = start.replay;
  replay.header["frames"] = frames;
  for (const ScriptAction& a : recorder.actions()) {
    // Frames count from 0: with `frames` 100, actions of frames 0 to 99 are kept. Stopping at the
    // first later one relies on the recorder listing its actions in frame order.
    if (a.frame >= frames) break;
    replay.input.push_back(a);
  }
  return replay;
}

bool saveRecording(const std::filesystem::path& file, const Replay& replay) {
  std::string error;
  if (writeReplayFile(file, replay, &error)) return true;
  std::cerr << "vroomtrail: cannot write the recording: " << escapeControls(error) << "\n";
  return false;
}

// `args` begins after the word "replay", which main has taken off. There is no check of version,
// backend or content, so a recording openReplay refuses for those can still be shown.
int showReplay(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() != 2 || args[0] != "show") {
    err << "usage: vroomtrail replay show FILE\n";
    return 2;
  }
  auto [replay, error] = readReplayFile(args[1]);
  if (!replay) {
    err << "vroomtrail: " << escapeControls(args[1]) << ": " << escapeControls(error.what) << "\n";
    return 2;
  }
  // With the replace handler, bytes that are not valid UTF-8 print as the replacement character;
  // the default handler would throw.
  out << replay->header.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
  for (const auto& [name, bytes] : replay->state)
    out << "state: " << escapeControls(name) << ", " << bytes.size() << " bytes\n";
  for (const auto& [name, bytes] : replay->sections)
    out << "section: " << escapeControls(name) << ", " << bytes.size() << " bytes\n";
  for (const ScriptAction& a : replay->input) out << scriptLine(a) << "\n";
  return 0;
}

// Like the builders after it, this leaves the action's frame at its default. The frame has to be
// set before recordingUpTo can sort out what belongs to a recording.
ScriptAction clickOf(const std::string& object) {
  ScriptAction a;
  a.kind = ScriptAction::Kind::Click;
  a.name = object;
  return a;
}

ScriptAction pressOf(const std::string& key) {
  ScriptAction a;
  a.kind = ScriptAction::Kind::Press;
  a.name = key;
  return a;
}

ScriptAction appPauseOf(bool paused) {
  ScriptAction a;
  a.kind = ScriptAction::Kind::AppPause;
  a.appPaused = paused;
  return a;
}

ScriptAction keyOf(std::string_view key) {
  ScriptAction a;
  a.kind = ScriptAction::Kind::Key;
  a.name = key;
  return a;
}

ScriptAction drawableOf(glm::ivec2 size) {
  ScriptAction a;
  a.kind = ScriptAction::Kind::Drawable;
  a.drawable = size;
  return a;
}

// The widths are minimums, filled with zeros: month 3 becomes 03. readPlan has to be able to parse
// this text again, so the two must change together.
std::string dateText(int year, int month, int day, int hour, int minute, int second) {
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour, minute, second);
  return text;
}

}  // namespace vt
