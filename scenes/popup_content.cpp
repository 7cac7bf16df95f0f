/*
 * Reads popups.toml into the four popup templates and checks the entries on the way, so that a bad
 * one stops the load with its file and line instead of showing up in play. The English texts are
 * loaded before any popup is read, since each title, message and button label is looked up in them
 * through readText. That table is needed only while reading: each PopupText keeps its own copy of
 * the text.
 */
#include "scenes/popup_content.h"

#include <algorithm>
#include <array>
#include <string_view>

#include <toml++/toml.h>

#include "platform/services/language_file.h"
#include "scenes/content_reader.h"

namespace vt {

namespace {

// bind() in popup_prefabs.cpp turns these names into calls on Popup and falls back to Close, so a
// name added here alone would just close the popup.
constexpr std::array<std::string_view, 3> kOperations = {"Close", "Rate", "DontShowAgain"};

PopupText readText(TableReader& r, std::string_view key, const LanguageTable& english) {
  PopupText t;
  t.key = r.string(key);
  const auto found = english.find(t.key);
  // contentFail must not return, as `found` is dereferenced right after it.
  if (found == english.end()) contentFail(r.file(), r.lineOf(key), inQuotes(t.key) + " is not a text of lang/en.toml");
  t.english = found->second;
  return t;
}

PopupTemplate readPopup(TableReader& p, std::string name, const LanguageTable& english) {
  PopupTemplate t;
  t.name = std::move(name);
  t.title = readText(p, "title", english);
  t.text = readText(p, "text", english);
  const toml::array& size = p.array("size");
  // The length is tested before get(), so a list of one or three entries gives nullopt, as does an
  // entry that is not a number. One message then covers all these cases.
  const auto w = size.size() == 2 ? size.get(0)->value<double>() : std::nullopt;
  const auto h = size.size() == 2 ? size.get(1)->value<double>() : std::nullopt;
  if (!w || !h || *w <= 0.0 || *h <= 0.0)
    contentFail(p.file(), p.lineOf("size"), "\"size\" must be [width, height], both above 0");
  t.size = glm::vec2(static_cast<float>(*w), static_cast<float>(*h));
  // Optional: without it the template's default of 30 stands.
  if (p.has("textSize")) t.textSize = p.number("textSize", 12.0, 120.0);
  t.card = p.colour("card");
  t.accent = p.colour("accent");
  t.dim = glm::vec4(p.colour("dim"), p.number("dimOpacity", 0.0, 1.0));
  const toml::array& buttons = p.array("buttons");
  if (buttons.empty()) contentFail(p.file(), p.lineOf("buttons"), "a popup needs at least one button");
  for (size_t i = 0; i < buttons.size(); ++i) {
    TableReader b(p.file(), *buttons.get(i), "buttons[" + std::to_string(i) + "]");
    PopupTemplate::ButtonLook look;
    look.name = b.string("name");
    if (std::find(kOperations.begin(), kOperations.end(), look.name) == kOperations.end())
      contentFail(p.file(), b.lineOf("name"),
                  "a popup button is named after its operation: \"Close\", \"Rate\" or \"DontShowAgain\", not " +
                      inQuotes(look.name));
    look.label = readText(b, "label", english);
    look.colour = b.colour("colour");
    b.finish();
    t.buttons.push_back(std::move(look));
  }
  p.finish();
  return t;
}

}  // namespace

PopupContent readPopups(const std::filesystem::path& dir) {
  const std::string file = (dir / "popups.toml").string();
  const toml::table root = parseContentFile(file);
  TableReader r(file, root, "popups.toml");
  LanguageTable english;
  try {
    english = readLanguageFile(dir / "lang" / "en.toml");
  } catch (const LanguageFileError& e) {
    // Rethrown as a content error, so the caller needs no separate catch for a bad language file.
    throw ContentError(e.what());
  }
  PopupContent c;
  const auto read = [&](std::string_view key, const char* name) {
    TableReader p = r.table(key);
    return readPopup(p, name, english);
  };
  c.coinVideo = read("coinVideo", "PopupCoinVideo");
  c.coinShare = read("coinShare", "PopupCoinShare");
  c.coinRate = read("coinRate", "PopupCoinRate");
  c.rate = read("rate", "PopupRate");
  r.finish();
  return c;
}

}  // namespace vt
