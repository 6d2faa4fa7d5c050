#pragma once

#include <cstdint>
#include <glm/vec2.hpp>

typedef struct _SDL_GameController SDL_GameController;
union SDL_Event;

// The gamepads SDL finds (SDL_GameController): opened when plugged in, closed when pulled out.
// The most recently used one is "the" gamepad: its left stick steers, its rumble vibrates.
class Gamepads {
 public:
  static constexpr float kDeadZone = 0.22f;

  Gamepads() = default;
  ~Gamepads();
  Gamepads(const Gamepads&) = delete;
  Gamepads& operator=(const Gamepads&) = delete;

  // Handles device events; true when the event was one.
  bool HandleDeviceEvent(const SDL_Event& event);
  // Marks the pad an input event came from as the active one.
  void NoteUsed(int32_t instanceId);
  bool Connected() const { return active_ != nullptr; }
  // The active pad's left stick, x right and y up, zero inside the dead zone.
  glm::vec2 LeftStick() const;
  bool Rumble(int64_t milliseconds);
  void StopRumble();
  bool CanRumble() const;

  // A raw axis pair (-32768..32767, y down) as a direction with a radial dead zone.
  static glm::vec2 StickDirection(int16_t x, int16_t y, float deadZone);

 private:
  static constexpr int kMaxPads = 4;
  SDL_GameController* pads_[kMaxPads] = {};
  SDL_GameController* active_ = nullptr;
};
