/*
 * Turns script actions into calls on the engine, the touch tracker and the simulated services. A
 * scripted frame has two steps: applyDue() carries out the lines that are due and sets aside those
 * marked sampled, then sample() carries those out and hands touches and acceleration to the
 * engine's input. Both steps and applyNow() go through apply(), which reports a refusal as a
 * ScriptError headed by its source. An attached recorder gets touches and acceleration as they are
 * sampled, and other actions except dumps once they have succeeded.
 */
#include "platform/headless/script_player.h"

#include <nlohmann/json.hpp>

#include "platform/engine/dump.h"
#include "platform/engine/engine.h"
#include "platform/headless/headless_device_facts.h"
#include "platform/headless/headless_services.h"
#include "platform/headless/input_recorder.h"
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
  // Reached only when every scene is known, so a throw above leaves the earlier script and its
  // position as they were.
  script_ = std::move(script);
  next_ = 0;
}

void ScriptPlayer::applyDue(long frame) {
  // The recorder needs the frame even without a script, since applyNow() and sample() feed it too.
  if (recorder_) recorder_->setFrame(frame);
  if (!script_) return;
  const std::vector<ScriptAction>& actions = script_->actions;
  // Relies on the actions being sorted by frame, as the loop stops at the first later one. Skipped
  // frames are caught up: after applyDue(1), applyDue(5) takes the lines of frames 2 to 5 in
  // order.
  while (next_ < actions.size() && actions[next_].frame <= frame) {
    // The position moves on before the line is applied, so a line that throws is not tried again
    // by the next call.
    const ScriptAction& a = actions[next_++];
    if (a.sampled) {
      // Points into the script's own vector, which must stay in place until sample() has run.
      sampledDue_.push_back(&a);
      continue;
    }
    apply(a, script_->file.string() + ":" + std::to_string(a.line));
  }
}

void ScriptPlayer::sample(Engine& e) {
  // Deferred lines go first, so a touch or tilt among them still belongs to this frame's input.
  for (const ScriptAction* a : sampledDue_) apply(*a, script_->file.string() + ":" + std::to_string(a->line));
  sampledDue_.clear();
  if (recorder_) recorder_->sampled(touches_.pending(), acceleration_);
  touches_.beginFrame(e.input().touches);
  e.input().acceleration = acceleration_;
}

void ScriptPlayer::applyNow(const ScriptAction& action, const std::string& source) { apply(action, source); }

namespace {

// The input is kept as the engine samples it, and a recording's replay
// writes its own dumps.
bool keptAsApplied(ScriptAction::Kind k) {
  using K = ScriptAction::Kind;
  return k != K::Touch && k != K::Tilt && k != K::Accel && k != K::Dump;
}

}  // namespace

void ScriptPlayer::apply(const ScriptAction& a, const std::string& source) {
  auto fail = [&](const std::string& what) { throw ScriptError(source + ": " + what); };
  // A player without services and a services struct with a null entry both arrive here as null.
  // The result is a reference, so assigning through it changes the service itself.
  const auto need = [&](const auto& service, const char* action) -> decltype(*service) {
    if (!service) fail(std::string("\"") + action + "\" steers a headless run's world, which this game does not meet");
    return *service;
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
    // Only x changes: from the initial (0, 0, -1), a tilt of 0.3 gives (0.3, 0, -1).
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
      // An action from applyNow() has not been through the check in load(), so the scene can still
      // be unknown here.
      if (!engine_.loadSceneNow(a.name)) fail("no scene named \"" + a.name + "\"");
      break;
    case ScriptAction::Kind::Dump: {
      std::string error;
      if (!writeDump(engine_, a.name, &error)) fail("cannot write the dump: " + error);
      break;
    }
    case ScriptAction::Kind::AppPause: engine_.applicationPause(a.appPaused); break;
    case ScriptAction::Kind::Key: UiFocus::of(engine_).command(engine_, keyDrawable_, *menuCommandOfKey(a.name)); break;
    case ScriptAction::Kind::Online: need(services_ ? services_->http : nullptr, "online").online = a.online; break;
    case ScriptAction::Kind::Date:
      need(services_ ? services_->device : nullptr, "date").dateTime = *parseLocalDateTime(a.name);
      break;
    case ScriptAction::Kind::UtcDate: need(services_ ? services_->device : nullptr, "utcDate").utcDay = a.name; break;
    case ScriptAction::Kind::SdkLevel:
      need(services_ ? services_->device : nullptr, "sdkLevel").sdk = a.sdkLevel;
      break;
    case ScriptAction::Kind::DeviceId: need(services_ ? services_->device : nullptr, "deviceId").id = a.name; break;
    case ScriptAction::Kind::Permission:
      need(services_ ? services_->share : nullptr, "permission").answer(a.granted);
      break;
    case ScriptAction::Kind::AdReady:
      need(services_ ? services_->ads : nullptr, "adReady").setReady(a.name, true);
      break;
    case ScriptAction::Kind::AdNotReady:
      need(services_ ? services_->ads : nullptr, "adNotReady").setReady(a.name, false);
      break;
    case ScriptAction::Kind::AdFailNextLoad:
      need(services_ ? services_->ads : nullptr, "adFailNextLoad").failNextLoad(a.name);
      break;
    case ScriptAction::Kind::AdShown: {
      SimulatedAdNetworks& ads = need(services_ ? services_->ads : nullptr, "ad");
      if (!ads.shown()) fail("no ad is on the screen");
      if (a.name == "click") {
        ads.clickShown();
      } else {
        // Any name other than "click" closes the ad, and only "watch" passes true.
        ads.closeShown(a.name == "watch");
      }
      break;
    }
    case ScriptAction::Kind::ProbeAnswer: {
      ScriptedHttpProbe& probe = need(services_ ? services_->http : nullptr, "answer");
      if (!probe.answersFromScript) fail("\"answer\" needs a run whose online checks wait for their answers");
      probe.answer(a.online);
      break;
    }
    case ScriptAction::Kind::Drawable: keyDrawable_ = glm::vec2(a.drawable); break;
    case ScriptAction::Kind::Press:
      if (!pressKey) fail("\"press\" needs the game's button keys, which this game does not give");
      pressKey(a.name);
      break;
  }
  // A failed action has thrown before this point, so it is never recorded.
  if (recorder_ && keptAsApplied(a.kind)) recorder_->record(a);
}

}  // namespace vt
