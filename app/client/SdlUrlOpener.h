#pragma once

#include "engine/platform/UrlOpener.h"

// Opens allowed links with the desktop's browser or store handler (SDL_OpenURL).
class SdlUrlOpener : public engine::UrlOpener {
 protected:
  bool OpenAllowed(std::string_view url) override;
};
