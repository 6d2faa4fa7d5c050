/*
 * Settles the language once, at construction, from the first locale SDL prefers, else from LANG,
 * so later queries only return the stored result.
 */
#include "app/client/DesktopAppInfo.h"

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "app/platform/BuildInfo.h"

DesktopAppInfo::DesktopAppInfo() {
  std::string locale;
  if (SDL_Locale* locales = SDL_GetPreferredLocales(); locales != nullptr) {
    if (locales[0].language != nullptr) {
      locale = locales[0].language;
      if (locales[0].country != nullptr) {
        // Language "zh" with country "CN" becomes "zh_CN"; without a country "zh" stands alone.
        locale += std::string("_") + locales[0].country;
      }
    }
    SDL_free(locales);
  }
  if (locale.empty()) {
    const char* lang = std::getenv("LANG");
    locale = lang != nullptr ? lang : "";
  }
  language_ = LanguageFromLocale(locale);
}

std::string DesktopAppInfo::Version() const {
  return BuildInfo::Version();
}
