#pragma once

#include <SDL.h>

#include <array>
#include <glm/vec2.hpp>

struct ImFont;

namespace engine {
class SceneObject;
class Time;
struct UiView;
}  // namespace engine

// The watching speed: 1×, 2×, 4× or paused, for a long day or the bot. Chosen with the keys 1, 2
// and 4 (0 or Pause pauses and goes on), the gamepad's shoulder buttons (slower, faster) and Y
// (pause), or the small control in the window's bottom left corner (mouse or touch). It sets the
// scene clock's play speed, which multiplies the game's own time scale: an ad that freezes the
// game still freezes it, and the chosen speed is back when the ad closes.
class SpeedControl {
 public:
  static constexpr std::array<float, 3> kSpeeds = {1, 2, 4};

  // A starting speed of 1, 2 or 4 (--speed); 0 starts paused at 1×.
  void Start(int speed);
  // The speed index, 0..2 (clamped), keeping pause as it is.
  void Choose(int index);
  void TogglePause() { paused_ = !paused_; }
  void Faster();
  void Slower();
  bool Paused() const { return paused_; }
  float Speed() const { return kSpeeds[static_cast<size_t>(index_)]; }
  float PlaySpeed() const { return paused_ ? 0 : Speed(); }
  void Apply(engine::Time& time) const;

  // True when the key or button was one of the control's.
  bool HandleKey(SDL_Keycode key);
  bool HandleButton(SDL_GameControllerButton button);
  // How far over the window's bottom edge the control stands so that none of the shown children
  // of `placeholders` (the ad stand-in's strips: the banner at the bottom) lies under it, in
  // window points; 0 where nothing is in the way.
  float LiftOver(const engine::SceneObject& placeholders, const engine::UiView& view) const;
  // The control: a pause button and a button per speed, the chosen one lit, `lift` points over
  // the bottom left corner's margin.
  void Draw(ImFont* font, float lift = 0);
  glm::vec2 Size() const { return size_; }

 private:
  int index_ = 0;
  bool paused_ = false;
  glm::vec2 size_{210, 50};  // as last drawn, in window points (a first guess before that)
};
