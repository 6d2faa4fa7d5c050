#include "app/headless/CommandLine.h"

#include <CLI/CLI.hpp>
#include <cstdio>

#include "app/platform/DataDirectory.h"

namespace {

// "1280x720" into width and height; false on anything else.
bool ParseSize(const std::string& text, int& width, int& height) {
  int w = 0;
  int h = 0;
  char x = 0;
  char rest = 0;
  if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || (x != 'x' && x != 'X')) {
    return false;
  }
  if (w < 320 || h < 240 || w > 16384 || h > 16384) {
    return false;
  }
  width = w;
  height = h;
  return true;
}

}  // namespace

CommandLine::Result CommandLine::Parse(int argc, char** argv, RunOptions& options) {
  CLI::App app{"Hexhold: grow and defend a settlement on an island of hexagonal tiles."};
  app.set_version_flag("--version", "hexhold 0.1.0");

  app.add_flag("--headless", options.headless,
               "run without a window, as fast as the processor allows");
  app.add_flag("--check-assets", options.checkAssets,
               "validate the asset folder and exit (0 valid, 1 not)");
  app.add_option("--export-save", options.exportSave,
                 "write the stored save game to FILE and exit");
  app.add_option("--import-save", options.importSave,
                 "check the save game in FILE, store it and exit")
      ->check(CLI::ExistingFile);

  app.add_option("--data-dir", options.dataDir,
                 "where the game keeps its files (default: the user's data folder)");
  app.add_option("--assets", options.assetDir, "asset folder to load instead of the shipped one")
      ->check(CLI::ExistingDirectory);

  app.add_flag("--verbose", options.verbose, "print one line per lifecycle event");
  app.add_flag("--no-analytics", options.noAnalytics, "do not write the analytics file");
  app.add_option("--dt", options.dt, "fixed frame time of the headless runner, in seconds")
      ->check(CLI::Range(0.0001f, 1.0f));
  app.add_option("--seconds", options.seconds, "game time the headless runner plays, in seconds")
      ->check(CLI::Range(0.0, 1.0e7));
  app.add_option("--seed", options.seed, "seed of the game's random source");
  app.add_option("--script", options.script, "joystick script for the headless runner")
      ->check(CLI::ExistingFile);

  auto* windowed = app.add_flag("--windowed", options.windowed, "start in a window");
  app.add_flag("--fullscreen", options.fullscreen, "start full screen")->excludes(windowed);
  std::string size;
  app.add_option("--size", size, "window size, WIDTHxHEIGHT");
  app.add_option("--screenshot", options.screenshot, "render, write a PNG to FILE and exit");
  app.add_option("--frames", options.frames, "frames to render before the screenshot")
      ->check(CLI::Range(1, 100000));

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    return {false, 0, app.help()};
  } catch (const CLI::CallForVersion&) {
    return {false, 0, app.version()};
  } catch (const CLI::ParseError& e) {
    return {false, 2, std::string("hexhold: ") + e.what() + " (see --help)"};
  }
  if (!size.empty() && !ParseSize(size, options.width, options.height)) {
    return {
        false, 2,
        "hexhold: --size wants WIDTHxHEIGHT between 320x240 and 16384x16384, got \"" + size + "\""};
  }
  if (!options.screenshot.empty() && options.frames == 0) {
    options.frames = 3;
  }
  if (options.dataDir.empty()) {
    options.dataDir = DataDirectory::Default();
  }
  return {};
}
