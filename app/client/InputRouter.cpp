/*
 * Routes SDL mouse, touch, keyboard and gamepad events to the UI, the on-screen joysticks or the
 * back key. Each pointer gets an owner when it goes down, and its moves and release go to that
 * owner until it is lifted. Update separately feeds the gamepad stick or the movement keys to the
 * joysticks as an axis. Attach has to come first, since until then Handle, Update and ReleaseAll
 * do nothing.
 */
#include "app/client/InputRouter.h"

#include <SDL.h>

#include <cmath>

#include "app/client/Gamepads.h"
#include "engine/input/JoystickInput.h"
#include "engine/scene/Scene.h"
#include "engine/ui/BackKey.h"
#include "engine/ui/UiEventSystem.h"

void InputRouter::Attach(engine::Scene& scene) {
  ui_ = &scene.Service<engine::UiEventSystem>();
  joysticks_ = &scene.Service<engine::JoystickInput>();
  back_ = &scene.Service<engine::BackKey>();
  // Pointers held before this are forgotten without a release being sent to the earlier owners.
  owners_.fill(Owner::None);
  fingerUsed_.fill(false);
}

// Opposite keys cancel out, and diagonals are scaled to length 1 so they are no faster: up and
// right give (0.71, 0.71) instead of (1, 1). With no net direction the zero vector is returned
// undivided.
glm::vec2 InputRouter::KeyDirection(bool up, bool down, bool left, bool right) {
  glm::vec2 d{static_cast<float>(right) - static_cast<float>(left),
              static_cast<float>(up) - static_cast<float>(down)};
  const float length = std::sqrt(d.x * d.x + d.y * d.y);
  return length > 0 ? d / length : d;
}

void InputRouter::Down(int pointer, glm::vec2 at) {
  // A second press without a release in between ends the first one, so its owner isn't left with a
  // pointer held down.
  if (owners_[static_cast<size_t>(pointer)] != Owner::None) {
    Up(pointer, at);
  }
  Owner owner = Owner::None;
  // The UI is asked first, so a widget lying over a joystick area wins. If neither takes the
  // press, the pointer stays unowned until its next press.
  if (ui_->PointerDown(pointer, at)) {
    owner = Owner::Ui;
  } else if (joysticks_->PointerDown(pointer, at)) {
    owner = Owner::Joystick;
  }
  owners_[static_cast<size_t>(pointer)] = owner;
}

void InputRouter::Move(int pointer, glm::vec2 at) {
  switch (owners_[static_cast<size_t>(pointer)]) {
    case Owner::Ui:
      ui_->PointerMove(pointer, at);
      break;
    case Owner::Joystick:
      joysticks_->PointerMove(pointer, at);
      break;
    case Owner::None:
      // Only the mouse can move without being pressed, so only it hovers.
      if (pointer == kMousePointer) {
        ui_->Hover(at);
      }
      break;
  }
}

void InputRouter::Up(int pointer, glm::vec2 at) {
  const Owner owner = owners_[static_cast<size_t>(pointer)];
  // Cleared before the owner is told, so the pointer already counts as free during that call.
  owners_[static_cast<size_t>(pointer)] = Owner::None;
  if (owner == Owner::Ui) {
    ui_->PointerUp(pointer, at);
  } else if (owner == Owner::Joystick) {
    joysticks_->PointerUp(pointer, at);
  }
}

// Maps SDL's finger ids to small slot numbers, starting at 1 so that no finger gets slot 0. A
// known finger keeps its slot, and a new one gets the first free slot only when claim is true.
// Returns -1 if there is none.
int InputRouter::FingerSlot(int64_t finger, bool claim) {
  for (int i = 1; i < kPointers; ++i) {
    if (fingerUsed_[static_cast<size_t>(i)] && fingers_[static_cast<size_t>(i)] == finger) {
      return i;
    }
  }
  if (!claim) {
    return -1;
  }
  for (int i = 1; i < kPointers; ++i) {
    if (!fingerUsed_[static_cast<size_t>(i)]) {
      fingerUsed_[static_cast<size_t>(i)] = true;
      fingers_[static_cast<size_t>(i)] = finger;
      return i;
    }
  }
  return -1;  // more fingers than slots: the extra ones are ignored
}

bool InputRouter::HandleButton(const SDL_Event& event) {
  // Releases count as use too, so this comes before they are filtered out.
  pads_.NoteUsed(event.cbutton.which);
  if (event.type != SDL_CONTROLLERBUTTONDOWN) {
    return true;
  }
  switch (event.cbutton.button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      // In Navigate's directions negative y is up, the opposite of the stick's.
      ui_->Navigate({0, -1});
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      ui_->Navigate({0, 1});
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      ui_->Navigate({-1, 0});
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      ui_->Navigate({1, 0});
      break;
    case SDL_CONTROLLER_BUTTON_A:
      ui_->Submit();
      break;
    case SDL_CONTROLLER_BUTTON_B:
    case SDL_CONTROLLER_BUTTON_BACK:
      back_->Press();
      break;
    default:
      break;
  }
  return true;
}

