/*
 * Turns SDL's screen saver off while on is true, and back on otherwise.
 */
#include "app/client/SdlScreenPower.h"

#include <SDL.h>

void SdlScreenPower::KeepScreenOn(bool on) {
  if (on) {
    SDL_DisableScreenSaver();
  } else {
    SDL_EnableScreenSaver();
  }
}
