/*
 * Reads the list of promoted games from a TOML file into PromotedGame records, checking as it
 * goes. Each game has its own reader with a nested one for its picture, and a bad value is
 * reported with the file and the line of its key.
 */
#include "scenes/more_games_content.h"

#include <algorithm>
#include <array>
#include <string_view>

#include <toml++/toml.h>

#include "scenes/content_reader.h"

namespace vt {

namespace {

// Inclusive: 32 games pass, 33 are refused, and so is an empty list.
constexpr size_t kMaxGames = 32;

// A store page or a web page; blanks and control characters never.
bool linkForm(std::string_view link) {
  const bool known = link.starts_with("market://details?id=") || link.starts_with("https://");
  // The cast matters: where char is signed, bytes from 0x80 up would be negative and count as
  // blanks.
  return known && std::none_of(link.begin(), link.end(),
                               [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == 0x7f; });
}

}  // namespace

std::vector<PromotedGame> readMoreGames(const std::filesystem::path& dir) {
  const std::string file = (dir / "more_games.toml").string();
  const toml::table root = parseContentFile(file);
  TableReader r(file, root, "more_games.toml");
  const toml::array& list = r.array("game");
  if (list.empty() || list.size() > kMaxGames)
    contentFail(file, r.lineOf("game"), "\"game\" must list 1.." + std::to_string(kMaxGames) + " games");
  std::vector<PromotedGame> games;
  for (size_t i = 0; i < list.size(); ++i) {
    TableReader g(file, *list.get(i), "game[" + std::to_string(i) + "]");
    PromotedGame game;
    game.name = g.string("name");
    if (game.name.empty()) contentFail(file, g.lineOf("name"), "\"name\" must not be empty");
    game.link = g.string("link");
    if (!linkForm(game.link))
      contentFail(file, g.lineOf("link"),
                  "\"link\" must be a store page (market://details?id=...) or an https address");
    TableReader picture = g.table("picture");
    game.sky = picture.colour("sky");
    game.ground = picture.colour("ground");
    game.emblem = picture.colour("emblem");
    const std::string shape = picture.string("shape");
    static constexpr std::array<std::pair<std::string_view, PromotedGame::Shape>, 4> kShapes{{
        {"circle", PromotedGame::Shape::Circle},
        {"diamond", PromotedGame::Shape::Diamond},
        {"sail", PromotedGame::Shape::Sail},
        {"peak", PromotedGame::Shape::Peak},
    }};
    // Exact, case-sensitive match, so Circle with a capital is refused.
    const auto found = std::find_if(kShapes.begin(), kShapes.end(), [&](const auto& s) { return s.first == shape; });
    if (found == kShapes.end())
      contentFail(file, picture.lineOf("shape"),
                  "\"shape\" must be circle, diamond, sail or peak, got " + inQuotes(shape));
    // Relies on contentFail not returning, since found would otherwise be the end iterator here.
    // The same holds for the checks above.
    game.shape = found->second;
    picture.finish();
    g.finish();
    games.push_back(std::move(game));
  }
  r.finish();
  return games;
}

}  // namespace vt
