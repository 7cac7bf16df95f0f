#include "platform/headless/script_player.h"

#include <nlohmann/json.hpp>

#include "platform/engine/dump.h"
#include "platform/engine/engine.h"
#include "platform/headless/headless_device_facts.h"
#include "platform/headless/headless_services.h"
#include "platform/headless/recording_share.h"
#include "platform/headless/scripted_http_probe.h"
#include "platform/services/simulated_ad_networks.h"
#include "platform/storage/atomic_file.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_focus.h"

namespace vt {

ScriptPlayer::ScriptPlayer(Engine& engine, const HeadlessServices* services) : engine_(engine), services_(services) {}

bool writeDump(const Engine& engine, const std::filesystem::path& file, std::string* error) {
  return writeOutputFile(file, dumpEngine(engine).dump(2) + "\n", error);
}

void ScriptPlayer::load(Script script) {
  // Unknown scenes are known before the first frame.
  for (const ScriptAction& a : script.actions) {
    if (a.kind == ScriptAction::Kind::Load && !engine_.hasScene(a.name)) {
      throw ScriptError(script.file.string() + ":" + std::to_string(a.line) + ": no scene named \"" + a.name + "\"");
    }
  }
  script_ = std::move(script);
  next_ = 0;
}

void ScriptPlayer::applyDue(long frame) {
  if (!script_) return;
  const std::vector<ScriptAction>& actions = script_->actions;
  while (next_ < actions.size() && actions[next_].frame <= frame) apply(actions[next_++]);
}

void ScriptPlayer::sample(Engine& e) {
  touches_.beginFrame(e.input().touches);
  e.input().acceleration = acceleration_;
}

void ScriptPlayer::apply(const ScriptAction& a) {
  auto fail = [&](const std::string& what) {
    throw ScriptError(script_->file.string() + ":" + std::to_string(a.line) + ": " + what);
  };
  switch (a.kind) {
    case ScriptAction::Kind::Touch:
      switch (a.touch) {
        case ScriptAction::TouchKind::Down: touches_.fingerDown(a.finger, a.position); break;
        case ScriptAction::TouchKind::Move: touches_.fingerMove(a.finger, a.position); break;
        case ScriptAction::TouchKind::Up: touches_.fingerUp(a.finger, a.position); break;
        case ScriptAction::TouchKind::Cancel: touches_.fingerCancel(a.finger); break;
      }
      break;
    case ScriptAction::Kind::Tilt: acceleration_.x = a.tilt; break;
    case ScriptAction::Kind::Accel: acceleration_ = a.accel; break;
    case ScriptAction::Kind::Click: {
      GameObject* o = engine_.find(a.name);
      if (!o) fail("no active object named \"" + a.name + "\"");
      Button* button = o->getComponent<Button>();
      if (!button) fail("the object \"" + a.name + "\" has no button");
      button->click();
      break;
    }
    case ScriptAction::Kind::Load:
      if (!engine_.loadSceneNow(a.name)) fail("no scene named \"" + a.name + "\"");
      break;
    case ScriptAction::Kind::Dump: {
      std::string error;
      if (!writeDump(engine_, a.name, &error)) fail("cannot write the dump: " + error);
      break;
    }
    case ScriptAction::Kind::AppPause: engine_.applicationPause(a.appPaused); break;
    case ScriptAction::Kind::Key:
      UiFocus::of(engine_).command(engine_, kHeadlessDrawable, *menuCommandOfKey(a.name));
      break;
    case ScriptAction::Kind::Online: services_->http->online = a.online; break;
    case ScriptAction::Kind::Date: services_->device->dateTime = *parseLocalDateTime(a.name); break;
    case ScriptAction::Kind::SdkLevel: services_->device->sdk = a.sdkLevel; break;
    case ScriptAction::Kind::DeviceId: services_->device->id = a.name; break;
    case ScriptAction::Kind::Permission: services_->share->answer(a.granted); break;
    case ScriptAction::Kind::AdReady: services_->ads->setReady(a.name, true); break;
    case ScriptAction::Kind::AdNotReady: services_->ads->setReady(a.name, false); break;
    case ScriptAction::Kind::AdFailNextLoad: services_->ads->failNextLoad(a.name); break;
    case ScriptAction::Kind::AdShown:
      if (!services_->ads->shown()) fail("no ad is on the screen");
      if (a.name == "click") {
        services_->ads->clickShown();
      } else {
        services_->ads->closeShown(a.name == "watch");
      }
      break;
  }
}

}  // namespace vt
