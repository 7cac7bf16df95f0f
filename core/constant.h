#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace vt {

class Engine;
struct BuildSettings;

// The game's named constants: preference keys, rewards, tags, store links.
//
// The links and the test device depend on the build settings (package id,
// publisher, store address, device hash). The app hands them to its engine
// once at start-up through configure(), before the first scene loads; the
// engine keeps them, so nothing here is state. Before configure() an engine's
// links are formed from empty settings. Each link also exists as a pure
// function of given settings.
struct Constant {
  // Preference keys.
  static constexpr std::string_view keyCoinNow = "coinNow";
  static constexpr std::string_view keyBestScore = "bestScore";
  static constexpr std::string_view key_Solanchoi = "solanchoi";
  static constexpr std::string_view Key_Sound = "Key_Sound";
  static constexpr std::string_view Key_Language = "Key_Language";
  static constexpr std::string_view key_DontShowAgain = "key_DontShowAgain";
  static constexpr std::string_view keyTypePosition = "cameraPosition";
  // The keys above: the player's progress and choices, which the store
  // never reads in part.
  static constexpr std::array<std::string_view, 7> storedKeys = {
      keyCoinNow, keyBestScore, key_Solanchoi, Key_Sound, Key_Language, key_DontShowAgain, keyTypePosition};

  // Coin rewards.
  static constexpr int32_t coinVideo = 1000;      // a watched rewarded video
  static constexpr int32_t coinLoginFace = 1500;  // sharing from the game-over screen

  // Tags. Traffic and pickups are matched by containment, so a tag such as
  // "Coin2" still counts as a coin.
  static constexpr std::string_view tagPlayer = "Player";
  static constexpr std::string_view tagCoin = "Coin";
  static constexpr std::string_view tagBonus = "Bonus";
  static constexpr std::string_view tagHeart = "Heart";
  static constexpr std::string_view tagMagnet = "Magnet";
  static constexpr std::string_view tagBossBlue = "bossBlueItem";

  static constexpr std::string_view nameGame = "Vroomtrail";  // the title in share texts

  static void configure(Engine& engine, const BuildSettings& settings);
  static const BuildSettings& settings(Engine& engine);

  // The app's store page.
  static std::string linkRate(Engine& engine);
  static std::string androidAppUrl(Engine& engine);
  // The store's search for the publisher's other apps.
  static std::string linkMore(Engine& engine);
  // The app's page on the store's web site, for share texts.
  static std::string linkShare(Engine& engine);
  // The device hash registered as a test device in ad requests.
  static std::string testIdDeviceAsus(Engine& engine);

  static std::string linkRate(const BuildSettings& s);
  static std::string androidAppUrl(const BuildSettings& s);
  static std::string linkMore(const BuildSettings& s);
  static std::string linkShare(const BuildSettings& s);
  static std::string testIdDeviceAsus(const BuildSettings& s);
};

}  // namespace vt
