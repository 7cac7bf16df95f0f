/*
 * Turns the program's arguments into a CommandLine by binding CLI11 options to its fields. Small
 * validators turn bad text away before a value is stored, and two options use callbacks because
 * they set more than one field. Parsing then ends in one of three ways: help or version text was
 * printed, an error went to stderr with status 2, or the run goes on with nullopt. Checks that
 * span several options, and the flags telling a given value from a default, come after the parse
 * because they need its full result.
 */
#include "app/command_line.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <limits>

#include <CLI/CLI.hpp>

#include "platform/engine/debug_log.h"
#include "platform/services/device_facts.h"
#include "scenes/content_reader.h"
#include "scenes/text_forms.h"

namespace vt {

namespace {

// One rule for every whole-number option: the text must be a number that the
// option's type holds and that lies in its range, or it is refused. (CLI11
// alone saturates some out-of-range values and refuses others.)
template <typename T>
CLI::Validator wholeIn(T lo, T hi) {
  // Built once and used twice: in the refusal message and as the validator's description in the
  // help text.
  const std::string range = std::to_string(lo) + ".." + std::to_string(hi);
  return CLI::Validator(
      [lo, hi, range](std::string& text) -> std::string {
        T value{};
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        // from_chars skips no spaces and takes no plus sign, so " 5" and "+5" fail through ec, as
        // does a number too big for T. The end test refuses trailing text: "12x" parses as 12 but
        // stops at the x. With the range 0..1000, "1001" parses and is then refused by value > hi.
        if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < lo || value > hi) {
          return "must be a whole number in " + range + ", got \"" + text + "\"";
        }
        // CLI11 reads an empty string as a pass; other text is the error message.
        return {};
      },
      range);
}

// A finite number in lo..hi; NaN and infinities are refused, where a plain
// range check lets NaN through.
CLI::Validator finiteIn(double lo, double hi, const std::string& range) {
  // The caller words the range itself, since std::to_string would print 1e-4 as 0.000100.
  return CLI::Validator(
      [lo, hi, range](std::string& text) -> std::string {
        char* end = nullptr;
        const double value = std::strtod(text.c_str(), &end);
        // strtod stops at the first character it can't use, so "0.5s" leaves end on the s and is
        // refused. "1e999" overflows to infinity and "nan" compares false with both bounds;
        // isfinite catches them.
        if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(value) || value < lo || value > hi) {
          return "must be a finite number in " + range + ", got \"" + text + "\"";
        }
        return {};
      },
      range);
}

// "1920x1080": two whole numbers of 100 to 9999 around an 'x'.
bool parseWindowSize(std::string_view v, int& width, int& height) {
  // Splits at the first 'x', so in "800x600x2" the second part is "600x2", which fails for its
  // trailing text.
  const size_t x = v.find('x');
  if (x == std::string_view::npos) return false;
  auto number = [](std::string_view s, int& out) {
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && out >= 100 && out <= 9999;
  };
  // Parsed into locals so that width and height stay untouched unless both halves pass.
  int w = 0, h = 0;
  if (!number(v.substr(0, x), w) || !number(v.substr(x + 1), h)) return false;
  width = w;
  height = h;
  return true;
}

}  // namespace

