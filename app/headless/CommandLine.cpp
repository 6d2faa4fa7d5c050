/*
 * Turns the arguments into a filled RunOptions, or into a message and an exit status to leave
 * with. Validators attached to the flags judge one value at a time; rules about several flags run
 * as plain code after the parse, when the values are known. The raw arguments are scanned before
 * CLI11 sees them, and derived defaults come last. The first failed check returns at once, so a
 * refused command line can still leave parsed values in the options.
 */
#include "app/headless/CommandLine.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "app/platform/BuildInfo.h"
#include "app/platform/DataDirectory.h"
#include "game/core/Language.h"

namespace {

// "1280x720" into width and height; false on anything else.
bool ParseSize(const std::string& text, int& width, int& height) {
  int w = 0;
  int h = 0;
  char x = 0;
  char rest = 0;
  // The fourth conversion is there to fail: "1280x720" fills three fields and passes, "1280x720p"
  // also fills rest and makes it 4, and "1280" stops at 1.
  if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || (x != 'x' && x != 'X')) {
    return false;
  }
  if (w < 320 || h < 240 || w > 16384 || h > 16384) {
    return false;
  }
  // Written only after both numbers passed, so a refused text leaves the caller's size as it was.
  width = w;
  height = h;
  return true;
}

// A number, said so before any range is checked (a word is not "out of range"); NaN and the
// infinities pass every range check (comparisons with NaN are false): refuse them too.
const CLI::Validator kFinite(
    [](std::string& text) -> std::string {
      char* end = nullptr;
      const double value = std::strtod(text.c_str(), &end);
      // strtod stops at the first character it cannot use: for "12abc" end points at the "a",
      // short of the text's end. An empty text needs its own test, because there end and the
      // text's end are the same place.
      if (text.empty() || end != text.c_str() + text.size()) {
        return "Value " + text + " is not a number";
      }
      // strtod accepts "nan" and "inf" as numbers, and turns an overflowing "1e999" into infinity.
      if (!std::isfinite(value)) {
        return "Value " + text + " is not a finite number";
      }
      // For CLI11 an empty string from a validator means the value is accepted.
      return {};
    },
    "");

// A seed is a whole number from 0 to 2^64 - 1, written in digits only ("-1" would wrap).
const CLI::Validator kSeed(
    [](std::string& text) -> std::string {
      uint64_t value = 0;
      // from_chars takes no minus sign for an unsigned type and reports overflow as an error, so
      // "-1" and "18446744073709551616" both fail here; "12x" is caught by end stopping at the
      // "x".
      const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
      if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return "Value " + text + " is not a seed (a whole number from 0 to 18446744073709551615)";
      }
      return {};
    },
    "");

// The flags that take a value of their own. CLI11 would take a following flag for that value.
constexpr std::string_view kValueFlags[] = {
    "--export-save", "--import-save", "--data-dir",   "--assets", "--dt",    "--seconds", "--seed",
    "--script",      "--size",        "--screenshot", "--frames", "--speed", "--lang"};

// The first flag followed by another flag where its value belongs; empty when there is none.
std::string FlagWithoutValue(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--") {
      break;
    }
    for (const std::string_view flag : kValueFlags) {
      // Only a double dash counts as a flag, so "-1" still reaches the value checks. The joined
      // form "--seed=5" does not equal the flag's name and passes, and a flag at the very end is
      // left to CLI11 to report.
      if (arg == flag && i + 1 < argc && std::string_view(argv[i + 1]).starts_with("--")) {
        return "hexhold: " + std::string(flag) + " needs a value, got the flag " + argv[i + 1] +
               " (see --help)";
      }
    }
  }
  return {};
}

// An empty path would mean "here" or "nothing" depending on who reads it (the working folder,
// no export at all): the first flag that names a file or folder and was given an empty name.
std::string EmptyPath(const std::vector<const CLI::Option*>& paths) {
  // results() is an empty list for a flag that was not given, so only a name given as "" is
  // caught; the option's own string could not tell the two apart.
  for (const CLI::Option* option : paths) {
    const std::vector<std::string>& given = option->results();
    if (std::any_of(given.begin(), given.end(), [](const auto& value) { return value.empty(); })) {
      return "hexhold: " + option->get_name() +
             " needs a file or folder name, got an empty value (see --help)";
    }
  }
  return {};
}

}  // namespace

