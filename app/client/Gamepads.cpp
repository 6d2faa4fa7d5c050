/*
 * Opens and closes controllers as they come and go, and keeps one of them active as the source of
 * the stick and the target of rumble. The slots in pads_ own the open controllers; active_ merely
 * points at one of them, or is null when none is open.
 */
#include "app/client/Gamepads.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

Gamepads::~Gamepads() {
  for (SDL_GameController*& pad : pads_) {
    if (pad != nullptr) {
      SDL_GameControllerClose(pad);
      pad = nullptr;
    }
  }
}

bool Gamepads::HandleDeviceEvent(const SDL_Event& event) {
  if (event.type == SDL_CONTROLLERDEVICEADDED) {
    // The first free slot takes the new pad; with no slot free it stays unopened.
    for (SDL_GameController*& pad : pads_) {
      if (pad == nullptr) {
        // In an added event "which" is a device index; in a removed event it is an instance id.
        pad = SDL_GameControllerOpen(event.cdevice.which);
        if (pad != nullptr) {
          active_ = pad;
          engine::Log::Info(std::string("gamepad connected: ") + SDL_GameControllerName(pad));
        }
        break;
      }
    }
    return true;
  }
  if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
    for (SDL_GameController*& pad : pads_) {
      if (pad != nullptr &&
          SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == event.cdevice.which) {
        // Cleared before the close so that active_ never points at a closed controller.
        if (active_ == pad) {
          active_ = nullptr;
        }
        SDL_GameControllerClose(pad);
        pad = nullptr;
      }
    }
    for (SDL_GameController* pad : pads_) {
      // If the active pad went, the first one left takes over; otherwise nothing changes.
      active_ = active_ == nullptr ? pad : active_;
    }
    return true;
  }
  return false;
}

void Gamepads::NoteUsed(int32_t instanceId) {
  for (SDL_GameController* pad : pads_) {
    if (pad != nullptr &&
        SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == instanceId) {
      active_ = pad;
    }
  }
}

glm::vec2 Gamepads::StickDirection(int16_t x, int16_t y, float deadZone) {
  // SDL's y axis grows downwards, so it is negated to make up positive.
  glm::vec2 d{static_cast<float>(x) / 32767.0f, -static_cast<float>(y) / 32767.0f};
  const float length = std::sqrt(d.x * d.x + d.y * d.y);
  // With a dead zone of 0 or more this also keeps a zero length out of the division below.
  if (length <= deadZone) {
    return {0, 0};
  }
  // Rescale so the edge of the dead zone is 0 and full deflection 1.
  const float scaled = std::min(1.0f, (length - deadZone) / (1.0f - deadZone));
  // With a dead zone of 0.2, a length of 0.6 gives 0.5; a corner's length of about 1.41 is capped
  // at 1.
  return d / length * scaled;
}

glm::vec2 Gamepads::LeftStick() const {
  if (active_ == nullptr) {
    return {0, 0};
  }
  return StickDirection(SDL_GameControllerGetAxis(active_, SDL_CONTROLLER_AXIS_LEFTX),
                        SDL_GameControllerGetAxis(active_, SDL_CONTROLLER_AXIS_LEFTY), kDeadZone);
}

bool Gamepads::CanRumble() const {
  return active_ != nullptr && SDL_GameControllerHasRumble(active_) == SDL_TRUE;
}

bool Gamepads::Rumble(int64_t milliseconds) {
  if (!CanRumble() || milliseconds <= 0) {
    return false;
  }
  // Capped at ten seconds, which also makes the value fit a Uint32.
  const auto duration = static_cast<Uint32>(std::min<int64_t>(milliseconds, 10000));
  return SDL_GameControllerRumble(active_, 0x6000, 0xC000, duration) == 0;
}

void Gamepads::StopRumble() {
  if (active_ != nullptr) {
    // Zero strength on both motors ends a running rumble.
    SDL_GameControllerRumble(active_, 0, 0, 0);
  }
}
