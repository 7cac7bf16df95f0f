#pragma once
// The game's scenes from the shipped content on a headless engine: the
// screens are tested as a player meets them, through their buttons.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/game_manager.h"
#include "platform/audio/audio_output.h"
#include "platform/engine/engine.h"
#include "platform/headless/headless_device_facts.h"
#include "platform/headless/headless_services.h"
#include "platform/headless/recording_audio.h"
#include "platform/headless/recording_link_opener.h"
#include "platform/headless/scripted_http_probe.h"
#include "platform/services/language_manager.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_button.h"
#include "scenes/content.h"
#include "scenes/scene_list.h"

namespace vt::test {

inline constexpr float kFrame = 1.0f / 60.0f;

inline std::shared_ptr<const Content> shippedContent(int32_t typeGame = 1) {
  static const Content base = loadContent(VT_CONTENT_DIR);
  Content c = base;
  c.settings.typeGame = typeGame;
  return std::make_shared<const Content>(std::move(c));
}

struct Game {
  explicit Game(int32_t typeGame = 1) : content(shippedContent(typeGame)) {
    AudioOutput::install(engine, audio);
    services = installHeadlessServices(engine);
    services.device->language = "en_GB.UTF-8";
    setUpGame(engine, content);
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.runFrame(kFrame);
  }
  // Runs frames until the game clock has moved on by `seconds`.
  void seconds(float s) {
    const double until = engine.time().time + s;
    while (engine.time().time < until - 1e-6) engine.runFrame(kFrame);
  }
  GameObject& object(const std::string& name) {
    GameObject* o = engine.find(name);
    if (!o) throw std::runtime_error("no shown object " + name);
    return *o;
  }
  bool shown(const std::string& name) const { return engine.find(name) != nullptr; }
  // Clicks the shown button of that name, as the headless script does, and
  // lets a frame pass so that a scene load it asks for happens.
  void click(const std::string& name) {
    Button* b = object(name).getComponent<Button>();
    if (!b) throw std::runtime_error(name + " is no button");
    b->click();
    frames(1);
  }
  std::string text(const std::string& name) { return object(name).getComponent<Text>()->text; }
  GameManager& manager() { return *GameManager::instance(engine); }
  std::string english(const char* key) { return translate(engine, key); }

  std::shared_ptr<const Content> content;
  Engine engine;
  std::shared_ptr<RecordingAudio> audio = std::make_shared<RecordingAudio>(&engine.time());
  HeadlessServices services;
};

}  // namespace vt::test
