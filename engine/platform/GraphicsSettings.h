#pragma once

#include <span>

namespace engine {

// The picture's settings a player can change from the game's own settings window: the share of
// the window's resolution the 3D scene is drawn at (the UI stays at full resolution). The
// platform keeps them for the next start. Only a platform that draws a picture has them: the
// entry in PlatformServices is null for the headless runner and tests.
class GraphicsSettings {
 public:
  virtual ~GraphicsSettings() = default;
  // The shares the scene can be drawn at, the sharpest first (for example 1, 0.75, 0.5).
  virtual std::span<const float> SceneScales() const = 0;
  virtual float SceneScale() const = 0;
  // One of SceneScales(); anything else changes nothing. Takes effect from the next frame.
  virtual void SetSceneScale(float scale) = 0;
};

}  // namespace engine
