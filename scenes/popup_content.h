#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace vt {

// A text shown in the player's language: its key in lang/<code>.toml and
// the English text, which shows until the localisation package answers.
struct PopupText {
  std::string key;
  std::string english;
};

// One popup's look, from popups.toml.
struct PopupTemplate {
  struct ButtonLook {
    std::string name;  // the operation its click runs: Close, Rate or DontShowAgain
    PopupText label;
    glm::vec3 colour{1.0f};
  };
  std::string name;  // the copies' object name
  PopupText title;
  PopupText text;
  glm::vec2 size{600.0f, 340.0f};
  // The message's and buttons' font size in the popup's own units (the
  // title's is half as large again): a popup opened smaller on screen needs
  // larger ones to stay readable.
  float textSize = 30.0f;
  glm::vec3 card{0.1f};
  glm::vec3 accent{1.0f};
  glm::vec4 dim{0.0f, 0.0f, 0.0f, 1.0f};  // the dimming layer's colour and opacity
  std::vector<ButtonLook> buttons;
};

struct PopupContent {
  PopupTemplate coinVideo;  // after a rewarded video
  PopupTemplate coinShare;
  PopupTemplate coinRate;
  PopupTemplate rate;  // the rate request at the end of some rides
};

// Every text key must be one of lang/en.toml's: a misspelt key would show
// on the player's screen as it stands.
PopupContent readPopups(const std::filesystem::path& dir);

}  // namespace vt
