#include "platform/headless/script.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/ui/ui_focus.h"
#include "platform/services/device_facts.h"

namespace vt {

namespace {

const char* kActions[] = {"touch", "tilt",   "accel",    "click",   "load",    "dump",
                          "appPause", "key", "online", "date", "sdkLevel", "deviceId"};

[[noreturn]] void fail(const std::string& file, int line, const std::string& what) {
  throw ScriptError(file + ":" + std::to_string(line) + ": " + what);
}

ScriptAction parseLine(const nlohmann::json& doc, const std::string& file, int line) {
  if (!doc.is_object()) fail(file, line, "a line must be a JSON object");
  ScriptAction a;
  a.line = line;
  auto frame = doc.find("frame");
  if (frame == doc.end() || !frame->is_number_integer() || frame->get<long>() < 0) {
    fail(file, line, "\"frame\" must be a whole number of 0 or more");
  }
  a.frame = frame->get<long>();

  std::string action;
  for (const auto& [key, value] : doc.items()) {
    if (key == "frame" || key == "finger" || key == "pos") continue;
    if (std::find(std::begin(kActions), std::end(kActions), key) == std::end(kActions)) {
      fail(file, line, "unknown action \"" + key + "\"");
    }
    if (!action.empty()) fail(file, line, "one action a line: both \"" + action + "\" and \"" + key + "\"");
    action = key;
  }
  if (action.empty()) fail(file, line, "no action on this line");
  const nlohmann::json& v = doc[action];

  auto needString = [&]() -> std::string {
    if (!v.is_string() || v.get<std::string>().empty()) fail(file, line, "\"" + action + "\" needs a name");
    return v.get<std::string>();
  };

  if (action == "touch") {
    a.kind = ScriptAction::Kind::Touch;
    const std::string phase = v.is_string() ? v.get<std::string>() : "";
    if (phase == "down") a.touch = ScriptAction::TouchKind::Down;
    else if (phase == "move") a.touch = ScriptAction::TouchKind::Move;
    else if (phase == "up") a.touch = ScriptAction::TouchKind::Up;
    else if (phase == "cancel") a.touch = ScriptAction::TouchKind::Cancel;
    else fail(file, line, "\"touch\" must be \"down\", \"move\", \"up\" or \"cancel\"");
    if (auto f = doc.find("finger"); f != doc.end()) {
      if (!f->is_number_integer() || f->get<int>() < 0) fail(file, line, "\"finger\" must be a whole number of 0 or more");
      a.finger = f->get<int>();
    }
    if (auto p = doc.find("pos"); p != doc.end()) {
      if (!p->is_array() || p->size() != 2 || !(*p)[0].is_number() || !(*p)[1].is_number()) {
        fail(file, line, "\"pos\" must be [x, y]");
      }
      a.position = {(*p)[0].get<float>(), (*p)[1].get<float>()};
    }
  } else if (action == "tilt") {
    a.kind = ScriptAction::Kind::Tilt;
    if (!v.is_number()) fail(file, line, "\"tilt\" must be a number (g)");
    a.tilt = v.get<float>();
  } else if (action == "accel") {
    a.kind = ScriptAction::Kind::Accel;
    if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number()) {
      fail(file, line, "\"accel\" must be [x, y, z] in g");
    }
    a.accel = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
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
    if (!menuCommandOfKey(a.name)) fail(file, line, "unknown key \"" + a.name + "\"");
  } else if (action == "online") {
    a.kind = ScriptAction::Kind::Online;
    if (!v.is_boolean()) fail(file, line, "\"online\" must be true or false");
    a.online = v.get<bool>();
  } else if (action == "date") {
    a.kind = ScriptAction::Kind::Date;
    a.name = needString();
    if (!parseLocalDateTime(a.name)) fail(file, line, "\"date\" must be \"YYYY-MM-DD\" or \"YYYY-MM-DDTHH:MM:SS\"");
  } else if (action == "sdkLevel") {
    a.kind = ScriptAction::Kind::SdkLevel;
    if (!v.is_number_integer() || v.get<long>() < 0 || v.get<long>() > 1000) {
      fail(file, line, "\"sdkLevel\" must be a whole number in 0..1000");
    }
    a.sdkLevel = v.get<int>();
  } else if (action == "deviceId") {
    a.kind = ScriptAction::Kind::DeviceId;
    a.name = needString();
  } else {
    a.kind = ScriptAction::Kind::AppPause;
    if (!v.is_boolean()) fail(file, line, "\"appPause\" must be true or false");
    a.appPaused = v.get<bool>();
  }
  if (a.kind != ScriptAction::Kind::Touch && (doc.contains("finger") || doc.contains("pos"))) {
    fail(file, line, "\"finger\" and \"pos\" go with \"touch\" only");
  }
  return a;
}

}  // namespace

Script parseScriptText(const std::string& text, const std::string& fileName) {
  Script script;
  script.file = fileName;
  std::istringstream in(text);
  std::string lineText;
  int line = 0;
  while (std::getline(in, lineText)) {
    ++line;
    if (lineText.find_first_not_of(" \t\r") == std::string::npos) continue;
    nlohmann::json doc;
    try {
      doc = nlohmann::json::parse(lineText);
    } catch (const nlohmann::json::parse_error& e) {
      fail(fileName, line, std::string("not JSON: ") + e.what());
    }
    script.actions.push_back(parseLine(doc, fileName, line));
  }
  std::stable_sort(script.actions.begin(), script.actions.end(),
                   [](const ScriptAction& a, const ScriptAction& b) { return a.frame < b.frame; });
  return script;
}

Script parseScript(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw ScriptError(file.string() + ":0: cannot open the script");
  std::ostringstream text;
  text << in.rdbuf();
  return parseScriptText(text.str(), file.string());
}

}  // namespace vt