bool InputRouter::HandleKey(const SDL_Event& event) {
  switch (event.key.keysym.sym) {
    case SDLK_ESCAPE:
    case SDLK_BACKSPACE:
      back_->Press();
      return true;
    case SDLK_TAB:  // the next widget; with Shift the one before
      ui_->Navigate({(event.key.keysym.mod & KMOD_SHIFT) != 0 ? -1 : 1, 0});
      return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
    case SDLK_SPACE:
      ui_->Submit();
      return true;
    default:
      return false;
  }
}

bool InputRouter::Handle(const SDL_Event& event, glm::vec2 windowSize, bool mouseFree,
                         bool keyboardFree) {
  if (ui_ == nullptr) {
    return false;
  }
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      // SDL also makes mouse events out of touches. They are dropped here because the finger
      // events below already handle them.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT ||
          !mouseFree) {
        return false;
      }
      Down(kMousePointer, {static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
      return true;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) {
        return false;
      }
      Move(kMousePointer, {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)});
      return true;
    case SDL_MOUSEBUTTONUP:
      // mouseFree isn't asked here, so a press that was accepted earlier still gets its release.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
        return false;
      }
      Up(kMousePointer, {static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Only a finger going down may claim a slot, so motion or lifting of an ignored finger stays
      // ignored.
      const int slot = FingerSlot(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
      if (slot < 0) {
        return true;
      }
      // SDL gives touch positions as fractions of the window: 0.5 across an 800-wide window is
      // 400.
      const glm::vec2 at{event.tfinger.x * windowSize.x, event.tfinger.y * windowSize.y};
      if (event.type == SDL_FINGERDOWN) {
        Down(slot, at);
      } else if (event.type == SDL_FINGERMOTION) {
        Move(slot, at);
      } else {
        Up(slot, at);
        // Freed only after Up, which still needs the slot to find the owner.
        fingerUsed_[static_cast<size_t>(slot)] = false;
      }
      return true;
    }
    case SDL_KEYDOWN:
      // Key repeats are left unhandled, so holding Escape presses back once.
      return keyboardFree && event.key.repeat == 0 && HandleKey(event);
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      return HandleButton(event);
    case SDL_CONTROLLERAXISMOTION:
      // Only the pad is noted here. Update reads the stick's position.
      pads_.NoteUsed(event.caxis.which);
      return true;
    default:
      return false;
  }
}

// Meant to be called regularly with SDL's keyboard state, which is indexed by scancode and so
// follows key positions rather than the layout.
void InputRouter::Update(const uint8_t* keyboard, bool keyboardFree) {
  if (joysticks_ == nullptr) {
    return;
  }
  glm::vec2 axis = pads_.LeftStick();
  // The dead zone makes a resting stick exactly zero, so this comparison works and the keys take
  // over only then.
  if (axis == glm::vec2(0, 0) && keyboard != nullptr && keyboardFree) {
    axis = KeyDirection(keyboard[SDL_SCANCODE_W] || keyboard[SDL_SCANCODE_UP],
                        keyboard[SDL_SCANCODE_S] || keyboard[SDL_SCANCODE_DOWN],
                        keyboard[SDL_SCANCODE_A] || keyboard[SDL_SCANCODE_LEFT],
                        keyboard[SDL_SCANCODE_D] || keyboard[SDL_SCANCODE_RIGHT]);
  }
  // Sent even when zero, which is what stops the movement once the keys or the stick are let go.
  joysticks_->SetAxis(axis);
}

// Lets go of all held pointers at once and zeroes the axis, for times when the real release events
// may not arrive.
void InputRouter::ReleaseAll() {
  if (ui_ == nullptr) {
    return;
  }
  for (int pointer = 0; pointer < kPointers; ++pointer) {
    const Owner owner = owners_[static_cast<size_t>(pointer)];
    if (owner == Owner::Ui) {
      // Cancelled rather than released, so the UI can tell this from an ordinary lift of the
      // pointer.
      ui_->PointerCancel(pointer);
    } else if (owner == Owner::Joystick) {
      joysticks_->PointerUp(pointer, {0, 0});
    }
    owners_[static_cast<size_t>(pointer)] = Owner::None;
  }
  fingerUsed_.fill(false);
  joysticks_->SetAxis({0, 0});
}
