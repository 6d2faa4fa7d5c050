#pragma once

#include <cstddef>
#include <string>

// The desktop client's own settings, kept in a small JSON file in the data directory: the
// window's size and mode, the UI scale, vsync, multisampling, the 3D scene's resolution and the
// language of the game's texts. A
// missing file gives the defaults; a damaged one gives the defaults and one log line (values that
// are fine are kept, a wrong one falls back alone). Written atomically (a new temporary file,
// then rename); a temporary file a cut-short save left is removed when the settings are loaded.
// A link, FIFO or folder at the file's name is neither read through, waited on nor replaced.
struct ClientSettings {
  static constexpr const char* kFileName = "client-settings.json";
  // Far above what the settings take; a larger file is damaged.
  static constexpr size_t kMaxFileBytes = size_t{64} << 10;
  static constexpr float kMinUiScale = 0.5f;
  static constexpr float kMaxUiScale = 2.5f;

  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool maximized = false;
  float uiScale = 1;
  bool vsync = true;
  int multisample = 4;  // samples per pixel: 0, 2, 4 or 8
  // The 3D scene's resolution as a share of the window's: 1, 0.75 or 0.5 (the UI stays sharp).
  // Lower costs a software renderer much less. F6 in the game steps through them.
  float sceneScale = 1;
  // The language of the game's texts: "zh" (the game's own) or "en".
  std::string language = "zh";
  // The sun's shadow map; off, the cheaper blob shadows. Off by default: on the software
  // renderer the map costs about two thirds again a frame.
  bool shadows = false;

  static ClientSettings Load(const std::string& path);
  // False (with a log line) when the file cannot be written.
  bool Save(const std::string& path) const;
  static float ClampUiScale(float scale);
};
