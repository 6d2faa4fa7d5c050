#pragma once

#include <string>

#include "app/headless/RunOptions.h"

// What the game and its page say to each other (the page's side is in index.html and
// hexhold-pre.js): the options of the page's address, the loading bar's last step, a message
// over the canvas, the save folder kept in the browser's IndexedDB.
class WebPage {
 public:
  static constexpr const char* kAssetDir = "/assets";
  static constexpr const char* kFontPath = "/fonts/ui.ttc";
  static constexpr const char* kSaveDir = "/save";

  // The game's options: the folders of the page's data and of the save; from the address,
  // "?noads" (no ad layer), "?noanalytics" and "?seed=N".
  static RunOptions Options();
  // The loading bar's text and share done (0..1).
  static void Status(const std::string& text, double done);
  // The first frame is on the canvas: the loading screen goes.
  static void FirstFrameShown();
  // A message over the canvas that stays until tapped; also written to the console.
  static void Message(const std::string& text);
};
