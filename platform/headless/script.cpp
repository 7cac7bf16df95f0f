/*
 * Turns script text, one JSON object a line, into ScriptActions and turns actions back into such
 * lines. Whole files go through parseScript and parseScriptText, single live lines through
 * parseLiveScriptLine, and both paths meet in parseLine, which holds the format's rules.
 * scriptLine is the way back, and scriptActionProblem checks the values of an action that did not
 * come from the parser. Problems in the input are thrown as ScriptError with a text that names the
 * source. The kActions table ties the JSON key to the action's kind, so a new kind needs its name
 * there and a case in the parser, the writer and the checker.
 */
#include "platform/headless/script.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/services/device_facts.h"
#include "platform/services/simulated_ad_networks.h"
#include "platform/storage/atomic_file.h"
#include "platform/ui/ui_focus.h"

namespace vt {

namespace {

// Indexed by ScriptAction::Kind: keep the two in the same order.
const char* kActions[] = {"touch",   "tilt",       "accel",          "click",   "load",     "dump",     "appPause",
                          "key",     "online",     "date",           "utcDate", "sdkLevel", "deviceId", "permission",
                          "adReady", "adNotReady", "adFailNextLoad", "ad",      "answer",   "press",    "drawable"};
// Catches a missing or extra name, provided Drawable stays the last kind; it cannot notice two
// names that were swapped.
static_assert(std::size(kActions) == static_cast<std::size_t>(ScriptAction::Kind::Drawable) + 1);

// A long monkey run writes a few megabytes; past this it is not a script.
constexpr std::size_t kMaxScriptBytes = 64u << 20;

// The keys that stand for buttons, and the main menu's developer keys
// (F1: coins, F2: the question to delete every stored setting).
bool isPressKey(std::string_view name) {
  // Shared by parseLine and scriptActionProblem, so that both accept the same names.
  return name == "rideAgain" || name == "sound" || name == "dailyRide" || name == "addCoins" || name == "clearAll";
}

// Marked noreturn because callers go on as if the check had held: after a failed test nothing
// below it runs.
[[noreturn]] void fail(const std::string& file, int line, const std::string& what) {
  throw ScriptError(file + ":" + std::to_string(line) + ": " + what);
}

// A JSON whole number in lo..hi. Unsigned values are compared as such: one
// past INT64_MAX must not wrap into range.
bool wholeIn(const nlohmann::json& v, int64_t lo, int64_t hi, int64_t& out) {
  if (!v.is_number_integer()) return false;
  if (v.is_number_unsigned()) {
    const uint64_t u = v.get<uint64_t>();
    // The lower bound is cast only when it is positive, since a negative one would turn into a
    // huge unsigned number. With 0..1000, the value 18446744073709551615 is refused here, where a
    // plain read as int64_t would have made it -1.
    if (u > static_cast<uint64_t>(hi) || (lo > 0 && u < static_cast<uint64_t>(lo))) return false;
    out = static_cast<int64_t>(u);
    return true;
  }
  out = v.get<int64_t>();
  return out >= lo && out <= hi;
}

// A JSON number that a float holds as a finite value.
bool finiteFloat(const nlohmann::json& v, float& out) {
  if (!v.is_number()) return false;
  const double d = v.get<double>();
  // The range is tested on the double, before the cast: 1e39 is finite as a double but lies past
  // the largest float, about 3.4e38.
  if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
  out = static_cast<float>(d);
  return true;
}

// Reads the frame first, then finds the one key that names the action, then checks that action's
// value by its own rules. A field the line does not give keeps ScriptAction's default. A
// half-filled action never gets out, because each failed check throws.
ScriptAction parseLine(const nlohmann::json& doc, const std::string& file, int line) {
  if (!doc.is_object()) fail(file, line, "a line must be a JSON object");
  ScriptAction a;
  a.line = line;
  auto frame = doc.find("frame");
  int64_t frameNumber = 0;
  // The upper bound is that of long, which differs between platforms; it makes the cast below
  // lossless.
  if (frame == doc.end() || !wholeIn(*frame, 0, std::numeric_limits<long>::max(), frameNumber)) {
    fail(file, line, "\"frame\" must be a whole number in 0.." + std::to_string(std::numeric_limits<long>::max()));
  }
  a.frame = static_cast<long>(frameNumber);

  std::string action;
  for (const auto& [key, value] : doc.items()) {
    // These keys accompany an action and are checked further down. Any other key must be an
    // action's name, so a misspelt "fingr" is reported as an unknown action and not silently
    // dropped.
    if (key == "frame" || key == "finger" || key == "pos" || key == "sampled") continue;
    if (std::find(std::begin(kActions), std::end(kActions), key) == std::end(kActions)) {
      fail(file, line, "unknown action \"" + key + "\"");
    }
    if (!action.empty()) fail(file, line, "one action a line: both \"" + action + "\" and \"" + key + "\"");
    action = key;
  }
  if (action.empty()) fail(file, line, "no action on this line");
  // The document is const, where operator[] requires the key to exist; it does, as the name was
  // taken from the document's own keys.
  const nlohmann::json& v = doc[action];

  // For actions whose value is a name: anything but a non-empty string is refused.
  auto needString = [&]() -> std::string {
    if (!v.is_string() || v.get<std::string>().empty()) fail(file, line, "\"" + action + "\" needs a name");
    return v.get<std::string>();
  };

  if (action == "touch") {
    a.kind = ScriptAction::Kind::Touch;
    // A value that is no string becomes empty text and so ends in the last branch with the same
    // message as an unknown phase.
    const std::string phase = v.is_string() ? v.get<std::string>() : "";
    if (phase == "down")
      a.touch = ScriptAction::TouchKind::Down;
    else if (phase == "move")
      a.touch = ScriptAction::TouchKind::Move;
    else if (phase == "up")
      a.touch = ScriptAction::TouchKind::Up;
    else if (phase == "cancel")
      a.touch = ScriptAction::TouchKind::Cancel;
    else
      fail(file, line, "\"touch\" must be \"down\", \"move\", \"up\" or \"cancel\"");
    if (auto f = doc.find("finger"); f != doc.end()) {
      int64_t finger = 0;
      if (!wholeIn(*f, 0, std::numeric_limits<int>::max(), finger)) {
        fail(file, line, "\"finger\" must be a whole number in 0.." + std::to_string(std::numeric_limits<int>::max()));
      }
      a.finger = static_cast<int>(finger);
    }
    // Optional, as for a cancel, which scriptLine writes without it. The coordinates are
    // fractions: [0.5, 1] passes, [0.5, 1.01] does not.
    if (auto p = doc.find("pos"); p != doc.end()) {
      const bool form = p->is_array() && p->size() == 2 && finiteFloat((*p)[0], a.position.x) &&
                        finiteFloat((*p)[1], a.position.y) && a.position.x >= 0.0f && a.position.x <= 1.0f &&
                        a.position.y >= 0.0f && a.position.y <= 1.0f;
      if (!form) fail(file, line, "\"pos\" must be [x, y], each in 0..1");
    }
  } else if (action == "tilt") {
    a.kind = ScriptAction::Kind::Tilt;
    if (!finiteFloat(v, a.tilt)) fail(file, line, "\"tilt\" must be a finite number (g)");
  } else if (action == "accel") {
    a.kind = ScriptAction::Kind::Accel;
    const bool form = v.is_array() && v.size() == 3 && finiteFloat(v[0], a.accel.x) && finiteFloat(v[1], a.accel.y) &&
                      finiteFloat(v[2], a.accel.z);
    if (!form) fail(file, line, "\"accel\" must be [x, y, z], finite numbers in g");
  } else if (action == "click") {
    a.kind = ScriptAction::Kind::Click;
    a.name = needString();
  } else if (action == "load") {
    a.kind = ScriptAction::Kind::Load;
    a.name = needString();
  } else if (action == "dump") {
    a.kind = ScriptAction::Kind::Dump;
    a.name = needString();
  } else if (action == "key") {
    a.kind = ScriptAction::Kind::Key;
    a.name = needString();
    // Only the key's validity is tested here; the action keeps the name, not the command it maps
    // to.
    if (!menuCommandOfKey(a.name)) fail(file, line, "unknown key \"" + a.name + "\"");
  } else if (action == "online") {
    a.kind = ScriptAction::Kind::Online;
    if (!v.is_boolean()) fail(file, line, "\"online\" must be true or false");
    a.online = v.get<bool>();
  } else if (action == "date") {
    a.kind = ScriptAction::Kind::Date;
    a.name = needString();
    // The text is parsed just to check it and kept as written, so scriptLine can give it back
    // unchanged.
    if (!parseLocalDateTime(a.name)) fail(file, line, "\"date\" must be \"YYYY-MM-DD\" or \"YYYY-MM-DDTHH:MM:SS\"");
  } else if (action == "utcDate") {
    a.kind = ScriptAction::Kind::UtcDate;
    a.name = needString();
    if (!isCalendarDate(a.name)) fail(file, line, "\"utcDate\" must be \"YYYY-MM-DD\"");
  } else if (action == "sdkLevel") {
    a.kind = ScriptAction::Kind::SdkLevel;
    if (!v.is_number_integer() || v.get<long>() < 0 || v.get<long>() > 1000) {
      fail(file, line, "\"sdkLevel\" must be a whole number in 0..1000");
    }
    a.sdkLevel = v.get<int>();
  } else if (action == "permission") {
    a.kind = ScriptAction::Kind::Permission;
    const std::string answer = v.is_string() ? v.get<std::string>() : "";
    if (answer != "grant" && answer != "refuse") fail(file, line, "\"permission\" must be \"grant\" or \"refuse\"");
    a.granted = answer == "grant";
  } else if (action == "deviceId") {
    a.kind = ScriptAction::Kind::DeviceId;
    a.name = needString();
  } else if (action == "adReady" || action == "adNotReady" || action == "adFailNextLoad") {
    // Three keys share one branch because their values obey the same rule: the name of a known
    // placement.
    a.kind = action == "adReady"      ? ScriptAction::Kind::AdReady
             : action == "adNotReady" ? ScriptAction::Kind::AdNotReady
                                      : ScriptAction::Kind::AdFailNextLoad;
    a.name = needString();
    if (!SimulatedAdNetworks::isPlacement(a.name)) {
      fail(file, line,
           "unknown ad placement \"" + a.name +
               "\" (A.interstitial, A.banner, A.rewardedVideo, B.default, B.rewardedVideo)");
    }
  } else if (action == "ad") {
    a.kind = ScriptAction::Kind::AdShown;
    a.name = needString();
    if (a.name != "close" && a.name != "watch" && a.name != "click") {
      fail(file, line, "\"ad\" must be \"close\", \"watch\" or \"click\"");
    }
  } else if (action == "answer") {
    a.kind = ScriptAction::Kind::ProbeAnswer;
    if (!v.is_boolean()) fail(file, line, "\"answer\" must be true or false");
    // Kept in the same field as "online"; the kind tells the two apart, and scriptLine writes both
    // from there.
    a.online = v.get<bool>();
  } else if (action == "drawable") {
    a.kind = ScriptAction::Kind::Drawable;
    int64_t w = 0, h = 0;
    const bool form = v.is_array() && v.size() == 2 && wholeIn(v[0], 1, 100000, w) && wholeIn(v[1], 1, 100000, h);
    if (!form) fail(file, line, "\"drawable\" must be [width, height], whole numbers in 1..100000");
    a.drawable = {static_cast<int>(w), static_cast<int>(h)};
  } else if (action == "press") {
    a.kind = ScriptAction::Kind::Press;
    a.name = needString();
    if (!isPressKey(a.name))
      fail(file, line, "\"press\" must be \"rideAgain\", \"sound\", \"dailyRide\", \"addCoins\" or \"clearAll\"");
  } else {
    // Only "appPause" is left at this point. A name added to kActions without a branch of its own
    // would land here and be read as a pause.
    a.kind = ScriptAction::Kind::AppPause;
    if (!v.is_boolean()) fail(file, line, "\"appPause\" must be true or false");
    a.appPaused = v.get<bool>();
  }
  if (auto sampled = doc.find("sampled"); sampled != doc.end()) {
    if (!sampled->is_boolean()) fail(file, line, "\"sampled\" must be true or false");
    a.sampled = sampled->get<bool>();
  }
  // Tested last, when the kind is known. A line such as {"frame": 3, "tilt": 0.1, "finger": 0} is
  // refused, though each of its keys is a known one.
  if (a.kind != ScriptAction::Kind::Touch && (doc.contains("finger") || doc.contains("pos"))) {
    fail(file, line, "\"finger\" and \"pos\" go with \"touch\" only");
  }
  return a;
}

}  // namespace

// Writes an action as a line that parseLine reads back, given values that scriptActionProblem
// finds nothing wrong with: a tilt that is not finite, for instance, would be written as null and
// refused on reading. Floats are widened to double and written with enough digits to return to the
// same float.
std::string scriptLine(const ScriptAction& a) {
  using K = ScriptAction::Kind;
  // Indexed by TouchKind: keep the two in the same order.
  static const char* const kTouch[] = {"down", "move", "up", "cancel"};
  // The ordered form keeps keys as inserted, so each line starts with its frame; the plain json
  // type would sort them by name.
  nlohmann::ordered_json line;
  line["frame"] = a.frame;
  const char* action = kActions[static_cast<int>(a.kind)];
  switch (a.kind) {
    case K::Touch:
      line[action] = kTouch[static_cast<int>(a.touch)];
      line["finger"] = a.finger;
      if (a.touch != ScriptAction::TouchKind::Cancel) line["pos"] = {a.position.x, a.position.y};
      break;
    case K::Tilt: line[action] = a.tilt; break;
    case K::Accel: line[action] = {a.accel.x, a.accel.y, a.accel.z}; break;
    case K::AppPause: line[action] = a.appPaused; break;
    case K::Online:
    case K::ProbeAnswer: line[action] = a.online; break;
    case K::Permission: line[action] = a.granted ? "grant" : "refuse"; break;
    case K::SdkLevel: line[action] = a.sdkLevel; break;
    case K::Drawable: line[action] = {a.drawable.x, a.drawable.y}; break;
    // The remaining kinds carry just a name. A new kind with another kind of value needs its own
    // case, or its name field would be written instead.
    default: line[action] = a.name; break;
  }
  if (a.sampled) line["sampled"] = true;
  // A recording's names are anyone's bytes: what is no UTF-8 is shown replaced.
  return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// Returns what is wrong with the action's value, or an empty string if nothing is. It repeats
// parseLine's value rules for actions built in code; the frame number is not looked at.
std::string scriptActionProblem(const ScriptAction& a) {
  using K = ScriptAction::Kind;
  const auto finite = [](float f) { return std::isfinite(f); };
  switch (a.kind) {
    case K::Touch:
      if (a.finger < 0) return "a negative finger";
      // Written as the negation of "inside", so that a NaN, for which every comparison is false,
      // counts as outside. The position of a cancel is checked too.
      if (!(a.position.x >= 0.0f && a.position.x <= 1.0f && a.position.y >= 0.0f && a.position.y <= 1.0f))
        return "a touch outside 0..1";
      break;
    case K::Tilt:
      if (!finite(a.tilt)) return "a tilt that is not a finite number";
      break;
    case K::Accel:
      if (!finite(a.accel.x) || !finite(a.accel.y) || !finite(a.accel.z))
        return "an accelerometer reading that is not finite";
      break;
    case K::Click:
    case K::Load:
    case K::Dump:
    case K::DeviceId:
      if (a.name.empty()) return "an action without its name";
      break;
    case K::Key:
      if (!menuCommandOfKey(a.name)) return "an unknown key";
      break;
    case K::Date:
      if (!parseLocalDateTime(a.name)) return "a date that is none";
      break;
    case K::UtcDate:
      if (!isCalendarDate(a.name)) return "a UTC day that is none";
      break;
    case K::SdkLevel:
      if (a.sdkLevel < 0 || a.sdkLevel > 1000) return "an SDK level out of 0..1000";
      break;
    case K::AdReady:
    case K::AdNotReady:
    case K::AdFailNextLoad:
      if (!SimulatedAdNetworks::isPlacement(a.name)) return "an unknown ad placement";
      break;
    case K::AdShown:
      if (a.name != "close" && a.name != "watch" && a.name != "click") return "an unknown answer to an ad";
      break;
    case K::Press:
      if (!isPressKey(a.name)) return "an unknown button key";
      break;
    case K::Drawable:
      if (a.drawable.x < 1 || a.drawable.y < 1 || a.drawable.x > 100000 || a.drawable.y > 100000)
        return "a drawable size out of 1..100000";
      break;
    // Pauses, the online state, probe answers and permissions carry a bool, which has no wrong
    // value.
    default: break;
  }
  return {};
}

// Reads the text line by line and returns the actions in frame order. Text without any action
// gives an empty script, not an error; the first bad line ends the reading with a ScriptError.
Script parseScriptText(const std::string& text, const std::string& fileName) {
  Script script;
  script.file = fileName;
  std::istringstream in(text);
  std::string lineText;
  int line = 0;
  while (std::getline(in, lineText)) {
    // Blank lines are counted before they are skipped, so the number in a message is the one an
    // editor shows.
    ++line;
    // The JSON reader would stop at a NUL and take the line as it was before it.
    if (lineText.find('\0') != std::string::npos) fail(fileName, line, "a NUL byte in the line");
    // The carriage return is listed because getline leaves it in place in a file with CRLF line
    // ends.
    if (lineText.find_first_not_of(" \t\r") == std::string::npos) continue;
    nlohmann::json doc;
    try {
      doc = nlohmann::json::parse(lineText);
    } catch (const nlohmann::json::exception& e) {
      // Numbers past a double's range are out_of_range, not parse errors.
      fail(fileName, line, std::string("not JSON: ") + e.what());
    }
    script.actions.push_back(parseLine(doc, fileName, line));
  }
  std::stable_sort(script.actions.begin(), script.actions.end(),
                   [](const ScriptAction& a, const ScriptAction& b) { return a.frame < b.frame; });
  return script;
}

// Reads one action that is to apply at once. The frame in the result is a placeholder of 0, so the
// caller decides when it is carried out.
ScriptAction parseLiveScriptLine(const std::string& text, const std::string& source) {
  auto failLive = [&](const std::string& what) { throw ScriptError(source + ": " + what); };
  if (text.find('\0') != std::string::npos) failLive("a NUL byte in the line");
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    failLive(std::string("not JSON: ") + e.what());
  }
  if (!doc.is_object()) failLive("a line must be a JSON object");
  if (doc.contains("frame")) failLive("a line here has no \"frame\": it applies before the next frame");
  // parseLine insists on a frame, so one is supplied after making sure that the sender gave none.
  doc["frame"] = 0;
  try {
    return parseLine(doc, source, 1);
  } catch (const ScriptError& e) {
    // "source:1: what" reads as a file's line; a live line has none.
    const std::string what = e.what();
    const std::string prefix = source + ":1: ";
    // The prefix is removed only where the text starts with it: for a source named "live",
    // "live:1: no action on this line" becomes "live: no action on this line".
    throw ScriptError(source + ": " + (what.rfind(prefix, 0) == 0 ? what.substr(prefix.size()) : what));
  }
}

Script parseScript(const std::filesystem::path& file) {
  std::string error;
  const std::optional<std::string> text = readWholeFile(file, &error, kMaxScriptBytes);
  if (!text) throw ScriptError(file.string() + ":0: " + error);
  return parseScriptText(*text, file.string());
}

}  // namespace vt
