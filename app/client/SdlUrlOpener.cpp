/*
 * Hands the link to SDL as a null-terminated copy and logs SDL's error when that fails.
 */
#include "app/client/SdlUrlOpener.h"

#include <SDL.h>

#include <string>

#include "engine/core/Log.h"

bool SdlUrlOpener::OpenAllowed(std::string_view url) {
  const std::string text(url);
  if (SDL_OpenURL(text.c_str()) != 0) {
    engine::Log::Warning("cannot open the link " + text + ": " + SDL_GetError());
    return false;
  }
  return true;
}
