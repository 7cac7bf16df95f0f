/*
 * Keeps a fixed table of text keys, built at compile time from string literals, and hands it out
 * as a read-only view. The table takes no part in looking texts up; it only names keys, so that
 * other code can go through them.
 */
#include "scenes/game_texts.h"

#include <array>

namespace vt {

namespace {

// By screen: the main menu, the garage, the promoted games, the ride and its
// end, the pause menu, the simulated ads, sharing.
constexpr auto kKeys = std::to_array<std::string_view>({
    "menu_title",
    "menu_subtitle",
    "menu_play",
    "menu_garage",
    "menu_free_coins",
    "menu_rate",
    "menu_more",
    "menu_share",
    "menu_ranks",
    "menu_got_it",
    "garage_title",
    "garage_back",
    "garage_next",
    "garage_unlock",
    "garage_road_title",
    "garage_ride",
    "garage_no_coins_title",
    "garage_no_coins_text",
    "garage_detail",
    "garage_get_coin",
    "garage_ok",
    "arrow_previous",
    "arrow_next",
    "more_games",
    "more_games_download",
    "more_games_close",
    "ride_ready",
    "ride_view",
    "ride_metre",
    "ride_magnet",
    "ride_smash",
    "ride_how_to",
    "ride_close_tutorial",
    "ride_sound_on",
    "ride_sound_off",
    "ride_view_number",
    "end_ride_again",
    "end_new_best",
    "end_score",
    "end_best",
    "end_game_over",
    "end_garage",
    "end_video",
    "end_rate",
    "end_more",
    "end_share",
    "end_ranks",
    "end_board",
    "end_wait",
    "textTutorialBegin",
    "pause_title",
    "pause_resume",
    "pause_replay",
    "pause_home",
    "ad_new_ride",
    "ad_new_road",
    "ad_unlock_for",
    "ad_all_yours",
    "ad_banner",
    "ad_tag",
    "ad_find_in_garage",
    "ad_close",
    "ad_close_in",
    "ad_reward_earned",
    "ad_reward_in",
    "ad_skip",
    "share_saved",
    "share_not_saved",
});

}  // namespace

// The span points straight at the static array, so nothing is copied and a caller may keep the
// view for the whole run. Its length comes from the array, whose size to_array takes from the
// list, so a new key needs no count changed.
std::span<const std::string_view> gameTextKeys() { return kKeys; }

}  // namespace vt