// A returned status doesn't mean out is unchanged: options handled before the failure may already
// have written to it.
std::optional<int> parseCommandLine(int argc, char** argv, CommandLine& out) {
  CLI::App app{
      "Vroomtrail: ride an endless road through traffic.\n"
      "With no options it opens the game in a window.\n"
      "Also: vroomtrail save show FILE | vroomtrail save write FILE [key=value ...] | vroomtrail replay show FILE"};
  app.name("vroomtrail");
  app.set_version_flag("--version", "vroomtrail " VT_VERSION, "Print the game's version and exit");
  app.footer("The ride scene is \"GamePlayOto\"; --scene Demo shows the engine demo.");
  app.add_flag("--headless", out.headless, "Run without a window (tests, bots, benchmarks)");
  app.add_option("--data-dir", out.dataDir, "Folder for preferences and unlock files");
  // The range is the whole type, so the check is there for the parsing: "-1" is refused because
  // from_chars takes no minus sign for an unsigned type.
  app.add_option("--seed", out.seed, "Seed of the random generator")
      ->check(wholeIn<uint64_t>(0, std::numeric_limits<uint64_t>::max()));
  app.add_option("--scene", out.scene, "Scene to start in");
  app.add_option("--frames", out.frames, "Frames to run (a window runs until closed unless given)")
      ->check(wholeIn<long>(1, std::numeric_limits<long>::max()));
  app.add_option("--dt", out.dt, "Headless: duration of a frame in seconds")->check(finiteIn(1e-4, 1.0, "0.0001..1"));
  app.add_option("--script", out.script, "JSON-lines input script (in a window, the only input)")
      ->check(CLI::ExistingFile);
  app.add_option("--dump", out.dump, "Write a JSON snapshot after the last frame");
  app.add_flag("--autopilot", out.autopilot, "A bot rides (headless, or in the window as an attract mode)");
  app.add_flag("--stats", out.stats, "Print frame-time, allocation and ride figures at exit");
  app.add_flag("--debug", out.debug,
               "Window: on the main menu F1 adds 10000000 coins and F2 asks to delete every stored setting");
  // The roster's own size is checked when the ride starts.
  app.add_option("--vehicle", out.vehicle, "Starting in the ride: the vehicle's garage index (default 0)")
      ->check(wholeIn<int>(0, std::numeric_limits<int>::max()));
  app.add_option("--background", out.background, "Starting in the ride: the road background's index (default 0)")
      ->check(wholeIn<int>(0, std::numeric_limits<int>::max()));
  app.add_option("--screenshot", out.screenshot, "Window: save a PNG of the frame after --frames frames, then quit");
  // One option fills two fields, hence the callback. The error it throws is a ParseError, so it
  // ends in the same handler as a failed check.
  app.add_option_function<std::string>(
      "--window-size",
      [&out](const std::string& v) {
        if (!parseWindowSize(v, out.windowWidth, out.windowHeight))
          throw CLI::ValidationError("--window-size", "not WIDTHxHEIGHT, each 100 to 9999: " + v);
      },
      "Window: its size, WIDTHxHEIGHT (default 1280x720)");
  app.add_option("--game-type", out.gameType,
                 "moto or car: the garage and roster the game opens (default: the content's)")
      ->check(CLI::IsMember({"moto", "car"}));
  app.add_option("--content", out.contentDir, "Folder of the game's content files")->check(CLI::ExistingDirectory);
  app.add_option("--language", out.language,
                 "The device's language, a code such as vi or zh-TW (default: LC_ALL, LC_MESSAGES, LANG)")
      ->check(CLI::Validator(
          [](std::string& v) -> std::string {
            // The length test comes first, which makes v[0] valid to read. "vi", "zh-TW" and
            // "en_US.UTF-8" pass; "C" is too short. The casts matter because isalnum and isalpha
            // are undefined for negative char values.
            const bool ok = v.size() >= 2 && v.size() <= 35 &&
                            std::all_of(v.begin(), v.end(),
                                        [](char c) {
                                          return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' ||
                                                 c == '.' || c == '@';
                                        }) &&
                            std::isalpha(static_cast<unsigned char>(v[0]));
            return ok ? "" : "not a language code: " + v;
          },
          "CODE"));
  app.add_option("--connectivity-url", out.connectivityUrl, "Address of the online check's one plain request")
      ->check(CLI::Validator(
          // The settings file's own rule, so either place takes the same addresses.
          [](std::string& v) -> std::string {
            // An overlong address is reported by its length alone, so the message doesn't repeat
            // it.
            if (v.size() > kMaxContentString)
              return "must be at most " + std::to_string(kMaxContentString) + " bytes long, got " +
                     std::to_string(v.size());
            return isWebAddress(v, false) ? "" : "must be " + std::string(kWebAddressForm) + ", got \"" + v + "\"";
          },
          "URL"));
  app.add_option("--date", out.date, "Headless: the device's local date, YYYY-MM-DD or YYYY-MM-DDTHH:MM:SS")
      ->check(CLI::Validator(
          [](std::string& v) -> std::string { return parseLocalDateTime(v) ? "" : "not a date: " + v; }, "DATE"));
  app.add_option("--utc-date", out.utcDate,
                 "Headless: the UTC date, YYYY-MM-DD, that seeds the ride of the day (default: the day of --date)")
      ->check(CLI::Validator([](std::string& v) -> std::string { return isCalendarDate(v) ? "" : "not a date: " + v; },
                             "DATE"));
  app.add_option("--sdk-level", out.sdkLevel, "Headless: the device's SDK level")->check(wholeIn<int>(0, 1000));
  app.add_option("--device-id", out.deviceId, "Headless: the device's id");
  app.add_flag("--online", out.online, "Headless: the online check succeeds (default: offline)");
  app.add_option("--render-scale", out.renderScale,
                 "Window: draw the scene at this share of the window's size, 0.5..1 (default: automatic on a "
                 "software renderer, 1 on a GPU)")
      ->check(finiteIn(0.5, 1.0, "0.5..1"));
  app.add_flag("--replay-controls", out.replayControls,
               "Window: play the --script as a replay: Space or P pauses, - and + (or [ and ]) change the speed, C "
               "the camera view, Escape leaves");
  // CLI11 runs the IsMember check before the callback, so strtod sees only one of the five listed
  // spellings and its result needs no test.
  app.add_option_function<std::string>(
         "--replay-speed",
         [&out](const std::string& v) {
           out.replaySpeed = std::strtod(v.c_str(), nullptr);
           out.replayControls = true;
         },
         "Window: the replay's starting speed, 0.25, 0.5, 1, 2 or 4 (implies --replay-controls)")
      ->check(CLI::IsMember({"0.25", "0.5", "1", "2", "4"}));
  // The pointer is kept so that --replay can exclude this option; giving both is a parse error.
  auto* record = app.add_option("--record", out.record, "Write the run's recording (its input and answers) to FILE");
  app.add_option("--replay", out.replay,
                 "Play a recording back from its recorded state in a scratch data folder; with --script, only its "
                 "dump lines")
      ->check(CLI::ExistingFile)
      ->excludes(record);
  // The help and version exceptions derive from ParseError, so their handlers must stand first.
  // Otherwise asking for help would be reported as a bad option with status 2.
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    // The message can quote the argument as typed, as the validators above do, so it goes through
    // escapeControls before it reaches the terminal.
    std::cerr << "vroomtrail: " << escapeControls(e.what()) << "\n";
    return 2;
  }
  // Tested after the parse because --replay-speed sets replayControls too: "--replay-speed 2"
  // alone ends here with status 2. A --replay recording satisfies it as well as a --script.
  if (out.replayControls && out.script.empty() && out.replay.empty()) {
    std::cerr << "vroomtrail: --replay-controls plays a --script; none was given\n";
    return 2;
  }
  // The values can't tell whether an option was given: "--seed 0" and "--frames 120" equal the
  // defaults. The option's count can.
  for (const auto* option : app.get_options()) {
    if (option->get_name() == "--seed" && option->count() > 0) out.seedGiven = true;
    if (option->get_name() == "--frames" && option->count() > 0) out.framesGiven = true;
  }
  return std::nullopt;
}

}  // namespace vt
