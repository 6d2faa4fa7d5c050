#pragma once

#include <cstdint>
#include <string>

// What the command line asked for. Parsed by CommandLine, used by main(), the runner and the
// client.
struct RunOptions {
  // Which program runs.
  bool headless = false;
  bool checkAssets = false;
  std::string exportSave;  // file to write the stored save text to
  std::string importSave;  // file whose save text is checked and stored

  // Where things are.
  std::string dataDir;
  std::string assetDir;

  // The run.
  bool verbose = false;
  bool noAnalytics = false;
  bool noAds = false;   // no ad layer at all: nothing reaches an SDK, rewards come at once
  bool adTest = false;  // the ad test harness instead of the game
  float dt = 1.0f / 60.0f;
  double seconds = 60.0;
  uint64_t seed = 1;
  std::string script;     // scripted joystick input for the headless runner
  bool demo = false;      // the headless demo: events printed, the ad layer's log lines left out
  bool autoplay = false;  // the bot plays (runner and client)
  bool autoplayNoUpgrades = false;  // ... and never buys an upgrade
  // The language of the game's texts ("zh", "en"); empty: the client's setting, else Chinese.
  std::string language;
  std::string record;  // writes the run's inputs and day hashes to this file
  std::string replay;  // plays a recording back and checks its day hashes

  // The desktop client.
  bool windowed = false;
  bool fullscreen = false;
  int width = 0;  // 0: remembered or default size
  int height = 0;
  std::string screenshot;  // write a PNG after `frames` frames and exit
  int frames = 0;
  int speed = 1;              // watching speed at the start: 1, 2, 4, or 0 for paused
  bool worldOverlay = false;  // the developer's world overlay (F4) on from the start
};