// Each add_option and add_flag binds a field of options by reference, so the parse writes straight
// into the caller's struct and a flag left out keeps the value the field came in with.
CommandLine::Result CommandLine::Parse(int argc, char** argv, RunOptions& options) {
  CLI::App app{"Hexhold: grow and defend a settlement on an island of hexagonal tiles."};
  app.set_version_flag("--version", BuildInfo::VersionLine());

  app.add_flag("--headless", options.headless,
               "run without a window, as fast as the processor allows");
  app.add_flag("--check-assets", options.checkAssets,
               "validate the asset folder and exit (0 valid, 1 not)");
  std::vector<const CLI::Option*> paths;  // flags whose value names a file or folder
  paths.push_back(app.add_option("--export-save", options.exportSave,
                                 "write the stored save game to FILE and exit"));
  // Not added to paths: ExistingFile already refuses an empty name. The file of --export-save may
  // not exist yet, so that flag relies on EmptyPath.
  app.add_option("--import-save", options.importSave,
                 "check the save game in FILE, store it and exit")
      ->check(CLI::ExistingFile);

  paths.push_back(
      app.add_option("--data-dir", options.dataDir,
                     "where the game keeps its files (default: the user's data folder)"));
  app.add_option("--assets", options.assetDir, "asset folder to load instead of the shipped one")
      ->check(CLI::ExistingDirectory);

  app.add_flag("--verbose", options.verbose, "print one line per lifecycle event");
  std::vector<std::string> languages;
  for (const Common::LanguageName& language : Common::kLanguages) {
    languages.emplace_back(language.code);
  }
  app.add_option("--lang", options.language,
                 "language of the game's texts: zh (the game's own) or en; kept by the window")
      ->check(CLI::IsMember(languages));
  app.add_flag("--no-analytics", options.noAnalytics, "do not write the analytics file");
  auto* noAds =
      app.add_flag("--no-ads", options.noAds,
                   "play without ads: no ad is requested and rewards are granted at once");
  app.add_flag("--ad-test", options.adTest,
               "open the ad test harness, which fires every kind of ad by hand")
      ->excludes(noAds);
  // The lower bound keeps the runner's division of seconds by dt away from zero. With the largest
  // --seconds it gives 1.0e7 / 0.0001 = 1e11 steps, more than 32 bits can count.
  app.add_option("--dt", options.dt, "fixed frame time of the headless runner, in seconds")
      ->check(kFinite)
      ->check(CLI::Range(0.0001f, 1.0f));
  app.add_option("--seconds", options.seconds, "game time the headless runner plays, in seconds")
      ->check(kFinite)
      ->check(CLI::Range(0.0, 1.0e7));
  app.add_option("--seed", options.seed, "seed of the game's random source")->check(kSeed);
  app.add_option("--script", options.script,
                 "script of stick moves, touches and clicks by element name (runner and client)")
      ->check(CLI::ExistingFile);
  app.add_flag("--autoplay", options.autoplay,
               "the bot plays, through the stick and the buttons (runner and client)");
  app.add_flag("--autoplay-no-upgrades", options.autoplayNoUpgrades,
               "with --autoplay: the bot never buys an upgrade");
  auto* record = app.add_option(
      "--record", options.record,
      "write the run's inputs step by step and a state hash a day to FILE (with --no-ads)");
  paths.push_back(record);
  app.add_option("--replay", options.replay,
                 "headless: play a recording back from its save and seed and check its day "
                 "hashes; exit 1 naming the first day that differs (with --record: write it "
                 "again with the hashes of this replay)")
      ->check(CLI::ExistingFile);

  auto* windowed = app.add_flag("--windowed", options.windowed, "start in a window");
  app.add_flag("--fullscreen", options.fullscreen, "start full screen")->excludes(windowed);
  std::string size;
  app.add_option("--size", size, "window size, WIDTHxHEIGHT");
  paths.push_back(
      app.add_option("--screenshot", options.screenshot, "render, write a PNG to FILE and exit"));
  app.add_option("--frames", options.frames, "frames to render before the screenshot")
      ->check(CLI::Range(1, 100000));
  app.add_option("--speed", options.speed, "window: start at 1x, 2x or 4x speed (0: paused)")
      ->check(CLI::IsMember({0, 1, 2, 4}));
  app.add_flag("--world-overlay", options.worldOverlay,
               "window: start with the developer's world overlay (F4) on");

  // Has to come before the parse, and wins over it: "--seed --help" ends here with status 2
  // instead of printing the help.
  if (const std::string missing = FlagWithoutValue(argc, argv); !missing.empty()) {
    return {false, 2, missing};
  }
  // CallForHelp and CallForVersion derive from ParseError, so their handlers must stand first or
  // both would end as errors with status 2.
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    return {false, 0, app.help()};
  } catch (const CLI::CallForVersion&) {
    return {false, 0, app.version()};
  } catch (const CLI::ParseError& e) {
    return {false, 2, std::string("hexhold: ") + e.what() + " (see --help)"};
  }
  // Needs the parsed results, and must precede the checks below: they read an empty string as
  // "flag not given" and would pass over an empty name.
  if (const std::string empty = EmptyPath(paths); !empty.empty()) {
    return {false, 2, empty};
  }
  if (!size.empty() && !ParseSize(size, options.width, options.height)) {
    return {
        false, 2,
        "hexhold: --size wants WIDTHxHEIGHT between 320x240 and 16384x16384, got \"" + size + "\""};
  }
  if (!options.exportSave.empty() && !options.importSave.empty()) {
    return {false, 2, "hexhold: --export-save and --import-save cannot be used together"};
  }
  if ((!options.record.empty() || !options.replay.empty()) && !options.noAds) {
    // The ads' cooldowns and pauses run on the real clock: no two runs would see them alike.
    return {false, 2, "hexhold: --record and --replay play without ads: add --no-ads"};
  }
  // The runner's replay branch feeds neither the script nor the bot, so without this check both
  // flags would be ignored in silence.
  if (!options.replay.empty() && (options.autoplay || !options.script.empty())) {
    return {false, 2,
            "hexhold: --replay plays the recorded inputs; leave out --autoplay and --script"};
  }
  if (options.adTest && options.headless) {
    return {false, 2, "hexhold: --ad-test opens a window; it cannot run with --headless"};
  }
  if (!options.replay.empty()) {
    options.headless = true;  // a replay is checked, not watched
  }
  // --frames refuses 0, so a 0 here means that the flag was not given.
  if (!options.screenshot.empty() && options.frames == 0) {
    options.frames = 3;
  }
  // A given empty name was refused above, so the default folder stands in only for a missing flag.
  if (options.dataDir.empty()) {
    options.dataDir = DataDirectory::Default();
  }
  return {};
}
