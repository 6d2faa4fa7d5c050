#pragma once

#include "app/headless/RunOptions.h"

// What the game plays when it was asked for a window and no display can show one: the headless
// runner, on a temporary data folder (removed afterwards) rather than the player's save, playing
// the shipped tutorial script (unless --script names another) with every event printed. Its
// first line says so and where the real game keeps its files.
class HeadlessDemo {
 public:
  // The exit status; 1 (with one line) when no temporary folder can be made.
  static int Run(RunOptions options);
};
