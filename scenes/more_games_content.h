#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

namespace vt {

// One of the maker's other games, as the "more games" panel shows it. Its
// picture is painted from a sky, a ground and an emblem of one shape.
struct PromotedGame {
  enum class Shape { Circle, Diamond, Sail, Peak };
  std::string name;  // shown, and sent to analytics on a download
  std::string link;  // its store page
  glm::vec3 sky{0.0f}, ground{0.0f}, emblem{0.0f};
  Shape shape = Shape::Circle;
};

// more_games.toml of the content folder: at least one game.
std::vector<PromotedGame> readMoreGames(const std::filesystem::path& dir);

}  // namespace vt
